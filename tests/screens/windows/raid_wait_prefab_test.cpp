// Window 23 through its opener: it joins the matcher for the record's raid, shows the waiting
// title at a window title's size, its short text and the first waiting loop, and its one cancel
// button leaves the matcher once as it closes (the back key the same); and the window as a
// player sees it.
#include "screens/windows/raid_wait_prefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/job_runner.h"
#include "online/online_hosts.h"
#include "online/raids/raid_matcher_window.h"
#include "platform/engine/application.h"
#include "tests/support/golden_picture.h"
#include "tests/support/online_features_fake.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

class RaidWaitPrefabTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    RaidWaitPrefab::Register();
    online = std::make_shared<testing::OnlineFeaturesFake>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.features = online; });
    JobRunner::Instance();
  }
  void TearDown() override {
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
    WindowHostTest::TearDown();
  }
  engine::Ref<RaidMatcherWindow> Open(int raid) {
    return engine::RefCast<RaidMatcherWindow>(WindowHelpers::ShowRaidWindow23(raid));
  }
  std::shared_ptr<testing::OnlineFeaturesFake> online;
};

TEST_F(RaidWaitPrefabTest, ItJoinsTheRaidShowsItsBodyAndItsCancelLeavesOnce) {
  auto window = Open(3);
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_EQ(online->calls, (std::vector<std::string>{"join 3", "shown"}));
  EXPECT_EQ(window->titleLabel->GetText(), "Looking for a raid team...");
  EXPECT_EQ(window->titleLabel->GetBaseFontSize(), RaidMatcherWindow::kTitleFontSize);
  EXPECT_EQ(window->bodyLabel->GetText(), "Waiting for fighters to join the raid. Cancel to leave the queue.");
  ASSERT_TRUE(window->animator);
  EXPECT_TRUE(window->animator->gameObject()->activeSelf());
  EXPECT_EQ(window->animationName, RaidMatcherWindow::kFirstAnimation);
  EXPECT_GT(window->animator->GetFrameCount(), 1);
  EXPECT_FALSE(window->get_FirstButton()->gameObject()->activeSelf());
  ASSERT_TRUE(window->get_SecondButton()->gameObject()->activeSelf());
  window->get_SecondButton()->Click();
  EXPECT_TRUE(window->get_IsClosed());
  Frames(1);
  EXPECT_EQ(online->calls, (std::vector<std::string>{"join 3", "shown", "leave"}));

  // The back key is the player's cancel too; the time-out afterwards finds the window closed.
  online->calls.clear();
  online->timeoutMs = 1000;
  auto second = Open(5);
  ASSERT_TRUE(second);
  Frames(2);
  WindowStack::Instance().Back();
  EXPECT_TRUE(second->get_IsClosed());
  Frames(90);
  EXPECT_EQ(online->calls, (std::vector<std::string>{"join 5", "shown", "leave"}));
}

TEST_F(RaidWaitPrefabTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  ASSERT_TRUE(Open(3));
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_23.png");
}

}  // namespace
}  // namespace riposte
