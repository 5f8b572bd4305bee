#include "services/ad_plugin_provider.h"

#include "foundation/log.h"
#include "platform/native/ad_plugin.h"

namespace riposte {

class AdPluginProvider::Placement : public OfferwallPlacement {
 public:
  Placement(AdPluginProvider& owner, int format, bool rewarded)
      : owner_(owner), format_(format), rewarded_(rewarded) {}
  bool IsContentReady() override { return native::AdPlugin::IsAdAvailable(format_); }
  void ShowContent() override {
    owner_.shown_ = this;
    native::AdPlugin::ShowAd(format_);
  }
  void RequestContent() override {
    owner_.requested_ = this;
    native::AdPlugin::RequestAd(format_);
  }
  int Format() const { return format_; }
  bool IsRewarded() const { return rewarded_; }
  static void Raise(const std::function<void()>& event) {
    if (event) event();
  }

 private:
  AdPluginProvider& owner_;
  int format_;
  bool rewarded_;
};

AdPluginProvider::AdPluginProvider()
    : available_([this] { OnAvailable(); }),
      not_available_([this](int format) { OnNotAvailable(format); }),
      request_failed_([this](const std::string& error) { OnRequestFailed(error); }),
      started_([this] { OnStarted(); }),
      finished_([this](int result) { OnFinished(result); }) {
  placements_[kInterstitialType] = std::make_shared<Placement>(*this, native::AdPlugin::kInterstitial, false);
  placements_[kRewardedType] = std::make_shared<Placement>(*this, native::AdPlugin::kRewarded, false);
  for (int type : kVideoTypes) {
    placements_[type] = std::make_shared<Placement>(*this, native::AdPlugin::kRewarded, true);
  }
  native::AdPlugin::AdAvailable().Add(available_);
  native::AdPlugin::AdNotAvailable().Add(not_available_);
  native::AdPlugin::RequestFailed().Add(request_failed_);
  native::AdPlugin::AdStarted().Add(started_);
  native::AdPlugin::AdFinished().Add(finished_);
}

AdPluginProvider::~AdPluginProvider() {
  native::AdPlugin::AdAvailable().Remove(available_);
  native::AdPlugin::AdNotAvailable().Remove(not_available_);
  native::AdPlugin::RequestFailed().Remove(request_failed_);
  native::AdPlugin::AdStarted().Remove(started_);
  native::AdPlugin::AdFinished().Remove(finished_);
  // A placement the offer wall still holds reaches nothing of this provider's.
  for (const auto& [type, placement] : placements_) placement->events = {};
}

OfferwallService::Placements AdPluginProvider::Placements() const {
  OfferwallService::Placements out;
  for (const auto& [type, placement] : placements_) out[type] = placement;
  return out;
}

AdPluginProvider::Placement* AdPluginProvider::Requested(std::optional<int> format) const {
  if (!requested_ || (format && requested_->Format() != *format)) return nullptr;
  return requested_;
}

void AdPluginProvider::OnAvailable() {
  if (Placement* p = Requested()) Placement::Raise(p->events.contentReady);
}

void AdPluginProvider::OnNotAvailable(int format) {
  if (Placement* p = Requested(format)) Placement::Raise(p->events.requestFailed);
}

void AdPluginProvider::OnRequestFailed(const std::string& error) {
  Log::Info("Ads: request failed: " + error);
  if (Placement* p = Requested()) Placement::Raise(p->events.requestFailed);
}

void AdPluginProvider::OnStarted() {
  if (shown_) Placement::Raise(shown_->events.contentShown);
}

void AdPluginProvider::OnFinished(int result) {
  Placement* p = shown_;
  shown_ = nullptr;
  if (!p) return;
  Log::Info(result == native::AdPlugin::kCompleted ? "Ads: the ad was watched" : "Ads: the ad was closed early");
  // Copied first: the dismissal may ask for the next ad, which does not change what is due now.
  const auto reward = p->IsRewarded() ? p->events.rewardEarned : std::function<void()>();
  Placement::Raise(p->events.contentDismissed);
  Placement::Raise(reward);
}

}  // namespace riposte
