#pragma once
// Records what the online client asks of the layers above it, and lets a test say whether a
// fight runs (and of which kind) and complete a store purchase.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/online_hosts.h"

namespace riposte::testing {

class RecordingOnlineHost : public OnlineHost {
 public:
  void SetPurchaseHandler(std::function<void()> onPurchase) override {
    purchaseHandler = std::move(onPurchase);
    ++purchaseHandlerSets;
  }
  void RefreshHub() override { ++hubRefreshes; }
  bool FightRunning() override { return fightRunning; }
  std::optional<int> FightKind() override { return fightKind; }
  std::optional<int> InventoryTabKind() override { return inventoryTab; }
  void RequestRulesRefresh() override { ++rulesRefreshes; }
  void SetPlayerName(const std::string& name) override { playerNames.push_back(name); }
  std::optional<int> HubSiblingIndex() override { return hubSiblingIndex; }
  void ReportGemSkip(int gems) override { gemSkips.push_back(gems); }
  int HubPanelFlags() override { return hubPanelFlags; }
  void BindHubButton(const engine::Ref<engine::GameObject>& object) override { boundHubButtons.push_back(object); }
  void ShowHubFor(const engine::Ref<engine::GameObject>& window, const engine::Ref<engine::Transform>&) override {
    hubHolders.push_back(window);
  }
  void ReleaseHubFrom(const engine::Ref<engine::GameObject>& window) override {
    hubHolders.erase(std::remove(hubHolders.begin(), hubHolders.end(), window), hubHolders.end());
    ++hubReleases;
  }
  bool ShowHubSeasonBadge() override {
    ++seasonBadges;
    return hubLeaguePanel;
  }

  // A completed purchase, as the store raises it.
  void CompletePurchase() const {
    if (purchaseHandler) purchaseHandler();
  }

  std::function<void()> purchaseHandler;
  int purchaseHandlerSets = 0;
  int hubRefreshes = 0;
  int seasonBadges = 0;
  bool hubLeaguePanel = false;
  int rulesRefreshes = 0;
  bool fightRunning = false;
  // None: no fight controller.
  std::optional<int> fightKind;
  // None: the inventory screen is not open.
  std::optional<int> inventoryTab;
  std::vector<std::string> playerNames;
  std::optional<int> hubSiblingIndex;
  std::vector<int> gemSkips;
  int hubPanelFlags = 0;
  std::vector<engine::Ref<engine::GameObject>> boundHubButtons;
  // The windows holding the hub now; how many let it go.
  std::vector<engine::Ref<engine::GameObject>> hubHolders;
  int hubReleases = 0;
};

}  // namespace riposte::testing
