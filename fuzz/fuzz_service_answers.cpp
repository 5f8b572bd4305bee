// Answers of the game's web service and of the social network page: the status reply, the
// table rows of a query answer, the user list text, and the page's messages to the bridge (user
// record, user list, flag, resolution). The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/json/json.h"
#include "foundation/json/json_message.h"
#include "net/social_user.h"
#include "net/web_page_bridge.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"

using namespace riposte;

namespace riposte::testing {
// The web service's query answers, read by the service's own reader (tests/net/fuzz/).
void FuzzQueryAnswer(std::string_view text);
}  // namespace riposte::testing

namespace {

// The page's messages: a refused one throws out of its handler and changes nothing.
void FuzzBridgeMessage(int kind, const std::string& text) {
  static engine::Ref<WebPageBridge> bridge = [] {
    WebPageBridge::Handlers handlers;
    handlers.user = [](const SocialUser& u) {
      if (!u.id()) __builtin_trap();
    };
    handlers.firstList = [](const std::map<std::string, SocialUser>& users) {
      for (const auto& [id, user] : users)
        if (user.id() != id) __builtin_trap();
    };
    handlers.flag = [](bool) {};
    auto b = WebPageBridge::Init(std::move(handlers), nullptr);
    b->OnFirstAnswer("ok|42");
    return b;
  }();
  const auto user_before = WebPageBridge::CurrentUser();
  const size_t resolutions_before = engine::Screen::resolutionRequests().size();
  try {
    switch (kind) {
      case 0:
        bridge->OnUserRecord(text);
        break;
      case 1:
        bridge->OnUserList(text);
        break;
      case 2:
        bridge->OnFlagMessage(text);
        break;
      default:
        bridge->OnResolutionMessage(text);
    }
  } catch (const std::exception&) {
    if (WebPageBridge::CurrentUser() != user_before) __builtin_trap();
    if (engine::Screen::resolutionRequests().size() != resolutions_before) __builtin_trap();
  }
  if (engine::Screen::resolutionRequests().size() > 1000) engine::Screen::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 7) {
    case 0:
      try {
        ServiceReply::Parse(text);
      } catch (const std::invalid_argument&) {
      }
      break;
    case 1:
      riposte::testing::FuzzQueryAnswer(text);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      FuzzBridgeMessage(data[0] % 7 - 3, std::string(text));
      break;
    default:
      try {
        for (const auto& [id, user] : SocialUser::ParseList(text)) {
          if (user.id() != id) __builtin_trap();
        }
      } catch (const std::invalid_argument&) {
        // A record of fewer than three pieces is refused whole, as the page's callers expect.
      }
  }
  return 0;
}
