#pragma once
// A stand-in for what the steps ask of the layers above: it records the cards asked for and
// keeps their close callbacks, which the test runs as a card would (each at most once).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "quests/scripted_step.h"

namespace riposte::testing {

class RecordingStepHooks : public StepHooks {
 public:
  void ShowCard(std::function<void()> onClosed) override { cards.push_back(std::move(onClosed)); }
  void CheckShopOffer(const std::string& offerId) override { offers.push_back(offerId); }
  void RefreshScreenPanels() override { ++panelRefreshes; }
  std::shared_ptr<RaidBossPanelView> RaidBossPanel() override { return raidBossPanel; }
  std::shared_ptr<UpgradeTutorialView> UpgradeTutorial() override { return upgradeTutorial; }

  // Closes card i: its callback runs once, a second close does nothing.
  void CloseCard(std::size_t i) {
    if (i >= cards.size() || !cards[i]) return;
    auto callback = std::move(cards[i]);
    cards[i] = nullptr;
    callback();
  }

  std::vector<std::function<void()>> cards;
  std::vector<std::string> offers;
  int panelRefreshes = 0;
  std::shared_ptr<RaidBossPanelView> raidBossPanel;
  std::shared_ptr<UpgradeTutorialView> upgradeTutorial;
};

}  // namespace riposte::testing
