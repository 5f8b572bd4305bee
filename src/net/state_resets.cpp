// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "net/internal/bundle_loader.h"
#include "net/internal/log_mail.h"
#include "net/internal/picture_cache.h"
#include "net/internal/social_platform.h"
#include "net/network.h"
#include "net/web_page_bridge.h"
#include "net/internal/web_service.h"

namespace riposte {
namespace {

bool AddNetResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kNet, name, reset); };
  add("net.bundle_loader", [] { BundleLoader::ResetForTests(); });
  add("net.log_mail", [] { LogMail::ResetForTests(); });
  add("net.network", [] { Network::ResetForTests(); });
  add("net.picture_cache", [] { PictureCache::ResetForTests(); });
  add("net.social_platform", [] { SocialPlatform::ResetForTests(); });
  add("net.web_page_bridge", [] { WebPageBridge::ResetForTests(); });
  add("net.web_service", [] { WebService::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_net_state_resets;
const bool riposte_net_state_resets = riposte::AddNetResets();
}
