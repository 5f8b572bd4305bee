// The game around the clan manager for its fuzz target: every source the manager reads is set by
// the target, so the game's own paths are never reached; those that are stubbed trap. The
// player is 7, in the clan its last applied record names.
#include <memory>
#include <string>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "data/content_tables.h"
#include "online/clans/clan_notices.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_hosts.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "profile/game_data.h"
#include "quests/feature_hints.h"
#include "rules/notice_queue.h"
#include "rules/status_notice.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"
#include "fuzz/online_services_stub.h"

namespace riposte {
namespace {

// The noreturn mark lets a stub with a return type consist of this call alone, with no value to
// return. The trap ends the process abnormally, so the fuzzer reports the input that got here as a
// crash.
[[noreturn]] void Unreached() { __builtin_trap(); }

// The stored clan values behind the PlayerState stubs below. The default role 4 is repeated in
// ResetStoredClan, so the two must change together.
struct FakeState {
  std::int64_t clanId = 0;
  std::string name;
  std::int32_t role = 4;
  bool raidFlag = false;
};
// One instance serves the whole process, and nothing in these stubs resets it between inputs. What
// one input stores is still there for the next unless the target clears it through the PlayerState
// calls.
FakeState& State() {
  static FakeState state;
  return state;
}

}  // namespace

// Asking for a service is allowed here and the answer is that there is none, while the stubs that
// trap must not be called at all.
std::shared_ptr<ClanManager> OnlineServices::Clans() { return nullptr; }
std::shared_ptr<ShortClanCache> OnlineServices::ShortClans() { return nullptr; }
std::shared_ptr<ContentService> GameContent::Service() { return nullptr; }

// The shipped weights, so that the sums are worked through.
float ClanSettings::Coefficient(const ClanSettings*, int position) {
  // Positions outside 1 to 3, zero and negatives included, weigh nothing. With 100 at each of
  // positions 1 to 4 the weighted sum is 100 + 50 + 25 + 0 = 175. The settings pointer is not
  // read, so null works too.
  return position == 1 ? 1.0f : position == 2 ? 0.5f : position == 3 ? 0.25f : 0.0f;
}

// Empty hosts: no clan raid client, in no clan raid.
const OnlineHosts& OnlineHosts::Current() {
  // Static because the caller gets a reference, which must outlive this call.
  static OnlineHosts hosts;
  return hosts;
}

// Refuses every role and every permission name, so code behind a granted permission is not entered
// through this check.
bool ClanSettings::HasPermission(const ClanSettings*, ClanRole, std::string_view) { return false; }

engine::Event<>& OnlineClient::WentOffline() {
  // Handlers added to this event stay on it from one input to the next, as it lives as long as the
  // process. Nothing here raises it.
  static engine::Event<> event;
  return event;
}
std::shared_ptr<OnlineClient> OnlineClient::Existing() { return nullptr; }
std::int32_t OnlineClient::SendWithTimeout(std::string_view, const protocol::Message&, ResultHandler, std::any,
                                           std::optional<float>) {
  // Existing() gives no client, so a send that arrives here went ahead without one.
  Unreached();
}

std::shared_ptr<OnlinePlayers> OnlinePlayers::Current() { return nullptr; }
void OnlinePlayers::Get(const protocol::PlayerIds&, PlayersCallback) { Unreached(); }
std::int32_t OnlinePlayers::RequestOne(std::int64_t, PlayersCallback) { Unreached(); }
std::optional<std::string> OnlinePlayers::GetDisplayName(std::int64_t, bool) const { Unreached(); }

// A fixed id, so a record in the fuzzed data counts as the player's own exactly when it carries 7.
std::int64_t PlayerState::GetPlayerId() { return 7; }
std::int64_t PlayerState::GetClanId() { return State().clanId; }
// Drops the id alone: the stored name, role and raid flag stay until they are set or reset
// separately.
void PlayerState::ClearClanId() { State().clanId = 0; }
protocol::PlayerStatus PlayerState::GetStatus() { return protocol::PlayerStatus::ONLINE; }
std::string PlayerState::GetStoredClanName() { return State().name; }
// The second argument is ignored here and in the other setters, so both of its values act alike.
void PlayerState::SetStoredClanName(std::string name, bool) { State().name = std::move(name); }
std::int32_t PlayerState::GetStoredClanRole() { return State().role; }
void PlayerState::SetStoredClanRole(std::int32_t role, bool) { State().role = role; }
bool PlayerState::GetStoredRaidFlag() { return State().raidFlag; }
void PlayerState::SetStoredRaidFlag(bool flag, bool) { State().raidFlag = flag; }
// The counterpart of ClearClanId: name and role return to their defaults, while the clan id and
// the raid flag are kept.
void PlayerState::ResetStoredClan() {
  State().name.clear();
  State().role = 4;
}
// A null player changes nothing, but a player without its public or short part sets the clan id to
// 0, as if in no clan. Only the id is taken from the record; the stored name and role are not
// touched.
void PlayerState::Apply(std::shared_ptr<protocol::Player> player) {
  if (!player) return;
  const auto& pub = player->get_public_player();
  State().clanId = pub && pub->get_short_player() ? pub->get_short_player()->get_clan_id() : 0;
}

WindowRef WindowHelpers::ShowClanWindow37(std::any, int) { Unreached(); }
WindowRef WindowHelpers::ShowClanWindow38(std::any, int) { Unreached(); }
WindowRef WindowHelpers::ShowMessageBox(const std::string&, const std::string&, const std::optional<std::string>&,
                                        const std::optional<std::string>&, Callback, int, int, bool, bool,
                                        const std::string&, int) {
  Unreached();
}
bool ServerErrorDialog::ShowOnce(int) { Unreached(); }

NoticeQueue& NoticeQueue::Instance() { Unreached(); }
void NoticeQueue::Add(QueuedNoticePtr, bool) { Unreached(); }
bool NoticeScreenAllows() { Unreached(); }
bool StatusNotice::CanShow() { Unreached(); }
void StatusNotice::Show() { Unreached(); }
void ClanRoleNotice::Show() { Unreached(); }
std::string ClanRoleNotice::Text() const { Unreached(); }
void KickedFromClanNotice::Show() { Unreached(); }
void KickedFromClanNotice::Done() { Unreached(); }

void FeatureHints::ShowOnce(int) { Unreached(); }
bool GameData::FireTrigger(int) { Unreached(); }
void GameData::RunPendingScripts() { Unreached(); }

// The alias itself serves as the text and the arguments are dropped, so no language table is
// needed and equal aliases give equal texts.
std::string Localization::Get(const std::string& alias, const std::vector<std::string>&) { return alias; }

}  // namespace riposte
