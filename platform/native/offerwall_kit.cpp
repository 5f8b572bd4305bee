/*
 * Holds the installed offer-wall kit and the events shared by whichever kit is in use. Current
 * falls back to a built-in headless kit while none is installed. The events are statics apart from
 * the kit, so listeners stay attached when Install swaps it; only ResetForTests clears them.
 */
#include "platform/native/offerwall_kit.h"

#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"

namespace native {
namespace {

// The static's initialiser runs once per process, so the reset is registered a single time however
// many accessors call this. The event accessors call it too, so listeners are cleared even if no
// kit was ever asked for.
void OfferwallKitAddReset() {
  static const bool added = [] {
    engine::TestResets::Add("native.offerwall_kit", [] { OfferwallKit::ResetForTests(); });
    return true;
  }();
  (void)added;
}

std::shared_ptr<OfferwallKit>& OfferwallKitInstalled() {
  OfferwallKitAddReset();
  static std::shared_ptr<OfferwallKit> kit;
  return kit;
}

}  // namespace

void OfferwallKit::Connect(const std::string&) { engine::Debug::Log("Offer wall: no offer-wall kit on this platform"); }

engine::Event<>& OfferwallKit::ConnectSuccess() {
  OfferwallKitAddReset();
  static engine::Event<> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::RequestSuccess() {
  OfferwallKitAddReset();
  static engine::Event<const Placement&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&, const std::string&>& OfferwallKit::RequestFailure() {
  OfferwallKitAddReset();
  static engine::Event<const Placement&, const std::string&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::ContentShow() {
  OfferwallKitAddReset();
  static engine::Event<const Placement&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::ContentDismiss() {
  OfferwallKitAddReset();
  static engine::Event<const Placement&> event;
  return event;
}

OfferwallKit& OfferwallKit::Current() {
  static OfferwallKit headless;
  const auto& kit = OfferwallKitInstalled();
  // A reference to an installed kit may dangle after Install or ResetForTests drops it, so fetch
  // it anew instead of storing it.
  return kit ? *kit : headless;
}

void OfferwallKit::Install(std::shared_ptr<OfferwallKit> kit) {
  OfferwallKitInstalled() = std::move(kit);
}

void OfferwallKit::ResetForTests() {
  OfferwallKitInstalled().reset();
  ConnectSuccess().Clear();
  RequestSuccess().Clear();
  RequestFailure().Clear();
  ContentShow().Clear();
  ContentDismiss().Clear();
}

}  // namespace native
