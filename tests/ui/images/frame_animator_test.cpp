#include "ui/images/frame_animator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"
#include "ui/images/sprite_cache.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

using engine::Ref;

class FrameAnimatorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture_ = engine::Object::New<engine::Texture2D>("sheet", 256, 256);
    for (int i = 0; i < 10; ++i) {
      // Each sprite has its own width, 10 to 19, so a size read back also tells which frame it
      // came from.
      auto sprite = engine::Sprite::Create(texture_, engine::Rect(0, 0, 10.0f + i, 20), {0.5f, 0.5f});
      sprite->set_name("f" + std::to_string(i));
      frames_.push_back(sprite);
    }
    UiHosts::Modify([&](UiHosts& hosts) {
      // Only "fx/sheet" resolves; the empty answer for other paths is what makes Init fail in the
      // missing sheet test.
      hosts.spriteSheets =
          [this](const std::string& path) -> std::optional<ui::SpriteCache::Sprites> {
        if (path == "fx/sheet") return frames_;
        return std::nullopt;
      };
      hosts.sprites = nullptr;
    });
    object_ = engine::GameObject::CreateWith<engine::RectTransform>("anim");
    animator_ = object_->AddComponent<FrameAnimator>();
    completed_ = 0;
    // Added before any Init, so the completion counts below also rely on Init keeping the
    // listeners.
    animator_->OnComplete.AddListener([this] { ++completed_; });
  }
  int32_t Shown() const { return animator_->GetShownFrame(); }

  Ref<engine::Texture2D> texture_;
  std::vector<Ref<engine::Sprite>> frames_;
  Ref<engine::GameObject> object_;
  Ref<FrameAnimator> animator_;
  int completed_ = 0;
};

TEST_F(FrameAnimatorTest, TwoPassesForwardAndBackward) {
  for (const int direction : {1, -1}) {
    ASSERT_TRUE(animator_->Init("fx/sheet", 0));
    animator_->SetRepeatCount(2);
    if (direction > 0) animator_->PlayForward(); else animator_->PlayBackward();
    std::vector<int32_t> seen;
    // Twenty steps are exactly two passes of ten. The frame is read after each step, so the first
    // step has to show the starting frame, 0 or 9, and not the one after it.
    for (int i = 0; i < 20; ++i) {
      animator_->Step();
      seen.push_back(Shown());
    }
    std::vector<int32_t> expected;
    for (int pass = 0; pass < 2; ++pass)
      for (int f = 0; f < 10; ++f) expected.push_back(direction > 0 ? f : 9 - f);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(animator_->IsPlaying());
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(Shown(), direction > 0 ? 9 : 0);
    // The same animator and listener serve the second direction, so the count starts again from
    // zero.
    completed_ = 0;
  }
}

TEST_F(FrameAnimatorTest, EndlessPlayNeverCompletes) {
  for (const int repeat : {0, -1}) {
    animator_->SetRepeatCount(repeat);
    ASSERT_TRUE(animator_->Init("fx/sheet", 0));
    animator_->PlayForward();
    // Five and a half passes, so the run is past several ends of the sheet and stands in the
    // middle of one.
    for (int i = 0; i < 55; ++i) animator_->Step();
    EXPECT_TRUE(animator_->IsPlaying());
    EXPECT_EQ(completed_, 0);
  }
}

TEST_F(FrameAnimatorTest, AdvanceStepsWholeFramesAndKeepsTheRest) {
  ASSERT_TRUE(animator_->Init("fx/sheet", 0));
  EXPECT_FLOAT_EQ(animator_->GetFrameDuration(), 0.03f);  // 0 became the default
  animator_->PlayForward();
  // 0.105 seconds hold three whole frames of 0.03 and leave 0.015 over. Those steps show frames 0,
  // 1 and 2, so the current frame, 3, is the next one to show and runs one ahead of the shown
  // frame.
  animator_->Advance(3.5f * 0.03f);
  EXPECT_EQ(animator_->GetCurrent(), 3);
  EXPECT_EQ(Shown(), 2);
  EXPECT_NEAR(animator_->GetElapsed(), 0.015f, 1e-6f);
  // A long step after the last pass does not show frames again.
  animator_->SetRepeatCount(1);
  // One second is worth about 33 frames but only 3 to 9 remain in the pass; the run has to stop on
  // 9 and complete once.
  animator_->Advance(1.0f);
  EXPECT_FALSE(animator_->IsPlaying());
  EXPECT_EQ(Shown(), 9);
  EXPECT_EQ(completed_, 1);
}

TEST_F(FrameAnimatorTest, RangesAndSeeking) {
  ASSERT_TRUE(animator_->Init("fx/sheet", 0));
  // A last frame of -1 stands for the end of the sheet, here 9, which gives 9 - 3 + 1 = 7 frames
  // and logs no error.
  animator_->SetRange(3, -1);
  EXPECT_EQ(animator_->GetFirst(), 3);
  EXPECT_EQ(animator_->GetLast(), 9);
  EXPECT_EQ(animator_->GetFrameCount(), 7);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);

  animator_->SetRange(0, 9);
  struct Case {
    float fraction;
    int32_t frame;
  } cases[] = {{1.0f, 9}, {0.55f, 5}, {0.0f, 0}, {2.0f, 9}};
  // A fraction of 1 lands on the last frame, not one past it, and 2 is held at the same place.
  for (const Case& c : cases) {
    animator_->Seek(c.fraction);
    EXPECT_EQ(Shown(), c.frame) << c.fraction;
  }

  animator_->SetRange(5, 2);  // logged and stored
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "5..2"));
  EXPECT_EQ(animator_->GetFirst(), 5);
  EXPECT_EQ(animator_->GetLast(), 2);
}

TEST_F(FrameAnimatorTest, ARangeBeyondTheSheetNeverReadsOutside) {
  ASSERT_TRUE(animator_->Init("fx/sheet", 0));
  animator_->SetRange(8, 14);
  animator_->PlayForward();
  // Enough steps for more than four passes even over all seven positions of 8 to 14, so the wrap
  // is covered as well as the overrun.
  for (int i = 0; i < 30; ++i) {
    animator_->Step();
    EXPECT_LE(Shown(), 9);
  }
  animator_->SetRange(-4, 3);
  animator_->PlayForward();
  for (int i = 0; i < 10; ++i) animator_->Step();
  EXPECT_GE(Shown(), 0);
}

TEST_F(FrameAnimatorTest, RefusesNonPositiveFrameDurations) {
  ASSERT_TRUE(animator_->Init("fx/sheet", 0));
  // Differs from the default of 0.03, so a refused value that fell back to the default would be
  // noticed. Zero picks the default only in Init; here it is refused and logged.
  animator_->SetFrameDuration(0.05f);
  for (const float bad : {0.0f, -1.0f}) {
    animator_->SetFrameDuration(bad);
    EXPECT_FLOAT_EQ(animator_->GetFrameDuration(), 0.05f);
  }
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
}

TEST_F(FrameAnimatorTest, FramesAreSizedByTheQualityFactor) {
  ui::SpriteCache::SetQuality("", 2.0f, "", 0.5f);
  ASSERT_TRUE(animator_->Init("fx/sheet", 0));
  // Frame 4 is 14 by 20 and comes out doubled, 28 by 40.
  animator_->ShowFrame(4);
  EXPECT_EQ(animator_->GetSize().x, 28.0f);
  EXPECT_EQ(animator_->GetSize().y, 40.0f);
  EXPECT_EQ(animator_->GetFrameView()->GetImageType(), SpriteImageType::Sliced);
}

TEST_F(FrameAnimatorTest, AMissingSheetLeavesTheAnimatorUnprepared) {
  EXPECT_FALSE(animator_->Init("fx/none", 0));
  EXPECT_EQ(animator_->GetFrameView(), nullptr);
  // Playing can be requested even after a failed Init; the shown frame stays at -1, meaning none.
  animator_->SetPlaying(true);
  animator_->Advance(1.0f);  // nothing to draw with: nothing happens
  EXPECT_EQ(Shown(), -1);
}

}  // namespace
}  // namespace riposte
