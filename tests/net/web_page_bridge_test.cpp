/*
 * Exercises the page bridge, the web social platform built on it and the picture cache. Page
 * messages go in through the game object's SendMessage, and calls to the page are read back from
 * Application::externalCalls(). Bridge() creates the bridge through Init, which also makes it the
 * shared instance, and ready_ collects what its ready callback reports. Picture tests queue
 * requests and then pump frames until the loopback server's answers have been handled.
 */
#include "net/web_page_bridge.h"

#include <gtest/gtest.h>

#include "foundation/diagnostic_switches.h"
#include "tests/net/net_fixture.h"
#include "net/internal/picture_cache.h"
#include "net/internal/social_platform.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"

namespace riposte::testing {
namespace {

using engine::GameObject;

class PageBridgeTest : public NetTest {
 protected:
  void TearDown() override {
    // The switch is process-wide and the resolution test turns it on, so it is turned off here
    // before other tests count log lines.
    DiagnosticSwitches::SetDeveloperLog(false);
    NetTest::TearDown();
  }
  // The ready callback captures the fixture and appends each outcome to ready_, so a test can tell
  // no answer from a negative one.
  engine::Ref<WebPageBridge> Bridge(WebPageBridge::Handlers handlers = {}) {
    return WebPageBridge::Init(std::move(handlers), [this](bool ok) { ready_.push_back(ok); });
  }
  // Goes through the engine's message dispatch, not a direct call, so an exception in a message
  // method ends up in the log and does not leave this function.
  static void Send(const engine::Ref<WebPageBridge>& bridge, const char* message,
                   const std::string& text = {}) {
    bridge->gameObject()->SendMessage(message, text);
  }
  std::vector<bool> ready_;
};

// The first two numbers are width and height; a sign, spaces around them and a third field are
// tolerated. A missing field, a word, or 99999999999, which is too large for a 32-bit int, leaves
// the screen alone.
TEST_F(PageBridgeTest, TheResolutionMessageSetsAWindowedSizeOrChangesNothing) {
  DiagnosticSwitches::SetDeveloperLog(true);
  const struct {
    const char* text;
    bool applied;
  } cases[] = {{"800|600", true}, {"800|600|9", true}, {" +800 | 600 ", true}, {"800", false},
               {"800|six", false}, {"", false}, {"99999999999|600", false}};
  auto bridge = Bridge();
  for (const auto& c : cases) {
    // Requests pile up in Screen, so they are cleared for each case. The log is not, hence the
    // count taken before sending.
    engine::Screen::ResetForTests();
    const size_t infos = log().Count(engine::LogType::Log);
    Send(bridge, WebPageBridge::kResolutionMessage, c.text);
    const auto requests = engine::Screen::resolutionRequests();
    ASSERT_EQ(requests.size(), c.applied ? 1u : 0u) << c.text;
    EXPECT_EQ(log().Count(engine::LogType::Log), infos + (c.applied ? 1 : 0)) << c.text;
    // A refused text made no request, so there is nothing to inspect.
    if (!c.applied) continue;
    EXPECT_EQ(requests[0].width, 800);
    EXPECT_EQ(requests[0].height, 600);
    EXPECT_FALSE(requests[0].fullscreen);
    EXPECT_EQ(requests[0].preferred_refresh_rate, 0);
  }
  EXPECT_EQ(log().Count(engine::LogType::Exception), 4u);  // the refused ones, at the boundary
}

TEST_F(PageBridgeTest, MessagesReachTheirSlotsAndTheFlagIsExact) {
  std::vector<std::string> got;
  WebPageBridge::Handlers h;
  h.flag = [&](bool f) { got.push_back(f ? "flag true" : "flag false"); };
  h.switched = [&](bool on) { got.push_back(on ? "on" : "off"); };
  h.text = [&](const std::string& t) { got.push_back("text " + t); };
  h.secondText = [&](const std::string& t) { got.push_back("second " + t); };
  h.firstList = [&](const auto& users) { got.push_back("list " + std::to_string(users.size())); };
  auto bridge = Bridge(h);
  // Only the exact text counts as true. Other capitals or a trailing space give false, and the
  // handler still runs.
  for (const char* flag : {WebPageBridge::kTrueText, "True", "TRUE", "true "})
    Send(bridge, WebPageBridge::kFlagMessage, flag);
  Send(bridge, WebPageBridge::kSwitchOnMessage);
  Send(bridge, WebPageBridge::kSwitchOffMessage);
  // Plain text arrives whole, bar included; only the user list is taken apart.
  Send(bridge, WebPageBridge::kTextMessage, "a|b");
  Send(bridge, WebPageBridge::kSecondTextMessage, "");
  Send(bridge, WebPageBridge::kUserListMessage, "1|p|A^2|q|B");
  EXPECT_EQ(got, (std::vector<std::string>{"flag true", "flag false", "flag false", "flag false",
                                           "on", "off", "text a|b", "second ", "list 2"}));
  bridge->CallPage3("a", "b", "c");
  bridge->CallPage1("7");
  bridge->NotifyPage();
  bridge->QueryPage();
  const auto calls = engine::Application::externalCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].function, WebPageBridge::kCall3Function);
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(calls[1].arguments, std::vector<std::string>{"7"});
  // NotifyPage, the third call, passes no arguments.
  EXPECT_TRUE(calls[2].arguments.empty());
  EXPECT_EQ(calls[3].function, WebPageBridge::kQueryFunction);
}

TEST_F(PageBridgeTest, TheUserRecordBecomesCurrentOnlyForTheAnnouncedId) {
  std::vector<std::string> users;
  WebPageBridge::Handlers h;
  h.user = [&](const SocialUser& u) { users.push_back(*u.id()); };
  auto bridge = Bridge(h);
  // Stores 42 as the expected user id and reports ready with true.
  Send(bridge, WebPageBridge::kFirstAnswerMessage, "ok|42");
  EXPECT_TRUE(bridge->IsReady());
  EXPECT_EQ(bridge->expectedUserId(), "42");
  EXPECT_EQ(ready_, std::vector<bool>{true});
  // A record for another id still reaches the user handler but does not become the current user.
  Send(bridge, WebPageBridge::kUserRecordMessage, "7|http://pic/7.png|Someone Else");
  EXPECT_FALSE(WebPageBridge::CurrentUser());
  Send(bridge, WebPageBridge::kUserRecordMessage, "42|http://pic/42.png|Ann Lee");
  ASSERT_TRUE(WebPageBridge::CurrentUser());
  EXPECT_EQ(WebPageBridge::CurrentUser()->firstName(), "Ann");
  // A record that is no record changes nothing and reaches no handler.
  Send(bridge, WebPageBridge::kUserRecordMessage, "42|no name");
  EXPECT_EQ(users, (std::vector<std::string>{"7", "42"}));
  EXPECT_EQ(WebPageBridge::CurrentUser()->lastName(), "Lee");
}

// Init destroys the earlier bridge, so the first reference tests false and the object holds a
// single component.
TEST_F(PageBridgeTest, InitReplacesTheBridgeAndResetStaticsKeepsTheReadyCallback) {
  auto first = Bridge();
  auto second = Bridge();
  EXPECT_FALSE(first);
  EXPECT_EQ(WebPageBridge::Instance(), second);
  EXPECT_EQ(second->gameObject()->name(), WebPageBridge::kObjectName);
  EXPECT_EQ(second->gameObject()->GetComponents<WebPageBridge>().size(), 1u);
  WebPageBridge::SetCurrentUser(SocialUser::Parse("1|p|A"));
  WebPageBridge::ResetStatics();
  EXPECT_FALSE(WebPageBridge::Instance());
  EXPECT_FALSE(WebPageBridge::CurrentUser());
  // ResetStatics forgets the instance and the user, but the component lives on with its callback.
  // A "no" answer therefore still arrives, as false.
  Send(second, WebPageBridge::kFirstAnswerMessage, "no|1");
  EXPECT_EQ(ready_, std::vector<bool>{false});
}

// Calls made before the page has answered are dropped, not queued: each logs one error, and
// neither turns up among the four calls recorded after "ok|5".
TEST_F(PageBridgeTest, TheWebPlatformForwardsOnlyOnceThePageIsReady) {
  SocialPlatform::Select(2);
  EXPECT_EQ(SocialPlatform::Current(), nullptr);
  std::vector<bool> ready;
  SocialPlatform::Select(SocialPlatform::kWeb, {}, [&](bool ok) { ready.push_back(ok); });
  WebSocialPlatform* web = SocialPlatform::Current();
  ASSERT_NE(web, nullptr);
  web->SendFlag(true);
  web->SendUserIds({"1", "2"});
  EXPECT_TRUE(engine::Application::externalCalls().empty());
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  Send(web->bridge(), WebPageBridge::kFirstAnswerMessage, "ok|5");
  EXPECT_EQ(ready, std::vector<bool>{true});
  web->SendUserIds({"1", "2"});
  web->SendValues("a", "b", "c");
  web->SendText("t");
  web->Query();
  const auto calls = engine::Application::externalCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"1,2"});
  EXPECT_EQ(calls[1].function, WebPageBridge::kCall3Function);
  EXPECT_EQ(calls[2].function, WebPageBridge::kCall1Function);
  EXPECT_EQ(calls[3].function, WebPageBridge::kQueryFunction);
}

class PictureCacheTest : public PageBridgeTest {
 protected:
  // A user whose picture the loopback server serves (an 8 x 8 stand-in image).
  SocialUser User(const std::string& id) {
    // The path must be served before a request for it goes out. The id doubles as the first name.
    server_.Serve("/pic/" + id, "picture " + id, "image/png");
    return SocialUser(id, server_.Url("/pic/" + id), "", id);
  }
  // Notes an id only when a texture came with it, so answered_ lists delivered pictures in order,
  // repeats included.
  PictureCache::Callback Record() {
    return [this](const std::string& id, const engine::Ref<engine::Texture2D>& t) {
      if (t) answered_.push_back(id);
    };
  }
  // An empty waiting list is not enough, because the cache may still be busy with a download.
  bool Idle() {
    auto cache = PictureCache::EnsureInstance();
    return PictureCache::PendingIds().empty() && !cache->busy();
  }
  std::vector<std::string> answered_;
};

// Three requests are queued before any frame runs. The newest, "c", is answered first while "a"
// and "b" wait in request order; then "b" and "a" follow.
TEST_F(PictureCacheTest, OnePicturePerStepNewestFirstThenFromTheCacheAtOnce) {
  PictureCache::Request(User("a"), Record());
  PictureCache::Request(User("b"), Record());
  PictureCache::Request(User("c"), Record());
  ASSERT_TRUE(PumpUntil([&] { return answered_.size() == 1; }));
  EXPECT_EQ(answered_, std::vector<std::string>{"c"});
  EXPECT_EQ(PictureCache::PendingIds(), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(answered_, (std::vector<std::string>{"c", "b", "a"}));
  PictureCache::Request(User("b"), Record());  // cached: during the request
  // No frame has run since the request, so the callback was called inside it. The server still
  // counts three downloads for four answers.
  EXPECT_EQ(answered_.back(), "b");
  EXPECT_EQ(answered_.size(), 4u);
  EXPECT_EQ(server_.ServedPaths().size(), 3u);
}

// The second request for a waiting id adds its callback to the first, and one download answers
// both.
TEST_F(PictureCacheTest, TwoRequestsForAWaitingIdBothHearIt) {
  PictureCache::Request(User("a"), Record());
  PictureCache::Request(User("a"), Record());
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(answered_, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(server_.ServedPaths().size(), 1u);
}

// The file exists, so a missing picture cannot be blamed on a missing file, and the upper-case
// scheme shows that the check ignores case. Each address is worked off before the next is
// requested.
TEST_F(PictureCacheTest, AFailedOrLocalAddressRunsNoCallbackAndMayBeAskedAgain) {
  const std::string secret = Path("secret.png");
  std::ofstream(secret) << "local";
  const SocialUser missing("m", server_.Url("/status/404"), "", "m");
  const SocialUser local("f", "file://" + secret, "", "f");
  const SocialUser sneaky("g", "FILE://" + secret, "", "g");
  for (const SocialUser& u : {missing, local, sneaky}) {
    PictureCache::Request(u, Record());
    ASSERT_TRUE(PumpUntil([&] { return Idle(); })) << *u.id();
    EXPECT_FALSE(PictureCache::Picture(*u.id())) << *u.id();
  }
  EXPECT_TRUE(answered_.empty());
  PictureCache::Request(missing, Record());
  // A failed id is queued again like a new one; the failure is not remembered.
  EXPECT_EQ(PictureCache::PendingIds(), std::vector<std::string>{"m"});
}

}  // namespace
}  // namespace riposte::testing
