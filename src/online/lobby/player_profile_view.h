#pragma once
// The profile popup's card as tabs: the profile itself (tab 0) and the season medals (tab 3);
// selecting the medals hands them the shown player and fills them. Closing drops the shown tip
// and raises Closed (raising it without a listener does nothing).
// Main thread.
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "protocol/player_messages.h"

namespace riposte {

class SeasonMedalsTab;

class PlayerProfileView : public engine::MonoBehaviour {
 public:
  static constexpr int kProfileTab = 0;
  static constexpr int kMedalsTab = 3;
  static constexpr const char* kProfileTabAlias = "profile.tab.profile";
  static constexpr const char* kMedalsTabAlias = "profile.tab.medals";

  struct Tab {
    int index = 0;
    engine::Ref<engine::Button> button;
    // What the tab shows; the other tabs' objects are hidden while it is selected.
    std::vector<engine::Ref<engine::GameObject>> objects;
  };

  std::vector<Tab> tabs;
  engine::Ref<SeasonMedalsTab> medalsTab;
  // The tab buttons' plates: the selected one stands out.
  engine::Color selectedColour{0.30f, 0.36f, 0.55f, 1.0f};
  engine::Color unselectedColour{0.12f, 0.15f, 0.24f, 1.0f};

  void SetPlayer(std::shared_ptr<const protocol::PublicPlayer> player);
  void SelectTab(int index);
  int SelectedTab() const { return selected_; }
  void Close();
  engine::Event<>& Closed() { return closed_; }

  void Awake() override;

 private:
  std::shared_ptr<const protocol::PublicPlayer> player_;
  int selected_ = kProfileTab;
  bool wired_ = false;
  engine::Event<> closed_;
};

}  // namespace riposte
