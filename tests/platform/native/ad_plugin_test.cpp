/*
 * Checks the text messages that an ad service sends and how the ad and offer wall front ends
 * behave without a device. A message is parsed into an event or refused with a fixed reason, and
 * an accepted one must survive being written and parsed again. The ad plugin feeds delivered
 * messages through the same kind of check before its listeners hear of them. Listeners are added
 * before any request, because the answers come during the call.
 */
#include "platform/native/ad_plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/mediation_message.h"
#include "platform/native/offerwall_kit.h"

namespace native {
namespace {

using Kind = MediationEvent::Kind;

// What the native side may send, and what is refused with which reason.
TEST(MediationMessageTest, NativeMessagesAreReadOrRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* error;  // empty: read
    Kind kind;
  };
  // The ad itself has a valid format, so the nesting is the one thing to refuse.
  const std::string deep = R"({"event":"ad_available","ad":{"format":1,"x":[[[[1]]]]}})";
  // One byte over the limit for a single text, while the whole message still fits the limit for
  // messages.
  const std::string longText = R"({"event":"error","text":")" + std::string(MediationMessage::kMaxTextBytes + 1, 'e') + "\"}";
  // The text alone fills the message limit and the JSON around it goes over. It breaks the text
  // limit too, so the expected reason shows that the total size is checked first.
  const std::string huge = R"({"event":"error","text":")" + std::string(MediationMessage::kMaxBytes, 'e') + "\"}";
  // In the refused rows the kind is a filler that is not compared. A format must be a whole
  // number: 1.5 and -1 are out of range, while the string "1" counts as no format.
  const Case cases[] = {
      {R"({"event":"ad_available","ad":{"format":1,"id":"v1"}})", "", Kind::AdAvailable},
      {R"({"event":"ad_available","ad":{"format":2}})", "", Kind::AdAvailable},
      {R"({"event":"ad_not_available","format":2})", "", Kind::AdNotAvailable},
      {R"({"event":"request_failed","error":"timeout"})", "", Kind::RequestFailed},
      {R"({"event":"request_failed"})", "", Kind::RequestFailed},
      {R"({"event":"ad_started","ad":{"format":1,"id":"v1"}})", "", Kind::AdStarted},
      {R"({"event":"ad_finished","result":{"format":1,"status":"closed","message":"m"}})", "", Kind::AdFinished},
      {R"({"event":"error","text":"bad key"})", "", Kind::ErrorText},
      {R"({"event":"ad_available","ad":{"format":1.5}})", "the ad format is out of range", Kind::ErrorText},
      {R"({"event":"ad_not_available","format":-1})", "the ad format is out of range", Kind::ErrorText},
      {R"({"event":"ad_not_available","format":"1"})", "no ad format", Kind::ErrorText},
      {R"({"event":"ad_started"})", "no ad", Kind::ErrorText},
      {R"({"event":"ad_finished","result":{"format":1,"status":"won"}})", "an unknown ad status", Kind::ErrorText},
      {R"({"event":"ad_finished","result":{"format":1}})", "a text is missing", Kind::ErrorText},
      {R"({"event":"error","text":7})", "a text is not a string", Kind::ErrorText},
      {R"({"event":"dance"})", "an unknown event", Kind::ErrorText},
      {R"({"call":"request"})", "a text is missing", Kind::ErrorText},
      {R"([1,2])", "the message is not a JSON object", Kind::ErrorText},
      {R"({"event":)", "the message is not a JSON object", Kind::ErrorText},
      {deep, "the message is nested too deep", Kind::ErrorText},
      {longText, "a text is too long", Kind::ErrorText},
      {huge, "the message is too large", Kind::ErrorText},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto event = MediationMessage::Parse(c.text, &error);
    // The printed text is cut to 80 characters because the oversized rows would flood a failure
    // report.
    EXPECT_EQ(error, c.error) << c.text.substr(0, 80);
    // An event must be returned exactly when no reason is expected, so a refusal can't also hand
    // out a half-read event.
    EXPECT_EQ(event.has_value(), *c.error == '\0') << c.text.substr(0, 80);
    if (event) {
      EXPECT_EQ(event->kind, c.kind) << c.text;
      // What we write reads back the same.
      const auto again = MediationMessage::Parse(MediationMessage::Write(*event));
      ASSERT_TRUE(again) << c.text;
      // The two written texts are compared, which covers each field that is written without
      // needing an equality operator on events.
      EXPECT_EQ(MediationMessage::Write(*again), MediationMessage::Write(*event));
    }
  }
}

// Headless there is never an ad: a request is answered "not available" for its format before
// it returns; a refused message raises nothing.
TEST(AdPluginTest, TheHeadlessSideAnswersEveryRequestWithNoAd) {
  std::vector<int> none;
  int available = 0;
  AdPlugin::AdNotAvailable().Add(engine::Delegate<void(int)>([&none](int format) { none.push_back(format); }));
  AdPlugin::AdAvailable().Add(engine::Delegate<void(const MediationAd&)>([&available](const MediationAd&) { ++available; }));
  AdPlugin::Start("app", "user", "token");
  AdPlugin::RequestRewardedVideo();
  AdPlugin::RequestInterstitial();
  // Showing an ad that was never available adds no further answer, so the list below holds just
  // the two requests: 1 for the rewarded video and 2 for the interstitial.
  AdPlugin::ShowAd({1, "v"});
  EXPECT_EQ(none, (std::vector<int>{1, 2}));
  // This message lacks its ad and is refused, so the count of 1 below comes from the next delivery
  // alone.
  EXPECT_FALSE(AdPlugin::Deliver(R"({"event":"ad_available"})"));
  EXPECT_TRUE(AdPlugin::Deliver(R"({"event":"ad_available","ad":{"format":1}})"));
  EXPECT_EQ(available, 1);
  EXPECT_TRUE(AdPlugin::IsStarted());
}

TEST(OfferwallKitTest, TheHeadlessKitNeverConnects) {
  OfferwallKit& kit = OfferwallKit::Current();
  int connected = 0;
  OfferwallKit::ConnectSuccess().Add(engine::Delegate<void()>([&connected] { ++connected; }));
  kit.Connect("key");
  // A placement can be made without a connection, and it keeps its name. Asking for its content
  // then leaves it neither available nor ready.
  const auto placement = kit.CreatePlacement("wall");
  kit.RequestContent(*placement);
  EXPECT_FALSE(kit.IsConnected());
  EXPECT_FALSE(kit.IsContentAvailable(*placement));
  EXPECT_FALSE(kit.IsContentReady(*placement));
  EXPECT_EQ(placement->Name(), "wall");
  EXPECT_EQ(connected, 0);
}

}  // namespace
}  // namespace native
