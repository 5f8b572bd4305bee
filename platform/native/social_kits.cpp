/*
 * Supplies the headless support kit, whose screens only log a line and whose metadata call does
 * nothing, and the slot for the kit in use.
 */
#include "platform/native/social_kits.h"

#include <utility>

#include "platform/engine/debug.h"

namespace native {
namespace {

std::shared_ptr<SupportKit>& InstalledSupport() {
  static std::shared_ptr<SupportKit> kit;
  return kit;
}

}  // namespace

void SupportKit::ShowFaqs(const std::string&) { engine::Debug::Log("Help pages: none on this platform"); }
void SupportKit::RegisterMetadata(const std::string&) {}
void SupportKit::ShowConversation(const std::string&) { engine::Debug::Log("Support conversation: none on this platform"); }
void SupportKit::ShowRateAlert(const std::string&) { engine::Debug::Log("Rate alert: none on this platform"); }

SupportKit& SupportKit::Current() {
  // Fills the slot when it is empty, so Current still has a kit to return after Install with null
  // or a reset.
  if (!InstalledSupport()) InstalledSupport() = std::make_shared<SupportKit>();
  return *InstalledSupport();
}

void SupportKit::Install(std::shared_ptr<SupportKit> kit) { InstalledSupport() = std::move(kit); }

void SupportKit::ResetForTests() { InstalledSupport().reset(); }

}  // namespace native
