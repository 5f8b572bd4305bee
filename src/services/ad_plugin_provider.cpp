#include "services/ad_plugin_provider.h"

#include "foundation/log.h"
#include "platform/native/ad_plugin.h"

namespace riposte {

class AdPluginProvider::Placement : public OfferwallPlacement {
 public:
  Placement(AdPluginProvider& owner, int format) : owner_(owner), format_(format) {}
  bool IsContentReady() override { return native::AdPlugin::IsAdAvailable(format_); }
  void ShowContent() override {
    owner_.shown_ = format_;
    native::AdPlugin::ShowAd(format_);
  }
  void RequestContent() override {
    owner_.requested_ = format_;
    native::AdPlugin::RequestAd(format_);
  }
  static void Raise(const std::function<void()>& event) {
    if (event) event();
  }

 private:
  AdPluginProvider& owner_;
  int format_;
};

AdPluginProvider::AdPluginProvider()
    : interstitial_(std::make_shared<Placement>(*this, native::AdPlugin::kInterstitial)),
      rewarded_(std::make_shared<Placement>(*this, native::AdPlugin::kRewarded)),
      available_([this] { OnAvailable(); }),
      not_available_([this](int format) { OnNotAvailable(format); }),
      request_failed_([this](const std::string& error) { OnRequestFailed(error); }),
      started_([this] { OnStarted(); }),
      finished_([this](int result) { OnFinished(result); }) {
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
  interstitial_->events = {};
  rewarded_->events = {};
}

OfferwallService::Placements AdPluginProvider::Placements() const {
  return {{kInterstitialType, interstitial_}, {kRewardedType, rewarded_}};
}

AdPluginProvider::Placement* AdPluginProvider::ForFormat(int format) const {
  if (format == native::AdPlugin::kInterstitial) return interstitial_.get();
  if (format == native::AdPlugin::kRewarded) return rewarded_.get();
  return nullptr;
}

void AdPluginProvider::OnAvailable() {
  if (Placement* p = requested_ ? ForFormat(*requested_) : nullptr) Placement::Raise(p->events.contentReady);
}

void AdPluginProvider::OnNotAvailable(int format) {
  if (Placement* p = ForFormat(format)) Placement::Raise(p->events.requestFailed);
}

void AdPluginProvider::OnRequestFailed(const std::string& error) {
  Log::Info("Ads: request failed: " + error);
  if (Placement* p = requested_ ? ForFormat(*requested_) : nullptr) Placement::Raise(p->events.requestFailed);
}

void AdPluginProvider::OnStarted() {
  if (Placement* p = shown_ ? ForFormat(*shown_) : nullptr) Placement::Raise(p->events.contentShown);
}

void AdPluginProvider::OnFinished(int result) {
  (void)result;
  Placement* p = shown_ ? ForFormat(*shown_) : nullptr;
  shown_.reset();
  if (p) Placement::Raise(p->events.contentDismissed);
}

}  // namespace riposte
