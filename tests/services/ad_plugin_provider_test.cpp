#include "services/ad_plugin_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/engine/debug.h"
#include "services/ad_settings.h"
#include "services/mediation_placements.h"
#include "services/offerwall_service.h"
#include "tests/support/ad_kits_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

using Side = testing::RecordingMediationSide;
constexpr int kVideo = native::kRewardedVideoFormat;
constexpr int kInterstitial = native::kInterstitialFormat;

// Every callback of a placement as "<callback> <key>".
class Heard {
 public:
  explicit Heard(IAdPlacement& p, std::string name = "") {
    auto add = [&](engine::Event<int>& event, std::string what) {
      event.Add(engine::Delegate<void(int)>([this, what](int key) { lines.push_back(what + " " + std::to_string(key)); }));
    };
    add(p.Opened, name + "opened");
    add(p.ShowFailed, name + "show failed");
    add(p.Closed, name + "closed");
    add(p.Loaded, name + "loaded");
    add(p.LoadFailed, name + "load failed");
  }
  std::vector<std::string> lines;
};

class AdPluginProviderTest : public testing::ShopProfileTest {
 protected:
  std::shared_ptr<Side> side_ = Side::Install();
};

// A second request before the answer is not sent: the answer comes with the first key. A
// request error carries no format and reaches both placements that asked, each with its own key;
// an ad of the other format is left to the other placement.
TEST_F(AdPluginProviderTest, RequestsAnswerWithTheirOwnKeyAndFormat) {
  MediationVideoPlacement video;
  MediationInterstitialPlacement interstitial;
  Heard heard(video, "video ");
  Heard other(interstitial, "interstitial ");
  video.Request(7);
  video.Request(8);
  EXPECT_EQ(side_->Calls("request").size(), 1u);
  EXPECT_TRUE(video.IsRequesting());
  interstitial.Request(10);
  EXPECT_TRUE(Side::Failed("timeout"));
  EXPECT_EQ(heard.lines, std::vector<std::string>{"video load failed 7"});
  EXPECT_EQ(other.lines, std::vector<std::string>{"interstitial load failed 10"});
  EXPECT_FALSE(video.IsRequesting());

  heard.lines.clear();
  other.lines.clear();
  video.Request(8);
  interstitial.Request(11);
  Side::Available(kInterstitial, "i1");
  EXPECT_FALSE(video.IsReady()) << "format 2 is not the video's";
  EXPECT_TRUE(interstitial.IsReady());
  Side::NotAvailable(kVideo);
  EXPECT_EQ(heard.lines, std::vector<std::string>{"video load failed 8"});
  EXPECT_EQ(other.lines, std::vector<std::string>{"interstitial loaded 11"});
  EXPECT_EQ(side_->Calls("request"),
            (std::vector<std::string>{R"({"call":"request","format":1})", R"({"call":"request","format":2})",
                                      R"({"call":"request","format":1})", R"({"call":"request","format":2})"}));

  // An error reaches only a placement whose request is on its way.
  heard.lines.clear();
  other.lines.clear();
  video.Request(9);
  Side::Failed("no fill");
  EXPECT_EQ(heard.lines, std::vector<std::string>{"video load failed 9"});
  EXPECT_TRUE(other.lines.empty());
}

// A held ad is shown once: it is dropped when handed over, so a show after the start fails at
// once; only the end of the ad it showed closes the placement.
TEST_F(AdPluginProviderTest, AnAdIsShownOnceAndClosesOnce) {
  MediationVideoPlacement video;
  Heard heard(video);
  video.Request(7);
  Side::Available(kVideo, "v1");
  ASSERT_TRUE(video.IsReady());
  video.Show(8);
  EXPECT_EQ(side_->Calls("show"), std::vector<std::string>{R"({"call":"show","format":1,"id":"v1"})"});
  EXPECT_FALSE(video.IsReady());
  Side::Started(kInterstitial);
  Side::Started(kVideo, "v1");
  video.Show(8);
  Side::Finished(kInterstitial);
  Side::Finished(kVideo, native::MediationStatus::Closed);
  Side::Finished(kVideo);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"loaded 7", "opened 8", "show failed 8", "closed 8"}));
}

// The start: the setting, the start with the application id, user id and token, the user data;
// the security token is never written to the log.
TEST_F(AdPluginProviderTest, TheStartSendsItsMessagesInOrderAndLogsNoToken) {
  engine::LogCapture logged;
  MediationVideoPlacement::StartSdk("app-1", "secret-token", "riposte_u1");
  EXPECT_EQ(side_->messages,
            (std::vector<std::string>{
                R"({"call":"setting","name":"server_side_rewards","value":true})",
                R"({"app_id":"app-1","call":"start","security_token":"secret-token","user_id":"riposte_u1"})",
                R"({"call":"user_data","key":"consent_given","value":true})"}));
  EXPECT_TRUE(native::AdPlugin::IsStarted());
  EXPECT_EQ(MediationVideoPlacement::Started().token, "secret-token");
  EXPECT_FALSE(logged.Contains("secret-token"));
}

// The provider under the service: started with the settings and the player's id; a watched
// video of key 8 gives its gem once, with the blocker up until it closes and a new request
// after it.
TEST_F(AdPluginProviderTest, ARewardedVideoGrantsItsGemOnce) {
  AdSettings settings;
  settings.userIdPrefix = "riposte_";
  settings.mediationAppId = "app-1";
  settings.mediationToken = "token-1";
  AdSettings::SetForTests(settings);
  GameData::Instance().SetUserId("u1");
  OfferwallService& service = OfferwallService::get_Instance();
  EXPECT_EQ(MediationVideoPlacement::Started().userId, "riposte_u1");
  EXPECT_EQ(MediationVideoPlacement::Started().appId, "app-1");
  const int64_t gems = profile_->GetGems();
  service.ShowPlacement(OfferwallService::kGemVideo, true);
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  Side::Available(kVideo, "v1");
  EXPECT_EQ(side_->Calls("show").size(), 1u) << "shown as soon as it loaded";
  Side::Started(kVideo, "v1");
  EXPECT_TRUE(ScreenManager::Instance().BlockerShown());
  Side::Finished(kVideo, native::MediationStatus::Closed);  // a skipped video pays too
  Side::Finished(kVideo);
  EXPECT_EQ(profile_->GetGems(), gems + 1);
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
  EXPECT_EQ(side_->Calls("request").size(), 2u) << "the close asks for the next video";
}

}  // namespace
}  // namespace riposte
