// The raid matcher's waiting window: its aliases every six seconds, its two animation loops,
// the time-out's report and leave, and the player's close, over a recording online host.
#include "online/raid_wait_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/job_runner.h"
#include "online/online_hosts.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/online_features_fake.h"
#include "ui/images/sprite_cache.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Drives the waiting window frame by frame, 60 frames to a second, against a fake matcher that
// records the calls it gets. Sprite sheets come from a stub that answers for the window's two
// animation paths with the same four frames and can be told to lose the second. Make builds the
// window with its label, animator and first alias, Show starts it, and from there either the
// time-out or the player's close ends it. Both ways must tell the matcher to leave exactly once.
class RaidWaitWindowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture_ = engine::Object::New<engine::Texture2D>("sheet", 64, 64);
    for (int i = 0; i < 4; ++i) frames_.push_back(engine::Sprite::Create(texture_, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}));
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.spriteSheets =
          [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
        // second_ is read at each request and not when the stub is installed, so a test can take
        // the second sheet away later. An empty optional stands for a missing sheet.
        if (path == RaidWaitWindow::kFirstAnimation ||
            (path == RaidWaitWindow::kSecondAnimation && second_)) {
          return frames_;
        }
        return std::nullopt;
      };
      hosts.sprites = nullptr;
    });
    online_ = std::make_shared<testing::OnlineFeaturesFake>();
    OnlineHosts::Modify([this](OnlineHosts& hosts) { hosts.features = online_; });
    JobRunner::Instance();
  }
  void TearDown() override {
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.features = nullptr; });
    EngineTest::TearDown();
  }
  engine::Ref<RaidWaitWindow> Make() {
    auto root = engine::GameObject::CreateWith<engine::RectTransform>("RaidWait");
    // Switched off before the component is added, so that the label, the animator and the alias
    // are in place by the time Show runs.
    root->SetActive(false);
    auto window = root->AddComponent<RaidWaitWindow>();
    window->label = engine::GameObject::CreateWith<engine::RectTransform>("Label", root->transform())
                        ->AddComponent<LabelAlias>();
    window->animator = engine::GameObject::CreateWith<engine::RectTransform>("Animation", root->transform())
                           ->AddComponent<FrameAnimator>();
    window->aliases = {"raid_wait_first"};
    return window;
  }
  bool second_ = true;
  engine::Ref<engine::Texture2D> texture_;
  std::vector<engine::Ref<engine::Sprite>> frames_;
  std::shared_ptr<testing::OnlineFeaturesFake> online_;
};

TEST_F(RaidWaitWindowTest, TheLabelCyclesItsAliasesAndTheTimeOutReportsLeavesAndCloses) {
  online_->timeoutMs = 13000;
  auto window = Make();
  window->Show();
  EXPECT_EQ(window->label->get_Alias(), "raid_wait_first");
  // Show adds the waiting alias behind the one Make gave, which makes a cycle of two.
  EXPECT_EQ(window->aliases.back(), RaidWaitWindow::kWaitingAlias);
  EXPECT_EQ(window->animationName, RaidWaitWindow::kFirstAnimation);
  EXPECT_FLOAT_EQ(window->animator->GetFrameDuration(), 0.08f);
  EXPECT_TRUE(window->animator->IsPlaying());
  EXPECT_EQ(online_->calls, std::vector<std::string>{"shown"});

  // 365 frames are just over 6 s, enough for the second alias. Another 360 bring the clock to
  // about 12.1 s: the first alias is back and the 13 s time-out has not come yet.
  Frames(6 * 60 + 5);
  EXPECT_EQ(window->label->get_Alias(), RaidWaitWindow::kWaitingAlias);
  Frames(6 * 60);
  EXPECT_EQ(window->label->get_Alias(), "raid_wait_first");
  EXPECT_FALSE(window->get_IsClosed());
  engine::LogCapture log;
  // 795 frames in all, or 13.25 s, are past the time-out.
  Frames(60 + 10);
  // Closed and gone.
  EXPECT_FALSE(window);
  // The order matters: the error and the failure are reported before the matcher is left.
  EXPECT_EQ(online_->calls, (std::vector<std::string>{"shown", "error 10690", "failed", "leave"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "timed out"));
  // Nothing more comes once it is closed.
  Frames(14 * 60);
  // The 14 s just run are longer than the whole time-out, so a timer that survived the close would
  // have added a fifth call.
  EXPECT_EQ(online_->calls.size(), 4u);
}

TEST_F(RaidWaitWindowTest, TheTwoLoopsAlternateAndAMissingOneIsNamed) {
  auto window = Make();
  window->Show();
  window->SwitchAnimation();
  EXPECT_EQ(window->animationName, RaidWaitWindow::kSecondAnimation);
  EXPECT_FLOAT_EQ(window->frameTime, 0.04f);
  window->SwitchAnimation();
  EXPECT_EQ(window->animationName, RaidWaitWindow::kFirstAnimation);
  second_ = false;
  // The second sheet was loaded by the first switch above. Without emptying the cache it could
  // still be served from there and the loss would go unnoticed.
  ui::SpriteCache::ResetForTests();
  UiHosts::Modify([&](UiHosts& hosts) {
    hosts.spriteSheets =
        [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
      if (path == RaidWaitWindow::kFirstAnimation) return frames_;
      return std::nullopt;
    };
    hosts.sprites = nullptr;
  });
  // The switch must throw, and the message must carry the path of the missing sheet.
  try {
    window->SwitchAnimation();
    ADD_FAILURE() << "no error for the missing loop";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(RaidWaitWindow::kSecondAnimation), std::string::npos);
  }
  // Hiding must still work after the failed switch: it stops the animator and turns its object
  // off.
  window->HideAnimation();
  EXPECT_FALSE(window->animator->gameObject()->activeSelf());
  EXPECT_FALSE(window->animator->IsPlaying());
}

TEST_F(RaidWaitWindowTest, ThePlayersCloseLeavesTheMatcherOnce) {
  auto window = Make();
  window->Show();
  window->CloseByUser();
  ASSERT_TRUE(window->get_IsClosed());
  // No frame has passed since the first close, so the window object still exists and can take a
  // second call, which must not leave the matcher again.
  window->CloseByUser();
  EXPECT_EQ(online_->calls, (std::vector<std::string>{"shown", "leave"}));
  Frames(40 * 60);
  EXPECT_EQ(online_->calls.size(), 2u);
}

}  // namespace
}  // namespace riposte
