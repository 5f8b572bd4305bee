#include "net/internal/social_platform.h"

#include "platform/engine/debug.h"

namespace riposte {

namespace {

struct SocialPlatformState {
  std::unique_ptr<WebSocialPlatform> platform;
  engine::Ref<WebPageBridge> bridge;
};

SocialPlatformState& SharedSocialPlatformState() {
  static SocialPlatformState state;
  return state;
}

}  // namespace

bool WebSocialPlatform::Ready(const char* operation) const {
  if (IsReady()) return true;
  engine::Debug::LogError(std::string("Social platform: ") + operation +
                          " before the web page is ready");
  return false;
}

void WebSocialPlatform::Query() {
  if (Ready("query")) bridge_->QueryPage();
}

void WebSocialPlatform::SendFlag(bool flag) {
  if (Ready("flag")) bridge_->SendFlag(flag);
}

void WebSocialPlatform::SendUserIds(const std::vector<std::string>& ids) {
  if (Ready("user ids")) bridge_->CallWithArguments(ids);
}

void WebSocialPlatform::SendText(const std::string& text) {
  if (Ready("text")) bridge_->CallPage1(text);
}

void WebSocialPlatform::SendValues(const std::string& first, const std::string& second,
                                   const std::string& third) {
  if (Ready("values")) bridge_->CallPage3(first, second, third);
}

void SocialPlatform::Select(int kind, WebPageBridge::Handlers handlers,
                            std::function<void(bool ready)> ready) {
  if (kind != kWeb) return;
  SharedSocialPlatformState().platform =
      std::make_unique<WebSocialPlatform>(InitBridge(std::move(handlers), std::move(ready)));
}

engine::Ref<WebPageBridge> SocialPlatform::InitBridge(WebPageBridge::Handlers handlers,
                                                      std::function<void(bool ready)> ready) {
  SharedSocialPlatformState().bridge = WebPageBridge::Init(std::move(handlers), std::move(ready));
  return SharedSocialPlatformState().bridge;
}

WebSocialPlatform* SocialPlatform::Current() {
  return SharedSocialPlatformState().platform.get();
}

void SocialPlatform::ResetForTests() {
  SharedSocialPlatformState() = SocialPlatformState();
}

}  // namespace riposte
