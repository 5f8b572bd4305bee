/*
 * Runs one named placement over the process-wide offer-wall kit. Connecting is shared: the key and
 * the user id live in one static record, and the kit receives the id when its connection succeeds.
 * A request makes the kit's placement on first use, and the kit's answer decides whether
 * available_ is set. Showing then leads through the kit's show and dismiss events to Opened and
 * Closed, raised with the latest key given to Request or Show.
 */
#include "services/offerwall_placement.h"

#include "core/startup/app_root.h"
#include "foundation/log.h"
#include "net/callbacks.h"

namespace riposte {

namespace {

using Kit = native::OfferwallKit;

struct Shared {
  std::string key;
  std::string userId;
};

Shared& OfferwallPlacementState() {
  static Shared shared;
  return shared;
}

// Added to the kit's connection event once for the process.
const engine::Delegate<void()>& ConnectedHandler() {
  static const engine::Delegate<void()> handler(&OfferwallPlacement::OnConnected);
  return handler;
}

}  // namespace

void OfferwallPlacement::SetUserId(std::string id) {
  // Only stored: the kit gets it from OnConnected, so it must be set before the connection
  // succeeds.
  OfferwallPlacementState().userId = std::move(id);
}

void OfferwallPlacement::Connect(const std::string& key) {
  Kit& kit = Kit::Current();
  if (kit.IsConnected()) return;
  // Kept so that Request and a return from pause can retry with it; a call while connected leaves
  // the old key.
  OfferwallPlacementState().key = key;
  kit.SetTextSetting(kPluginSetting, kPluginValue);
  kit.SetSwitch(kDebugSwitch, true);
  // Removing first keeps one registration however often connecting is retried. It works because
  // ConnectedHandler returns the same delegate each time.
  Kit::ConnectSuccess().Remove(ConnectedHandler());
  Kit::ConnectSuccess().Add(ConnectedHandler());
  kit.Connect(key);
}

void OfferwallPlacement::OnConnected() {
  Kit::Current().SetUserId(OfferwallPlacementState().userId);
}

void OfferwallPlacement::ResetForTests() {
  OfferwallPlacementState() = Shared();
}

OfferwallPlacement::OfferwallPlacement(std::string name)
    : name_(std::move(name)),
      pause_([this](bool paused) { OnApplicationPause(paused); }),
      request_success_([this](const Kit::Placement& p) { OnRequestSuccess(p); }),
      request_failure_([this](const Kit::Placement& p, const std::string& error) { OnRequestFailure(p, error); }),
      content_show_([this](const Kit::Placement& p) { OnContentShow(p); }),
      content_dismiss_([this](const Kit::Placement& p) { OnContentDismiss(p); }) {
  AppRoot::OnPause().Add(pause_);
  Kit::RequestSuccess().Add(request_success_);
  Kit::RequestFailure().Add(request_failure_);
  Kit::ContentShow().Add(content_show_);
  Kit::ContentDismiss().Add(content_dismiss_);
}

OfferwallPlacement::~OfferwallPlacement() {
  AppRoot::OnPause().Remove(pause_);
  Kit::RequestSuccess().Remove(request_success_);
  Kit::RequestFailure().Remove(request_failure_);
  Kit::ContentShow().Remove(content_show_);
  Kit::ContentDismiss().Remove(content_dismiss_);
}

bool OfferwallPlacement::IsReady() { return placement_ && available_ && Kit::Current().IsContentReady(*placement_); }

void OfferwallPlacement::Request(int key) {
  key_ = key;
  Kit& kit = Kit::Current();
  if (!kit.IsConnected()) {
    Connect(OfferwallPlacementState().key);
    // The request is not queued: the caller must ask again once the kit is connected.
    Callbacks::SafeInvoke(LoadFailed, key);
    return;
  }
  if (!placement_) placement_ = kit.CreatePlacement(name_);
  // Earlier content stops counting as ready until the kit answers.
  available_ = false;
  kit.RequestContent(*placement_);
}

void OfferwallPlacement::Show(int key) {
  key_ = key;
  // Looser than IsReady: content that is available but not yet ready still goes to the kit.
  if (available_ && placement_) {
    Kit::Current().ShowContent(*placement_);
    return;
  }
  Callbacks::SafeInvoke(ShowFailed, key);
}

void OfferwallPlacement::OnApplicationPause(bool paused) {
  if (!paused && !Kit::Current().IsConnected()) Connect(OfferwallPlacementState().key);
}

void OfferwallPlacement::OnRequestSuccess(const Kit::Placement& placement) {
  if (!Mine(placement)) return;
  // A successful request can still bring no content, which counts as a load failure.
  available_ = Kit::Current().IsContentAvailable(placement);
  Callbacks::SafeInvoke(available_ ? Loaded : LoadFailed, key_);
}

void OfferwallPlacement::OnRequestFailure(const Kit::Placement& placement, const std::string& error) {
  if (!Mine(placement)) return;
  Log::Info("Offer wall: " + name_ + " request failed: " + error);
  available_ = false;
  Callbacks::SafeInvoke(LoadFailed, key_);
}

void OfferwallPlacement::OnContentShow(const Kit::Placement& placement) {
  if (Mine(placement)) Callbacks::SafeInvoke(Opened, key_);
}

void OfferwallPlacement::OnContentDismiss(const Kit::Placement& placement) {
  if (!Mine(placement)) return;
  // Cleared before Closed, so a listener finds the placement not ready.
  available_ = false;
  Callbacks::SafeInvoke(Closed, key_);
}

}  // namespace riposte
