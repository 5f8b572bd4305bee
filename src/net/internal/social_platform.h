#pragma once
// The social platform the game runs on, behind one facade. Only the web page's platform exists
// (WebSocialPlatform over WebPageBridge); no game code selects it yet, so nothing is selected
// in a normal run and the current user stays none. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/social_user.h"
#include "net/web_page_bridge.h"

namespace riposte {

// The web page's platform: every operation asks the bridge whether the page is ready and
// otherwise only logs an error.
class WebSocialPlatform {
 public:
  explicit WebSocialPlatform(engine::Ref<WebPageBridge> bridge) : bridge_(std::move(bridge)) {}

  bool IsReady() const { return bridge_ && bridge_->IsReady(); }
  void Query();
  void SendFlag(bool flag);
  void SendUserIds(const std::vector<std::string>& ids);
  void SendText(const std::string& text);
  void SendValues(const std::string& first, const std::string& second, const std::string& third);
  const engine::Ref<WebPageBridge>& bridge() const { return bridge_; }

 private:
  bool Ready(const char* operation) const;
  engine::Ref<WebPageBridge> bridge_;
};

class SocialPlatform {
 public:
  static constexpr int kWeb = 1;

  // Kind 1 makes the web platform over a bridge made with the handlers, told through `ready`
  // whether the page is ready (none: nobody is told); other kinds change nothing.
  static void Select(int kind, WebPageBridge::Handlers handlers = {},
                     std::function<void(bool ready)> ready = {});
  // Makes the bridge with the handlers and the ready callback, and keeps it.
  static engine::Ref<WebPageBridge> InitBridge(WebPageBridge::Handlers handlers,
                                               std::function<void(bool ready)> ready = {});
  static const std::optional<SocialUser>& CurrentUser() { return WebPageBridge::CurrentUser(); }
  // The selected platform, or null.
  static WebSocialPlatform* Current();

  static void ResetForTests();
};

}  // namespace riposte
