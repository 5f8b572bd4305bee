#include "online/online_features.h"

#include "online/online_session.h"

namespace riposte {
namespace {

std::shared_ptr<OnlineFeatureHost>& Slot() {
  static std::shared_ptr<OnlineFeatureHost> host = std::make_shared<OnlineFeatureHost>();
  return host;
}

}  // namespace

bool OnlineFeatureHost::PlayerInClan() { return PlayerState::IsInClan(); }

engine::Event<>& OnlineFeatureHost::SeasonEvent(int which) {
  // An index the service does not have gets an event nobody raises.
  if (which < 0 || which >= kSeasonEventCount) return spareEvent_;
  return seasonEvents_[static_cast<std::size_t>(which)];
}

std::shared_ptr<OnlineFeatureHost> OnlineFeatureHost::Current() { return Slot(); }

void OnlineFeatureHost::Install(std::shared_ptr<OnlineFeatureHost> host) {
  Slot() = host ? std::move(host) : std::make_shared<OnlineFeatureHost>();
}

}  // namespace riposte
