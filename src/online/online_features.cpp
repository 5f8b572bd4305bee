/*
 * Supplies the default answers of the feature host by forwarding to the player state, online
 * services, popups, settings, raid client and online client. An installed subclass replaces them
 * by overriding; callers reach either through `Current`.
 */
#include "online/online_features.h"

#include "online/online_services.h"
#include "foundation/log.h"
#include "online/lobby/player_profile_popup.h"
#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/online_settings_access.h"
#include "online/profile_sync.h"
#include "online/raids/raid_client.h"
#include "online/server_error_dialog.h"

namespace riposte {

bool OnlineFeatureHost::PlayerInClan() { return PlayerState::IsInClan(); }

void OnlineFeatureHost::RequestPublicProfile(std::int64_t playerId) {
  // Without a sync the request is dropped, and the caller gets no error.
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(playerId);
}

void OnlineFeatureHost::ShowPublicProfile(const std::shared_ptr<protocol::PublicPlayer>& player) {
  PopupSingleton::ShowPlayerProfile(player);
}

void OnlineFeatureHost::ShowServerError(int code) { ServerErrorDialog::ShowOnce(code); }

void OnlineFeatureHost::JoinRaidMatcher(int raidId, ResultHandler answer) {
  RaidClient::Instance().JoinMatcher(raidId, std::move(answer));
}

std::int64_t OnlineFeatureHost::MatcherTimeoutMs() { return CurrentOnlineSettings().GetMatcherWaitMs(); }

void OnlineFeatureHost::LeaveRaidMatcher(bool send) { RaidClient::Instance().LeaveMatcher(send); }

PushRegistry* OnlineFeatureHost::Pushes() {
  const auto client = OnlineClient::Existing();
  // The caller borrows the registry and must not delete it.
  return client ? &client->PushHandlers() : nullptr;
}

engine::Event<>& OnlineFeatureHost::SeasonEvent(int which) {
  // An index the service does not have gets an event nobody raises.
  if (which < 0 || which >= kSeasonEventCount) return spareEvent_;
  // Only 0 to 3 get here; the check precedes the cast because -1 would become a huge unsigned
  // index.
  return seasonEvents_[static_cast<std::size_t>(which)];
}

// The caller shares ownership, so its host outlives a later install that replaces it.
std::shared_ptr<OnlineFeatureHost> OnlineFeatureHost::Current() { return OnlineHosts::Current().features; }

}  // namespace riposte
