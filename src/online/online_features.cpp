#include "online/online_features.h"

#include "online/online_hosts.h"
#include "online/online_session.h"
#include "online/server_error_dialog.h"

namespace riposte {

bool OnlineFeatureHost::PlayerInClan() { return PlayerState::IsInClan(); }

void OnlineFeatureHost::ShowServerError(int code) { ServerErrorDialog::ShowOnce(code); }

engine::Event<>& OnlineFeatureHost::SeasonEvent(int which) {
  // An index the service does not have gets an event nobody raises.
  if (which < 0 || which >= kSeasonEventCount) return spareEvent_;
  return seasonEvents_[static_cast<std::size_t>(which)];
}

std::shared_ptr<OnlineFeatureHost> OnlineFeatureHost::Current() { return OnlineHosts::Current().features; }

}  // namespace riposte
