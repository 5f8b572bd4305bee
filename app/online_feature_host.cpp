#include "app/online_feature_host.h"

#include "core/services/service_locator.h"
#include "data/content_service.h"
#include "online/common_ui/server_error_dialog.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/raids/raid_client.h"

namespace riposte::app {

bool GameOnlineFeatureHost::IsConnecting() {
  const auto client = OnlineClient::Existing();
  return client && client->IsConnectingNow();
}

bool GameOnlineFeatureHost::IsConnected() {
  return ServerSession::IsConnected();
}

bool GameOnlineFeatureHost::NotifierFlag() {
  return OnlineNotifier::IsOnlineMode();
}

std::optional<std::int64_t> GameOnlineFeatureHost::CachedPlayerNumber(std::int64_t playerId) {
  const auto cache = OnlinePlayers::Current();
  const auto player = cache ? cache->Find(playerId) : nullptr;
  if (!player) return std::nullopt;
  return player->get_dan();
}

void GameOnlineFeatureHost::JoinRaidMatcher(int raidId) {
  RaidClient::Instance().JoinMatcher(raidId, [](const RequestResult& result) {
    if (!result.IsOk()) ServerErrorDialog::ShowOnce(result.GetCode());
  });
}

std::int64_t GameOnlineFeatureHost::MatcherTimeoutMs() {
  const auto content = ServiceLocator::ContentService();
  return content ? content->GetOnlineSettings().GetMatcherWaitMs() : OnlineSettings().GetMatcherWaitMs();
}

void GameOnlineFeatureHost::LeaveRaidMatcher() { RaidClient::Instance().LeaveMatcher(true); }

std::shared_ptr<OnlineFeatureHost> MakeOnlineFeatureHost() {
  return std::make_shared<GameOnlineFeatureHost>();
}

}  // namespace riposte::app
