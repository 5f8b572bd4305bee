// The game around the clan raid client and the clan feed for their fuzz target: every source
// they read is set by the target, so the game's own paths are never reached; those that are
// stubbed trap. No clan manager, raid client or player cache exists.
#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_host.h"
#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "online/clans/clan_feed_service.h"
#include "online/clans/clan_manager.h"
#include "online/lists/currency_display.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_window.h"
#include "profile/game_data.h"
#include "quests/feature_hints.h"
#include "rules/game_rules.h"
#include "ui/text/localization.h"
#include "ui/widgets/toast_panel.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"
#include "fuzz/online_services_stub.h"

namespace riposte {
namespace {

// Used as the whole body of a stub, whatever its return type, since noreturn spares it a return
// statement. Reaching it stops the run on the input that led there.
[[noreturn]] void Unreached() { __builtin_trap(); }

}  // namespace

ScreenManager* ScreenManager::Existing() { return nullptr; }
// A real, default-built manager, unlike the screen manager above, which does not exist. It is made
// on first use and shared by all inputs of the process.
WindowManager& WindowManager::Instance() {
  static WindowManager windows;
  return windows;
}
// Points at the same object Instance() returns, so it is never null and a caller's null check
// passes.
WindowManager* WindowManager::Existing() { return &Instance(); }
// The manager can be held, but listing its windows traps: code under test may look it up and must
// not go on to walk the windows.
std::vector<WindowRef> WindowManager::OpenWindows() const { Unreached(); }

// These four look-ups answer null instead of trapping, so the code under test may ask for a
// service and has to cope with having none.
std::shared_ptr<ClanManager> OnlineServices::Clans() { return nullptr; }
std::shared_ptr<RaidClient> OnlineServices::Raids() { return nullptr; }
std::shared_ptr<SeasonLeaderboardService> OnlineServices::Seasons() { return nullptr; }
std::shared_ptr<ClanFeedService> OnlineServices::ClanFeed() { return nullptr; }

// Agrees with OnlineServices::Clans() above: by either route there is no clan manager. Changing
// one alone would show the code two different worlds.
std::shared_ptr<ClanManager> ClanManager::Current() { return nullptr; }

// Returns a reference, so it has no way to say that there is no client and has to trap.
// OnlineServices::Raids() can say it, with null.
RaidClient& RaidClient::Instance() { Unreached(); }
bool RaidClient::IsInRaid() const { Unreached(); }
std::shared_ptr<const RaidBossDef> RaidWindow::FindBossDef(std::int32_t) { Unreached(); }
std::array<std::string, 2> SeasonService::GetTierBadgePair(std::int64_t) const { Unreached(); }

engine::Event<>& PlayerState::PlayerApplied() {
  // Static, so subscribers keep a valid event after the call returns. Nothing in these stubs
  // raises it.
  static engine::Event<> event;
  return event;
}
std::int64_t PlayerState::GetPlayerId() { Unreached(); }
std::int32_t PlayerState::GetDan() { Unreached(); }
bool PlayerState::IsInClan() { Unreached(); }
// The one reading of the player's state here that answers instead of trapping. It is 0 for every
// message type, so mutes never vary between inputs.
std::int64_t PlayerState::GetMute(protocol::ChatMessageType) { return 0; }
void PlayerState::SetStoredRaidFlag(bool, bool) { Unreached(); }

std::shared_ptr<OnlineClient> OnlineClient::Existing() { return nullptr; }
// Reading the server clock traps, so time can come only from what the target sets. That keeps a
// run repeatable from its bytes alone.
std::int64_t OnlineClient::ServerNowMs() { Unreached(); }
std::int32_t OnlineClient::SendChat(const std::string&, protocol::ChatMessageType, ResultHandler) { Unreached(); }
std::int32_t OnlineClient::SendWithTimeout(std::string_view, const protocol::Message&, ResultHandler, std::any,
                                           std::optional<float>) {
  Unreached();
}
OnlineHost& OnlineHost::Current() { Unreached(); }
// Stricter than OnlineClient::Existing() above, which answers null: here even asking for the
// player cache ends the run.
std::shared_ptr<OnlinePlayers> OnlinePlayers::Current() { Unreached(); }
std::shared_ptr<const protocol::ShortPlayer> OnlinePlayers::Find(std::int64_t) const { Unreached(); }

bool ServerErrorDialog::ShowOnce(int) { Unreached(); }
engine::Ref<ToastPanel> ToastPanel::WithRoot() { Unreached(); }
void ToastPanel::Show(const std::string&, const std::vector<std::string>&, Callback, const std::string&, int, int,
                      int, float, bool) {
  Unreached();
}
WindowRef WindowHelpers::ShowClanWindow34(std::any) { Unreached(); }
WindowRef WindowHelpers::ShowMessageBox(const std::string&, const std::string&, const std::optional<std::string>&,
                                        const std::optional<std::string>&, Callback, int, int, bool, bool,
                                        const std::string&, int) {
  Unreached();
}

void FeatureHints::ShowOnce(int) { Unreached(); }
bool GameData::FireTrigger(int) { Unreached(); }
void GameData::RunPendingScripts() { Unreached(); }

// The arguments are dropped, so a value put into a notice does not show in its text; only the
// choice of alias does.
std::string Localization::Get(const std::string& alias, const std::vector<std::string>&) { return alias; }

// No fights of bosses (the notice rows name no fighter) and no screens to go to.
FightSetupPtr GameRules::FindRaidFight(int32_t, bool) { return nullptr; }
// Traps instead of giving null, so any attempt to change screens shows up as a crash.
std::shared_ptr<ScreenHost> ScreenHost::Current() { Unreached(); }

// No currency table is loaded here: only the two built-in currencies have a text.
std::optional<std::string> CurrencyDisplay::TextAlias(std::string_view currency) {
  // The comparison is exact, so a name in another letter case falls through to the end. The alias
  // is copied into a string the caller owns.
  if (currency == kGemsName) return std::string(kGemsAlias);
  if (currency == kCoinsName) return std::string(kCoinsAlias);
  // No value, which differs from an empty text: the caller must handle a currency that has no
  // alias.
  return std::nullopt;
}

}  // namespace riposte
