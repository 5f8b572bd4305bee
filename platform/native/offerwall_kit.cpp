#include "platform/native/offerwall_kit.h"

#include "platform/engine/debug.h"
#include "platform/engine/test_resets.h"

namespace native {
namespace {

void AddReset() {
  static const bool added = [] {
    engine::TestResets::Add("native.offerwall_kit", [] { OfferwallKit::ResetForTests(); });
    return true;
  }();
  (void)added;
}

std::shared_ptr<OfferwallKit>& Installed() {
  AddReset();
  static std::shared_ptr<OfferwallKit> kit;
  return kit;
}

}  // namespace

void OfferwallKit::Connect(const std::string&) { engine::Debug::Log("Offer wall: no offer-wall kit on this platform"); }

engine::Event<>& OfferwallKit::ConnectSuccess() {
  AddReset();
  static engine::Event<> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::RequestSuccess() {
  AddReset();
  static engine::Event<const Placement&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&, const std::string&>& OfferwallKit::RequestFailure() {
  AddReset();
  static engine::Event<const Placement&, const std::string&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::ContentShow() {
  AddReset();
  static engine::Event<const Placement&> event;
  return event;
}
engine::Event<const OfferwallKit::Placement&>& OfferwallKit::ContentDismiss() {
  AddReset();
  static engine::Event<const Placement&> event;
  return event;
}

OfferwallKit& OfferwallKit::Current() {
  static OfferwallKit headless;
  const auto& kit = Installed();
  return kit ? *kit : headless;
}

void OfferwallKit::Install(std::shared_ptr<OfferwallKit> kit) { Installed() = std::move(kit); }

void OfferwallKit::ResetForTests() {
  Installed().reset();
  ConnectSuccess().Clear();
  RequestSuccess().Clear();
  RequestFailure().Clear();
  ContentShow().Clear();
  ContentDismiss().Clear();
}

}  // namespace native
