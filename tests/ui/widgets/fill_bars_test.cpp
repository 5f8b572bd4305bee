/*
 * Checks four bars that turn a value into an image fill or a width, either at once or through a
 * tween. Each test puts one bar on the shared root, wires its parts, calls Init and only then sets
 * values. Frames moves the tweens on, 60 frames to a second, and end callbacks are counted to show
 * when a tween lets go. The tween engine is cleared around each test because its state is global.
 */
#include "ui/internal/widgets/fill_bars.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/tween/dotween.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Ref;

class FillBarsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::tween::DOTween::Clear();
    root_ = engine::GameObject::CreateWith<engine::RectTransform>("bar");
  }
  void TearDown() override {
    engine::tween::DOTween::Clear();
    EngineTest::TearDown();
  }
  // Images go on children of the bar's object, so one bar can have several, each with its own
  // rect.
  Ref<engine::Image> MakeImage(const char* name) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(name, root_->transform());
    return object->AddComponent<engine::Image>();
  }
  Ref<engine::GameObject> root_;
};

TEST_F(FillBarsTest, StepBarAnimatesToTheChosenStep) {
  auto bar = root_->AddComponent<StepFillBar>();
  bar->fillImage = MakeImage("fill");
  bar->Init();
  // A request is an index into these steps. GetValue returns the index and RawValue the step's
  // value.
  bar->SetSteps({10, 40, 100});
  EXPECT_EQ(bar->GetValue(), 0.0f);
  struct Case {
    float request;
    float value;
    // 1.7 drops its fraction and gives index 1, value 40, fill 40 / 100 = 0.4. Indexes outside the
    // list are clamped: -3 gives the first step and 9 the last.
    float index;
  } cases[] = {{1.7f, 40, 1}, {-3, 10, 0}, {9, 100, 2}};
  for (const Case& c : cases) {
    bar->SetValue(c.request, 0.5f, nullptr);
    EXPECT_TRUE(bar->IsAnimating());
    // 30 frames are the 0.5 s asked for, so the tween has just ended.
    Frames(30);
    EXPECT_FALSE(bar->IsAnimating()) << c.request;
    EXPECT_EQ(bar->RawValue(), c.value) << c.request;
    EXPECT_EQ(bar->GetValue(), c.index) << c.request;
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), c.value / 100.0f);
  }
}

TEST_F(FillBarsTest, DualBarJumpsTheSecondImageAndTweensTheFirst) {
  auto bar = root_->AddComponent<DualFillBar>();
  bar->fillImage = MakeImage("fill");
  bar->secondImage = MakeImage("ahead");
  bar->Init();
  bar->SetValueNow(0.2f);
  int done = 0;
  bar->SetValue(0.8f, 1.0f, [&] { ++done; });
  // The second image shows the target at once, while the first starts from 0.2 and needs the full
  // second.
  EXPECT_FLOAT_EQ(bar->secondImage->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0.2f);
  Frames(30);
  EXPECT_GT(bar->fillImage->fillAmount(), 0.2f);
  EXPECT_LT(bar->fillImage->fillAmount(), 0.8f);
  EXPECT_EQ(done, 0);
  Frames(30);
  EXPECT_EQ(bar->fillImage->fillAmount(), 0.8f);  // the last step sets the end exactly
  EXPECT_EQ(done, 1);
  Frames(10);
  EXPECT_EQ(done, 1);
}

TEST_F(FillBarsTest, EveryTweenCallbackEndsOnce) {
  auto bar = root_->AddComponent<ImageFillBar>();
  bar->fillImage = MakeImage("fill");
  bar->Init();
  int first = 0, second = 0, same = 0;
  bar->SetValue(1.0f, 1.0f, [&] { ++first; });
  Frames(10);
  bar->SetValue(0.5f, 1.0f, [&] { ++second; });  // replaces the running tween
  // Replacing a tween ends it, so its callback runs now although the bar never reached 1.0.
  EXPECT_EQ(first, 1);
  // No frame has passed since the replacement, so this is still the point the first tween got to
  // in 10 frames.
  const float at = bar->RawValue();
  EXPECT_GT(at, 0.0f);
  bar->SetValue(at, 1.0f, [&] { ++same; });  // the current value: nothing at all
  EXPECT_EQ(same, 0);
  EXPECT_TRUE(bar->IsAnimating());
  // Stopping also runs the pending callback, and the bar keeps its present value.
  bar->StopTween();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(bar->IsAnimating());
  // A full second more, enough for either tween to have finished had it still been alive.
  Frames(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(bar->RawValue(), at);  // stopped where it was
}

TEST_F(FillBarsTest, WidthBarFillsTheBackgroundWidth) {
  auto bar = root_->AddComponent<WidthFillBar>();
  auto background = engine::GameObject::CreateWith<engine::RectTransform>("bg", root_->transform());
  auto bg_rect = Ref<engine::RectTransform>(
      dynamic_cast<engine::RectTransform*>(background->transform().get()));
  // Values are in the background's own units: 200 fills it, 500 is cut to 200. The fill takes its
  // height of 30 from here too.
  bg_rect->set_sizeDelta({200, 30});
  auto fill = engine::GameObject::CreateWith<engine::RectTransform>("fill", background->transform());
  bar->background = bg_rect;
  bar->fillRect = Ref<engine::RectTransform>(
      dynamic_cast<engine::RectTransform*>(fill->transform().get()));
  bar->Init();
  EXPECT_EQ(bar->RawValue(), 0.0f);
  EXPECT_EQ(bar->fillRect->sizeDelta().x, 0.0f);
  EXPECT_EQ(bar->fillRect->sizeDelta().y, 30.0f);
  bar->SetValueNow(200.0f);
  EXPECT_EQ(bar->fillRect->sizeDelta().x, 200.0f);
  bar->SetValueNow(500.0f);  // clamped to the width
  EXPECT_EQ(bar->fillRect->sizeDelta().x, 200.0f);
}

}  // namespace
}  // namespace riposte
