/*
 * Carries the online client's requests to the hub, fight, inventory, store, analytics and profile,
 * looking the target up at the time of the call. Where a hub, fight or inventory screen is absent,
 * the call does nothing or answers false, 0 or nullopt. The one thing kept between calls is the
 * purchase delegate on the store's event, which SetPurchaseHandler replaces and the destructor
 * removes.
 */
#include "app/online_host.h"

#include "fight/controller/fight_controller.h"
#include "fight_view/fight_hud.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/number_format.h"
#include "profile/profile_service.h"
#include "screens/hub/hub_navigation.h"
#include "screens/hub/hub_screen.h"
#include "screens/inventory_screen.h"
#include "services/analytics.h"
#include "services/store_setup.h"

namespace riposte::app {

GameOnlineHost::~GameOnlineHost() {
  // The store's event is reached statically and does not belong to this host, so the handler has
  // to come off before the host goes.
  if (purchase_) StoreSetup::PurchaseCompleted().Remove(purchase_);
}

void GameOnlineHost::SetPurchaseHandler(std::function<void()> onPurchase) {
  // The old handler comes off first, so calling this twice leaves one registration and a purchase
  // is not reported twice. An empty function just unregisters.
  if (purchase_) StoreSetup::PurchaseCompleted().Remove(purchase_);
  purchase_ = nullptr;
  if (!onPurchase) return;
  purchase_ = engine::Delegate<void()>(this, std::move(onPurchase));
  StoreSetup::PurchaseCompleted().Add(purchase_);
}

void GameOnlineHost::RefreshHub() { HubNavigation::RefreshIfPresent(); }

bool GameOnlineHost::FightRunning() {
  FightController* controller = FightController::Current();
  // A controller without fighters does not count as a running fight, nor does one without the HUD.
  return FightHud::Instance() != nullptr && controller != nullptr && !controller->GetFighters().empty();
}

std::optional<int> GameOnlineHost::FightKind() {
  const FightController* controller = FightController::Current();
  // Needs neither the HUD nor fighters, so a kind can be returned while FightRunning is false.
  if (!controller) return std::nullopt;
  return controller->GetKind();
}

std::optional<int> GameOnlineHost::InventoryTabKind() {
  ScreenManager* screens = ScreenManager::Existing();
  // The cast gives null for no current screen as well as for another screen, so the tab is known
  // only while the inventory is the current one.
  const auto* inventory = screens ? dynamic_cast<const InventoryScreen*>(screens->CurrentScreen()) : nullptr;
  if (!inventory) return std::nullopt;
  return inventory->GetTabKind();
}

std::optional<int> GameOnlineHost::HubSiblingIndex() {
  const auto hub = HubScreen::Instance();
  if (!hub) return std::nullopt;
  return hub->transform()->GetSiblingIndex();
}

bool GameOnlineHost::ShowHubSeasonBadge() {
  const auto hub = HubScreen::Instance();
  // False tells the caller that no badge was shown because the hub or its league panel is absent.
  if (!hub || !hub->LeaguePanel()) return false;
  hub->LeaguePanel()->ShowNewSeasonBadge(true);
  return true;
}

void GameOnlineHost::ReportGemSkip(int gems) {
  // The gem count is part of the event text: 30 gems send "raid_cool_down_skip 30". The callback
  // is empty because nothing here depends on the outcome.
  Analytics::SendJournalEvent("raid_cool_down_skip " + engine::FormatInt(gems),
                              [](bool, const std::string&, const std::any&) {}, "raid");
}

// A server change of the player may come with gems the back office holds for the device (a
// season's reward): the grants are asked for again.
void GameOnlineHost::RequestRulesRefresh() {
  if (const auto& refresher = ProfileService::Instance().Refresher) refresher->Refresh();
}

// The hub stays on its own canvas behind the window: moved under the window layer it would be
// stretched over that layer's small rectangle and drawn over the window.
void GameOnlineHost::ShowHubFor(const engine::Ref<engine::GameObject>& window,
                                const engine::Ref<engine::Transform>& parent) {
  if (const auto hub = HubScreen::Instance()) {
    hub->ShowHub();
    hub->BindPanelButton(window, parent);
  }
}

void GameOnlineHost::ReleaseHubFrom(const engine::Ref<engine::GameObject>& window) {
  // This is the same hub call as in BindHubButton, so a change to BindButton affects both.
  if (const auto hub = HubScreen::Instance()) hub->BindButton(window);
}

int GameOnlineHost::HubPanelFlags() {
  const auto hub = HubScreen::Instance();
  // Without a hub the answer is 0, which a caller cannot tell from a hub with no flags set.
  return hub ? hub->PanelFlags() : 0;
}

void GameOnlineHost::BindHubButton(const engine::Ref<engine::GameObject>& object) {
  if (const auto hub = HubScreen::Instance()) hub->BindButton(object);
}

void GameOnlineHost::SetHubSidePanelOpen(bool open) {
  if (const auto hub = HubScreen::Instance()) hub->SetSidePanelOpen(open);
}

std::shared_ptr<OnlineHost> MakeOnlineHost() { return std::make_shared<GameOnlineHost>(); }

}  // namespace riposte::app
