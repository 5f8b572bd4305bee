#include "services/ad_plugin_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/native/ad_plugin.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

class AdPluginProviderTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    native::AdPlugin::ResetForTests();
  }
  void TearDown() override {
    native::AdPlugin::ResetForTests();
    ShopProfileTest::TearDown();
  }
  void Listen(OfferwallService& service) {
    auto add = [this](engine::Event<int>& event, std::string name) {
      event.Add(engine::Delegate<void(int)>([this, name](int type) { raised.push_back(name + " " + std::to_string(type)); }));
    };
    add(service.ContentShown, "shown");
    add(service.ShowFailed, "show failed");
    add(service.ContentDismissed, "dismissed");
    add(service.ContentReady, "ready");
    add(service.RequestFailed, "request failed");
  }
  std::vector<std::string> raised;
};

TEST_F(AdPluginProviderTest, HeadlessThereIsNoAdAndTheInputIsReleased) {
  AdPluginProvider provider;
  OfferwallService& service = OfferwallService::Create(provider.Placements());
  Listen(service);
  service.Show(AdPluginProvider::kInterstitialType, true);
  EXPECT_EQ(native::AdPlugin::Calls(), std::vector<std::string>{"request 0"});
  EXPECT_EQ(raised, std::vector<std::string>{"request failed 10"});
  EXPECT_FALSE(ScreenManager::Instance().BlockerShown());
}

TEST_F(AdPluginProviderTest, TheCallbacksReachThePlacementTheyConcernUntilTheProviderGoes) {
  auto provider = std::make_unique<AdPluginProvider>();
  OfferwallService& service = OfferwallService::Create(provider->Placements());
  Listen(service);
  native::AdPlugin::SetAnswersRequests(false);
  service.Show(AdPluginProvider::kRewardedType, true);
  native::AdPlugin::SetAvailable(native::AdPlugin::kRewarded, true);
  native::AdPlugin::AdAvailable().Invoke();
  native::AdPlugin::AdStarted().Invoke();
  native::AdPlugin::AdFinished().Invoke(native::AdPlugin::kCompleted);
  EXPECT_EQ(native::AdPlugin::Calls(), (std::vector<std::string>{"request 1", "show 1", "request 1"}))
      << "a dismissed ad asks for the next";
  EXPECT_EQ(raised, (std::vector<std::string>{"ready 11", "shown 11", "dismissed 11"}));
  native::AdPlugin::RequestFailed().Invoke("network");
  EXPECT_EQ(raised.back(), "request failed 11") << "the last request's placement";

  provider.reset();
  raised.clear();
  native::AdPlugin::AdAvailable().Invoke();
  native::AdPlugin::AdNotAvailable().Invoke(native::AdPlugin::kRewarded);
  EXPECT_TRUE(raised.empty()) << "unsubscribed with the provider";
}

TEST_F(AdPluginProviderTest, AFinishedVideoPaysItsPlacementsRewardOnceAndOtherAdsPayNothing) {
  AdPluginProvider provider;
  OfferwallService& service = OfferwallService::Create(provider.Placements());
  native::AdPlugin::SetAnswersRequests(false);
  native::AdPlugin::SetAvailable(native::AdPlugin::kRewarded, true);
  native::AdPlugin::SetAvailable(native::AdPlugin::kInterstitial, true);
  profile_->SetEnergy(0);
  struct Case {
    int type;
    int result;
    int64_t gems;  // gained
    int32_t energy;
  };
  const std::vector<Case> cases = {
      {OfferwallService::kGemVideo, native::AdPlugin::kCompleted, 1, 0},
      {OfferwallService::kGemVideo, native::AdPlugin::kSkipped, 1, 0},  // a closed video pays too
      {OfferwallService::kTicketVideo, native::AdPlugin::kCompleted, 0, 1},
      {AdPluginProvider::kRewardedType, native::AdPlugin::kCompleted, 0, 0},
      {AdPluginProvider::kInterstitialType, native::AdPlugin::kCompleted, 0, 0},
  };
  for (const Case& c : cases) {
    const int64_t gems = profile_->GetGems();
    const int32_t energy = profile_->GetEnergy();
    service.Show(c.type, true);
    native::AdPlugin::AdStarted().Invoke();
    native::AdPlugin::AdFinished().Invoke(c.result);
    native::AdPlugin::AdFinished().Invoke(c.result);  // a second finish finds nothing shown
    EXPECT_EQ(profile_->GetGems() - gems, c.gems) << c.type;
    EXPECT_EQ(profile_->GetEnergy() - energy, c.energy) << c.type;
    EXPECT_FALSE(ScreenManager::Instance().BlockerShown()) << c.type;
  }
  EXPECT_TRUE(services_->messages.empty()) << "only the limited video's reward says so";
  service.Show(OfferwallService::kLimitedVideo, true);
  native::AdPlugin::AdStarted().Invoke();
  native::AdPlugin::AdFinished().Invoke(native::AdPlugin::kCompleted);
  EXPECT_EQ(services_->messages.size(), 1u);
}

}  // namespace
}  // namespace riposte
