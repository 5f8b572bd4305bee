// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "online/clans/clan_feed_service.h"
#include "online/lobby/player_profile_popup.h"
#include "online/lobby/lobby_sources.h"
#include "online/lobby/raid_lobby.h"
#include "online/lobby/raid_notice_row.h"
#include "online/online_services.h"
#include "online/online_session.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/server_error_dialog.h"

namespace riposte {
namespace {

// Runs while the program's static objects are initialised, through the constant at the end of the
// file. It returns a value only so that it can serve as that constant's initialiser.
bool AddOnlineResets() {
  // The resets are passed as plain function pointers, so the lambdas below must capture nothing.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kOnline, name, reset); };
  add("online.online_client", [] { OnlineClient::ResetForTests(); });
  add("online.server_error_dialog", [] { ServerErrorDialog::ResetForTests(); });
  add("online.online_notifier", [] { OnlineNotifier::ResetForTests(); });
  add("online.raid_lobby", [] { RaidLobby::ResetForTests(); });
  add("online.clan_feed_battle", [] { ClanFeedService::ResetShared(); });
  add("online.profile_popup", [] { PopupSingleton::ResetForTests(); });
  add("online.services", [] { OnlineServices::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A namespace-scope const has internal linkage by default. This earlier extern declaration gives
// the definition below external linkage, so other translation units can refer to it.
extern const bool riposte_online_state_resets;
const bool riposte_online_state_resets = riposte::AddOnlineResets();
}
