/*
 * Declares the OnlineHost implementation that MakeOnlineHost hands out as a shared pointer to the
 * base. Its optional results keep "not there now" apart from a real 0, while the bool and int
 * results fold absence into false or 0.
 */
#pragma once
// The online client's calls above its folder: the store's completed purchases, the hub's
// refresh and the fight screen's running fight.
#include <functional>
#include <memory>
#include <string>

#include "online/online_hosts.h"
#include "platform/engine/event.h"

namespace riposte::app {

class GameOnlineHost : public OnlineHost {
 public:
  ~GameOnlineHost() override;
  void SetPurchaseHandler(std::function<void()> onPurchase) override;
  void RefreshHub() override;
  bool FightRunning() override;
  std::optional<int> FightKind() override;
  std::optional<int> InventoryTabKind() override;
  std::optional<int> HubSiblingIndex() override;
  void ReportGemSkip(int gems) override;
  void RequestRulesRefresh() override;
  void ShowHubFor(const engine::Ref<engine::GameObject>& window, const engine::Ref<engine::Transform>& parent) override;
  void ReleaseHubFrom(const engine::Ref<engine::GameObject>& window) override;
  bool ShowHubSeasonBadge() override;
  int HubPanelFlags() override;
  void BindHubButton(const engine::Ref<engine::GameObject>& object) override;
  void SetHubSidePanelOpen(bool open) override;

 private:
  // Null while no handler is set; otherwise the delegate that was added to the store's event, kept
  // so that the same one can be removed.
  engine::Delegate<void()> purchase_;
};

std::shared_ptr<OnlineHost> MakeOnlineHost();

}  // namespace riposte::app
