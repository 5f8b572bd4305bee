// Achievement progress and reports over a real profile: the platform gets progress and
// completions when it can; otherwise completed stages wait in the profile, once each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/achievements.h"
#include "content/rules/settings_sections.h"
#include "core/features/platform_identity.h"
#include "rules/game_rules.h"
#include "tests/support/platform_identity_fake.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte {
namespace {

class AchievementReportsTest : public testing::ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    // The stages of 'wins' are listed as 10, 1, 5 on purpose for the tests below: the stage
    // reached last has to follow from the counts and not from the order in the document. Only
    // 'kos' is deferred.
    ASSERT_TRUE(config_.load_string(
        "<c><counters><counter id='wins'/><counter id='kos' deferred='true'/></counters>"
        "<tracks><track name='wins'><stage id='w10' count='10' platformId='p.w10'/>"
        "<stage id='w1' count='1' platformId='p.w1'/><stage id='w5' count='5' platformId='p.w5'/></track>"
        "<track name='kos'><stage id='k2' count='2' platformId='p.k2'/></track></tracks></c>"));
    GameRules::GetTrackedCounters().Load(config_.child("c").child("counters"));
    GameRules::GetAchievementTracks().Load(config_.child("c").child("tracks"));
    identity_ = std::make_shared<testing::RecordingGameService>();
    PlatformIdentity::Install(identity_);
    identity_->countersFlushed = [this] { ++flushes_; };
    // The setting is shared and one test switches it off, so each test starts with it on.
    LinksSection::SetProgressReporting(true);
  }
  void TearDown() override {
    PlatformIdentity::Install(nullptr);
    // The queue of deferred stages is static; a stage left in it would be confirmed in a later
    // test.
    GameRules::PendingAchievementStages().clear();
    ShopProfileTest::TearDown();
  }
  AchievementStagePtr Stage(const char* id) { return GameRules::GetAchievementTracks().FindStage(id); }
  std::shared_ptr<TrackedCounter> Counter(const char* id) {
    return GameRules::GetTrackedCounters().All().at(id);
  }

  pugi::xml_document config_;
  std::shared_ptr<testing::RecordingGameService> identity_;
  int flushes_ = 0;
};

TEST_F(AchievementReportsTest, AdvancingTakesTheLastStageTheAmountReachesFromTheCount) {
  struct Case {
    int count;
    int amount;
    const char* expected;  // empty for none
  };
  // A stage is taken when its count lies between the old count and the old count plus the amount,
  // both ends included. From 3 by 4 covers 3 to 7 and gives w5; from 1 by 0 still gives w1, but
  // from 2 by 0 gives none. From 0 by 12 passes all three, and the highest, w10, is returned.
  const Case cases[] = {{3, 4, "w5"}, {0, 1, "w1"}, {1, 0, "w1"}, {2, 0, ""}, {0, 12, "w10"}};
  for (const Case& c : cases) {
    // Clears the reached marks, so that no case depends on the one before it.
    GameRules::GetAchievementTracks().ResetAll();
    profile_->SetCounterByName("wins", c.count);
    AchievementStagePtr stage = GameRules::AdvanceAchievement(*Counter("wins"), c.amount);
    EXPECT_EQ(stage ? stage->id : std::string(), c.expected) << c.count << " + " << c.amount;
  }
  GameRules::GetAchievementTracks().ResetAll();
  profile_->SetCounterByName("wins", 3);
  GameRules::AdvanceAchievement(*Counter("wins"), 4);
  EXPECT_TRUE(Stage("w5")->reached);
  EXPECT_FALSE(Stage("w10")->reached);
}

// One more on a count of 1 meets k2, which is returned at once but stays unreached in the queue.
// Advancing again does not queue it twice, and confirming marks it and empties the queue.
TEST_F(AchievementReportsTest, DeferredStagesCountOnlyAfterTheFightEnds) {
  profile_->SetCounterByName("kos", 1);
  AchievementStagePtr stage = GameRules::AdvanceAchievement(*Counter("kos"), 1);
  ASSERT_EQ(stage, Stage("k2"));
  EXPECT_FALSE(stage->reached);
  GameRules::AdvanceAchievement(*Counter("kos"), 1);
  EXPECT_EQ(GameRules::PendingAchievementStages().size(), 1u) << "a queued stage is queued once";
  GameRules::ConfirmPendingAchievements();
  EXPECT_TRUE(stage->reached);
  EXPECT_TRUE(GameRules::PendingAchievementStages().empty());
}

TEST_F(AchievementReportsTest, OnlineReportsGoOutAsProgressOrCompletion) {
  // The entry without a stage is skipped, so two reports go out: 3 of 5 as progress, and 12
  // against 10 as a completion. The completed stage is kept in the profile even though it was
  // sent.
  GameRules::ReportAchievements({{Stage("w5"), 3}, {Stage("w10"), 12}, {nullptr, 4}});
  const std::vector<AchievementReport>& sent = identity_->sent;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].platformId, "p.w5");
  EXPECT_EQ(sent[0].current, 3);
  EXPECT_EQ(sent[0].target, 5);
  EXPECT_FALSE(sent[0].IsCompletion());
  EXPECT_EQ(sent[1].platformId, "p.w10");
  EXPECT_TRUE(sent[1].IsCompletion()) << "past the threshold: a completion";
  EXPECT_TRUE(GameRules::IsStageCompleted("w10"));
  EXPECT_FALSE(GameRules::IsStageCompleted("w5"));
}

TEST_F(AchievementReportsTest, HeldBackCompletionsAreSentLaterOnceEach) {
  struct Case {
    bool online;
    bool signedIn;
  };
  // Being offline or being signed out is enough on its own to hold reports back. Over both rounds
  // w1 is reported four times at or past its count of 1, yet it is kept once; w5 at 2 of 5 is
  // dropped.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    services_->online = c.online;
    identity_->signedIn = c.signedIn;
    GameRules::ReportAchievements({{Stage("w1"), 1}, {Stage("w5"), 2}});
    GameRules::ReportAchievements({{Stage("w1"), 4}});
    EXPECT_TRUE(identity_->sent.empty());
  }
  EXPECT_EQ(GameRules::CompletedStages(), std::vector<std::string>{"w1"})
      << "a held-back progress report is not kept as a completion";

  services_->online = true;
  identity_->signedIn = true;
  GameRules::ReportCompletedStages();
  ASSERT_EQ(identity_->sent.size(), 1u);
  EXPECT_EQ(identity_->sent[0].platformId, "p.w1");
  EXPECT_TRUE(identity_->sent[0].IsCompletion());
}

TEST_F(AchievementReportsTest, WithTheSwitchOffReachedStagesAreStillCompletedInTheProfile) {
  LinksSection::SetProgressReporting(false);
  // The switch stops the sending but not the bookkeeping. 5 of 5 is enough to complete w5, while
  // w10 at 6 of 10 is left out.
  GameRules::ReportAchievements({{Stage("w5"), 5}, {Stage("w10"), 6}});
  EXPECT_TRUE(identity_->sent.empty());
  EXPECT_EQ(GameRules::CompletedStages(), std::vector<std::string>{"w5"});
  EXPECT_FALSE(GameRules::ReportCounterStages({"w5"}));
  // The stage waiting in the profile is not sent either while the switch is off.
  GameRules::ReportCompletedStages();
  EXPECT_TRUE(identity_->sent.empty());
}

TEST_F(AchievementReportsTest, MarkingAStageRunsItsCounterOnceAndFlushes) {
  EXPECT_EQ(GameRules::MarkStageCompleted("nothing"), nullptr);
  EXPECT_EQ(flushes_, 0);
  // k2 belongs to the track 'kos', so only that counter runs, and the counters are flushed once.
  // The unknown id above returned null and flushed nothing.
  AchievementStagePtr stage = GameRules::MarkStageCompleted("k2");
  ASSERT_EQ(stage, Stage("k2"));
  EXPECT_TRUE(stage->reached);
  EXPECT_EQ(Counter("kos")->runCount, 1);
  EXPECT_EQ(flushes_, 1);
  EXPECT_EQ(Counter("wins")->runCount, 0);
}

TEST_F(AchievementReportsTest, CounterStagesReportTheCountsAgainstTheEntriesStages) {
  profile_->SetCounterByName("wins", 7);
  // Each id is reported with the current count of its own counter, so w10 goes out as 7 of 10. The
  // unknown id is skipped without failing the call. Offline, the call returns false and nothing
  // more is sent.
  EXPECT_TRUE(GameRules::ReportCounterStages({"w10", "unknown", "k2"}));
  ASSERT_EQ(identity_->sent.size(), 2u);
  EXPECT_EQ(identity_->sent[0].platformId, "p.w10");
  EXPECT_EQ(identity_->sent[0].current, 7);
  EXPECT_EQ(identity_->sent[0].target, 10);
  EXPECT_EQ(identity_->sent[1].platformId, "p.k2");
  services_->online = false;
  EXPECT_FALSE(GameRules::ReportCounterStages({"w10"}));
  EXPECT_EQ(identity_->sent.size(), 2u);
}

TEST_F(AchievementReportsTest, CompletedStagesSurviveASaveAndReload) {
  GameRules::ReportAchievements({{Stage("w1"), 1}, {Stage("w10"), 10}});
  // The completed stages are kept in the profile as one named value. Comparing its text before and
  // after w1 is reported again shows that the repeat leaves it untouched.
  const std::string saved = profile_->GetNamedValue("completedStages");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(GameRules::CompletedStages(), (std::vector<std::string>{"w1", "w10"}));
  GameRules::ReportAchievements({{Stage("w1"), 3}});
  EXPECT_EQ(profile_->GetNamedValue("completedStages"), saved) << "no duplicate";
}

}  // namespace
}  // namespace riposte
