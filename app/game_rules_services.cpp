/*
 * Carries out what the rules ask of the application by passing each request to the screen, window,
 * store, notification, hub or online code that handles it. The methods touch no state of their
 * own; whatever lasts is held by those singletons and static classes. Several targets may not
 * exist at the time of the call, such as the fight presenter, a caption overlay or the online
 * client, and those calls then do nothing, answer false or go straight to the callback.
 * MakeGameRulesServices hands the whole out under its base type.
 */
#include "app/game_rules_services.h"


#include <memory>
#include <optional>
#include <utility>

#include "app/platform_services.h"
#include "app/screen_fights.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "fight_view/fight_screen_presenter.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "rules/raid_round_report.h"
#include "screens/hub/hub_navigation.h"
#include "screens/lists/versus_entry.h"
#include "services/analytics.h"
#include "services/event_journal.h"
#include "services/local_notifications.h"
#include "services/offerwall_service.h"
#include "services/progress_sync.h"
#include "services/service_panel.h"
#include "ui/popup_base.h"
#include "ui/ui_utils.h"
#include "ui/widgets/caption_overlay.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "ui/text/item_names.h"

namespace riposte::app {

// Only the fight screen receives `fight`; for other screens it is ignored. Two ids do not lead to
// a screen of the same id: kLinked and kClan both end on the hub.
void GameRulesServices::ShowScreen(int screen, const std::shared_ptr<FightSetup>& fight) {
  if (screen == ScreenIds::kFight) {
    ScreenManager::Instance().Show(screen, fight);
  } else if (screen == ScreenIds::kLinked) {
    // After a local versus the players are back at their selection, over the hub.
    ScreenManager::Instance().Show(ScreenIds::kHub, {}, [](const std::any&) { VersusEntry::Open(); });
  } else if (screen == ScreenIds::kClan) {
    // Unlike kLinked, nothing is opened over the hub here.
    ScreenManager::Instance().Show(ScreenIds::kHub);
  } else {
    ScreenManager::Instance().Show(screen);
  }
}

// With no fight presenter on screen the result is dropped without a word to the caller.
void GameRulesServices::ShowFightResult(int view, const FightRewardSummary& summary) {
  if (FightScreenPresenter* presenter = ScreenFightPresenter()) ShowFightResultOn(*presenter, view, summary);
}

std::string GameRulesServices::FormatDate(int64_t seconds) { return Localization::FormatUnixDate(seconds); }

// The callback is what the caller goes on with after the caption. Without an overlay it is called
// at once, as a flow waiting for it would otherwise stand still. It may be empty, hence the test.
void GameRulesServices::ShowCaption(const std::string& text, std::function<void()> callback) {
  auto overlay = UiUtils::InstantiateResource();
  if (!overlay) {
    if (callback) callback();
    return;
  }
  overlay->ShowText(text, std::move(callback));
}

// One callback serves the whole sequence, not one per caption; the missing overlay is handled as
// in ShowCaption.
void GameRulesServices::ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) {
  auto overlay = UiUtils::InstantiateResource();
  if (!overlay) {
    if (callback) callback();
    return;
  }
  overlay->ShowCaptions(captions, std::move(callback));
}

// The rules hand over texts, not aliases.
std::string GameRulesServices::Localize(const std::string& alias, const std::vector<std::string>& arguments) {
  // An alias the localization does not know goes to the base class, which gets the same alias and
  // arguments and decides the text.
  if (Localization::Contains(alias)) return Localization::Get(alias, arguments);
  return RulesServices::Localize(alias, arguments);
}

std::string GameRulesServices::ItemName(const std::string& id, const std::string& title) {
  // The qualifier is needed: inside the class the plain name finds this method first, and the call
  // would recurse without end.
  return riposte::ItemName(id, title);
}

void GameRulesServices::ShowMessageBox(const std::string& title, const std::string& body) {
  WindowHelpers::ShowTextMessageBox(title, body);
}

void GameRulesServices::CloseAllWindows() {
  // Windows, popups and the toast are closed by three separate calls; leaving one out would leave
  // its kind open.
  WindowManager::Instance().CloseAll();
  PopupBase::HideAll();
  if (ToastPanel::Existing()) ToastPanel::CloseNow();
}

// The rules ask for a placement without blocking the input.
void GameRulesServices::ShowOfferwall(int placement) { OfferwallService::Instance().Show(placement, false); }

bool GameRulesServices::OpenStoreProduct(const std::string& productId) {
  const ShopItemPtr item = GameData::FindStoreItem(productId);
  // False for an unknown product id as well as for a panel that did not open. The null test must
  // stay first, as it guards the dereference.
  return item && ServicePanel::OpenForPurchase(*item);
}

void GameRulesServices::ScheduleNotification(int kind, int64_t delaySeconds) {
  LocalNotifications::Instance().ScheduleKind(kind, delaySeconds);
}

void GameRulesServices::CancelNotification(int kind) { LocalNotifications::Instance().CancelKind(kind); }

void GameRulesServices::ScheduleTextNotification(int kind, int64_t delaySeconds, const std::string& text) {
  LocalNotifications::Instance().ScheduleKind(kind, delaySeconds, text);
}

// Both shared pointers are moved on into the journal values, so they are empty here after the
// call; the caller's own copies are untouched.
void GameRulesServices::JournalFightResult(std::shared_ptr<const FightRewardSummary> summary, bool abandonedOrNoSetup,
                                           float fightValue, std::shared_ptr<const FightSetup> fight, float duration) {
  EventJournal::Instance().Add(EventJournal::kFightFinished,
                               FightResultValues(std::move(summary), abandonedOrNoSetup, fightValue, std::move(fight), duration));
}

void GameRulesServices::RequestProgressSync() { ProgressSync::Request(); }
bool GameRulesServices::IsProgressSyncAvailable() { return ProgressSync::get_IsAvailable(); }

// The caller sees only RulesServices, so code that uses the result does not depend on this class.
std::shared_ptr<RulesServices> MakeGameRulesServices() { return std::make_shared<GameRulesServices>(); }

bool GameRulesServices::HubExists() { return HubNavigation::HubExists(); }
void GameRulesServices::RefreshHubFirstPanel() { HubNavigation::RefreshToggleButtonIfPresent(); }
// The value is reduced to shown or hidden: 0 hides the button, any other number, negative ones
// too, shows it.
void GameRulesServices::SetHubProfileValue(int value) { HubNavigation::SetToggleButtonVisibleIfPresent(value != 0); }
// The two sides use different words: the online badge is the hub's promo, and the pack badge below
// is its offer.
void GameRulesServices::SetHubOnlineBadge(bool on) { HubNavigation::SetPromoVisibleIfPresent(on); }
void GameRulesServices::SetHubPackBadge(bool shown) { HubNavigation::SetOfferVisibleIfPresent(shown); }
void GameRulesServices::RefreshHub() { HubNavigation::UpdateIfPresent(); }

int64_t GameRulesServices::ServerNowMs() { return OnlineClient::ServerNowMs(); }

void GameRulesServices::StopOnlineClient() {
  // A restart before the client was ever made has nothing to stop.
  if (auto client = OnlineClient::Existing()) client->Stop();
}

void GameRulesServices::CancelPendingAnalytics() { Analytics::CancelPending(); }

// Existing rather than Instance, so that asking does not bring a client into being; no client
// counts as not connected.
bool GameRulesServices::IsSessionConnected() {
  const auto client = OnlineClient::Existing();
  return client && client->IsConnectedFlag();
}

// Asks ServerSession, not the client's flag that IsSessionConnected reads; the two are separate
// sources and not interchangeable.
bool GameRulesServices::IsOnline() { return ServerSession::IsConnected(); }

std::optional<int64_t> GameRulesServices::GetBlockEndTime() { return PlayerState::BanUntil(); }

// The consumable is sent as one name and count pair even when the count is 0. This uses Instance,
// where StopOnlineClient and IsSessionConnected use Existing, since a finished round has to go out
// through a client rather than be skipped for want of one.
void GameRulesServices::SendRaidRound(const RaidRoundReport& report) {
  protocol::CountableItem spent;
  spent.set_name(report.consumableName);
  spent.set_value(report.consumableCount);
  OnlineClient::Instance()->FinishRaidRound(report.baseDamage, report.missileDamage, spent, report.hits,
                                            report.triggeredPerks, report.survived, report.style);
}

}  // namespace riposte::app
