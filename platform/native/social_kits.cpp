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

SupportKit& SupportKit::Current() {
  if (!InstalledSupport()) InstalledSupport() = std::make_shared<SupportKit>();
  return *InstalledSupport();
}

void SupportKit::Install(std::shared_ptr<SupportKit> kit) { InstalledSupport() = std::move(kit); }

void SupportKit::ResetForTests() { InstalledSupport().reset(); }

}  // namespace native
