#pragma once
// The game state's calls that the screens answer: the list screen's selected job for a refund
// and the refreshes after it; and those the platform services answer: the event journal and
// the clearing of local notifications. The script runtime's services wrap these in the profile's
// hosts record (app/host_install.cpp).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "profile/game_services.h"

namespace riposte::app {

class ScreenGameServices : public GameServices {
 public:
  // From the live list screen: its selected item's owned record (found by the item's
  // definition) and the second panel's selected registry entry; the rules' cost of that job.
  // False, nothing filled, when the screen, the selection, the owned item or the entry is
  // missing.
  bool GetSelectedJobCost(std::vector<CounterEntry>& cost) override;
  // The list screen's panels refresh and its second panel's selection resets.
  void RefreshAfterJobRefund() override;

  // platform services: the journal's first text (named values, see EventJournal::NameValues)
  // and the notifications' clearing after user files were moved in.
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override;
  void AddJournalValues(int kind, JournalValues values) override;
  void ClearNotifications() override;
  // The running fight's kind (its set-up's); -1 without a fight.
  int CurrentSetupKind() override;
  // After a level-up or a handled item timer: the list screen's panels, when it is open.
  void RefreshAfterLevelUp(int level) override;
  // The interface manager's start-up flag.
  bool UiStartupFlagSet() override;
  // The live hub's stamina panel.
  void RefreshHubSecondPanel() override;
  // The online player state's three content selections.
  std::array<std::string, 3> GetContentChoices() override;
  void SetContentChoices(const std::array<std::string, 3>& choices) override;
};

}  // namespace riposte::app
