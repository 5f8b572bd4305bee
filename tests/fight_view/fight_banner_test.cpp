/*
 * Checks a banner that announces fight states, frame by frame. A timed Show call enters a state,
 * raises Started and sets a time left; frames run that down unless paused, then Finished is raised
 * with the same state number and the object is switched off. The intro differs: it raises Finished
 * at once and no Started. The state number also serves as the index of the banner's picture.
 */
#include "fight_view/fight_banner.h"

#include <gtest/gtest.h>

#include <vector>

#include "fight_view/hud_names.h"
#include "hud_test_support.h"
#include "platform/engine/object.h"

namespace riposte {
namespace {

// Makes a banner from its prefab, switched off, and records the state numbers of both events in
// order.
class BannerTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(hud_names::kBannerPrefab));
    go->SetActive(false);
    banner = go->GetComponent<FightBanner>();
    banner->Started.Add(engine::Delegate<void(int32_t)>([this](int32_t s) { started.push_back(s); }));
    banner->Finished.Add(engine::Delegate<void(int32_t)>([this](int32_t s) { finished.push_back(s); }));
    Frame();  // the engine's first frame has its own delta
  }
  // Frames until the banner finished; -1 when it did not within the limit.
  int FramesToFinish(int limit = 1000) {
    // Counting from the present size lets a test call this several times, as the durations test
    // does.
    const size_t before = finished.size();
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (finished.size() > before) return i;
    }
    return -1;
  }

  engine::Ref<FightBanner> banner;
  std::vector<int32_t> started, finished;
};

TEST_F(BannerTest, DurationsEndOnTheFirstFrameAtOrAfterThem) {
  struct Case {
    int state;
    int frames;
  };
  // 1.166 s at 60 frames a second ends on frame 70; 1.666 s on 100; 0.016 s on 1.
  banner->ShowStart();
  EXPECT_EQ(FramesToFinish(), 70);
  banner->ShowRound(2, false);
  EXPECT_EQ(FramesToFinish(), 100);
  banner->ShowRaidRound();
  EXPECT_EQ(FramesToFinish(), 1);
  banner->ShowResult(false);
  EXPECT_EQ(banner->GetState(), 7);
  EXPECT_EQ(FramesToFinish(), 70);
  // ShowStart is state 5, ShowRound 2, ShowRaidRound 3 and ShowResult(false) 7.
  EXPECT_EQ(finished, (std::vector<int32_t>{5, 2, 3, 7}));
  EXPECT_EQ(started, finished);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
}

TEST_F(BannerTest, TheIntroFinishesAtOnceAndShowsNothing) {
  banner->ShowIntro({}, {}, 0, false, false, false);
  EXPECT_EQ(finished, (std::vector<int32_t>{1}));
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(banner->bannerImage->gameObject()->activeSelf());
}

TEST_F(BannerTest, PauseHoldsTheTimeLeft) {
  banner->ShowStart();
  Frames(30);
  banner->SetPaused(true);
  const float held = banner->GetTimeLeft();
  Frames(200);
  EXPECT_FLOAT_EQ(banner->GetTimeLeft(), held);
  EXPECT_TRUE(finished.empty());
  banner->SetPaused(false);
  // 30 frames ran before the pause, so 40 of the 70 are left; the 200 paused ones take nothing.
  EXPECT_EQ(FramesToFinish(), 40);
}

TEST_F(BannerTest, AStartBannerIsNotRestarted) {
  banner->ShowStart();
  Frames(10);
  banner->ShowStart();
  EXPECT_EQ(started.size(), 1u);
  // The second call changes nothing: 10 frames are gone and 60 of 70 remain.
  EXPECT_EQ(FramesToFinish(), 60);
}

TEST_F(BannerTest, AnEmptySetupTextLeavesTheBannerAlone) {
  banner->ShowRound(1, false);
  banner->ShowText();
  EXPECT_EQ(banner->GetState(), 2);
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(BannerTest, RoundNumberAndImages) {
  FightSetup setup;
  setup.roundCount = 2;
  banner->SetSetup(&setup);
  // The number is shown as given, even above the set-up's round count of 2.
  banner->ShowRound(3, false);
  EXPECT_EQ(banner->numberLabel->GetText(), "3");
  // The banner's picture of that state is shown (a waking image adopts its sprite's name).
  ASSERT_TRUE(banner->bannerImage->sprite());
  // The sprite's name comes without its folder, so that is put in front to match the table's
  // entry.
  EXPECT_EQ("banner/" + banner->bannerImage->sprite()->name(), hud_names::kBannerSprites[2]);
  banner->ShowReason(11);
  EXPECT_FALSE(banner->numberLabel->gameObject()->activeSelf());
  ASSERT_TRUE(banner->bannerImage->sprite());
  EXPECT_EQ("banner/" + banner->bannerImage->sprite()->name(), hud_names::kBannerSprites[11]);
}

}  // namespace
}  // namespace riposte
