// The game around the raid client for its fuzz target: every source the client reads is set by
// the target, so the game's own paths are never reached; those that are stubbed trap.
#include <memory>
#include <utility>

#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "core/util/stage_variables.h"
#include "data/content_service.h"
#include "fight/controller/fight_controller.h"
#include "foundation/random/random_utils.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_raid_client.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_battle_over_notice.h"
#include "online/seasons/season_leaderboard_service.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "fuzz/online_services_stub.h"

namespace riposte {
namespace {

[[noreturn]] void Unreached() { __builtin_trap(); }

}  // namespace

ScreenManager* ScreenManager::Existing() { return nullptr; }
bool ScreenManager::Show(int, std::any, OpenedCallback, bool) { Unreached(); }

std::shared_ptr<RaidClient> OnlineServices::Raids() { return nullptr; }
std::shared_ptr<SeasonLeaderboardService> OnlineServices::Seasons() { return nullptr; }
std::shared_ptr<ContentService> GameContent::Service() { return nullptr; }

void SoundCues::Play7() {}

FightController* FightController::Current() { return nullptr; }
void FightController::FinishWithResult(int32_t) { Unreached(); }
void FightController::ApplyRaidDamage(const std::string&, int32_t, int32_t) { Unreached(); }

OnlineHost& OnlineHost::Current() {
  static OnlineHost host;
  return host;
}
// The hosts record alone (the raid helpers' sources the target sets); no default parts are
// made, so none of the features behind them is linked in.
static OnlineHosts& FuzzOnlineHosts() {
  static OnlineHosts hosts;
  return hosts;
}
const OnlineHosts& OnlineHosts::Current() { return FuzzOnlineHosts(); }
void OnlineHosts::Install(OnlineHosts hosts) { FuzzOnlineHosts() = std::move(hosts); }

std::shared_ptr<OnlinePlayers> OnlinePlayers::Current() { return nullptr; }
void OnlinePlayers::Get(const protocol::PlayerIds&, PlayersCallback) { Unreached(); }
std::optional<std::string> OnlinePlayers::GetDisplayName(std::int64_t, bool) const { Unreached(); }

engine::Event<>& OnlineClient::WentOffline() {
  static engine::Event<> event;
  return event;
}
std::shared_ptr<OnlineClient> OnlineClient::Existing() { return nullptr; }
std::int64_t OnlineClient::ServerNowMs() { Unreached(); }
std::int32_t OnlineClient::SendWithTimeout(std::string_view, const protocol::Message&, ResultHandler, std::any,
                                           std::optional<float>) {
  Unreached();
}

protocol::PlayerStatus PlayerState::GetStatus() { return protocol::PlayerStatus::ONLINE; }
void PlayerState::SetStatus(protocol::PlayerStatus) {}
void PlayerState::ApplyCountableItems(const protocol::CountableItems&) {}
std::int64_t PlayerState::GetPlayerId() { Unreached(); }

GameData& GameData::Instance() { Unreached(); }
bool GameData::FireTrigger(int) { Unreached(); }
// The scripts' context the raid client fills; nothing reads it here.
StageVariablesPtr GameData::GetScriptContext() {
  static const StageVariablesPtr context = std::make_shared<StageVariables>();
  return context;
}
std::int64_t UserStorage::GetLastRaidBattleId() { Unreached(); }
void UserStorage::SetLastRaidBattleId(std::int64_t) { Unreached(); }

FightSetupPtr GameRules::FindRaidFight(int32_t, bool) { Unreached(); }
float RaidBattleInfoUtil::QualifyingDamageFromRules(std::int32_t) { Unreached(); }
std::map<std::int32_t, RaidPlaceReward> RaidBattleInfoUtil::PlaceRewardsFromRules(std::int32_t) { Unreached(); }
// Parked by the client, never shown here: nothing releases its group.
bool RaidBattleOverNotice::CanShow() { Unreached(); }
void RaidBattleOverNotice::Show() { Unreached(); }
SeededRandom& RandomUtils::Generator() {
  static SeededRandom generator(1);
  return generator;
}
const RulesHosts& RulesHosts::Current() { Unreached(); }

std::string Localization::Get(const std::string& alias, const std::vector<std::string>&) { return alias; }

WindowHelpers::Hooks& WindowHelpers::CurrentHooks() { Unreached(); }
// No windows: going offline hooks none.
bool WindowHelpers::AddTopWindowResultHandler(const EventMap<WindowResult>::Callback&) { return false; }
bool WindowHelpers::RemoveTopWindowResultHandler(const EventMap<WindowResult>::Callback&) { return false; }
WindowRef WindowHelpers::ShowDialog41(const std::string&, const std::string&, const std::optional<std::string>&,
                                      const std::optional<std::string>&, Callback, int, int, bool, bool,
                                      const std::string&, int) {
  Unreached();
}

// No clan feed or clan raid client: the battle is told to nobody else.
std::shared_ptr<ClanFeedService> ClanFeedService::Current() { return nullptr; }
void ClanFeedService::OnBattleInfo(const protocol::RaidBattleInfo*) { Unreached(); }
void ClanFeedService::ClearChannel(int) { Unreached(); }
void ClanFeedService::AddSystemMessage(const std::string&, int, bool) { Unreached(); }
// No record of the player's battles: a left battle has no id to clear.
void PlayerState::ClearLastRaidBattleId() {}
ClanRaidClient* ClanRaidClient::Current() { return nullptr; }
void ClanRaidClient::RefreshAllRaids() { Unreached(); }

// No season service (SeasonService() is null), no toast and no windows: the battle's toasts are
// logged and a tap never comes.
void SeasonLeaderboardService::ClearRows() { Unreached(); }
void SeasonLeaderboardService::CancelRefresh() { Unreached(); }
engine::Ref<ToastPanel> ToastPanel::WithRoot() { return {}; }
void ToastPanel::Show(const std::string&, const std::vector<std::string>&, Callback, const std::string&, int, int, int,
                      float, bool) {
  Unreached();
}
WindowManager* WindowManager::Existing() { return nullptr; }
void WindowManager::CloseUntilPinned() { Unreached(); }

}  // namespace riposte
