// Fight series: the seeded draw of the stages' opponents and items, attempts and stage states,
// over the shipped series of the definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "content/config/fight_modifier_factory.h"
#include "content/content_hosts.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/device_clock.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/progress_record.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

// Starts the shipped game under a fixed clock and picks out one series. The saved state is made
// beside it but not attached, so a test can first see how the series behaves without one and then
// call SetProgress.
class FightSeriesTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    // Set before the start, because the load already draws and new seeds follow the clock. The sum
    // is in ticks: 1,800,000,000 seconds of 10,000,000 ticks each after the Unix epoch.
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks + 1'800'000'000LL * 10'000'000LL);
    // A random choice reads its options through the factory's hooks, as the game installs them.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
    StartGame();
    for (const EntryGroupPtr& g : GameData::GetFirstGroups()) {
      // A null group is replaced by an empty list, so the loop simply passes over it.
      for (const auto& entry : g ? g->Entries : std::vector<std::shared_ptr<MapNode>>{}) {
        // An entry with this id but of another class gives null, which the check after the loop
        // catches.
        if (entry && entry->GetId() == "rival_series") series = std::dynamic_pointer_cast<FightSeriesEntry>(entry);
      }
    }
    ASSERT_TRUE(series);
    state = std::make_shared<EntryState>(doc.append_child("entry"));
  }
  void TearDown() override {
    // The fixed clock is shared by the process and would otherwise carry over into later tests.
    engine::DeviceClock::UseSystem();
    ShippedDefinitionsTest::TearDown();
  }

  // Each stage's pending opponents (by label and display text) and the ids of its items.
  std::vector<std::string> Draw() const {
    std::vector<std::string> out;
    // Draws are written out as text, so two of them compare equal when they pick the same things,
    // even if each makes its own objects.
    for (const auto& stage : series->GetStageOpponents()) {
      std::string line;
      for (const LoadoutPtr& l : stage) line += l->auxText + "/" + l->textD + " ";
      out.push_back(line);
    }
    for (const auto& stage : series->GetStageItems()) {
      std::string line;
      for (const FightModifierPtr& item : stage) {
        // The star marks an item that is still nested, so a change in that respect alone also
        // counts as a different draw.
        line += item->GetSource().GetElement().attribute("id").value() + std::string(item->IsNested() ? "*" : "") + " ";
      }
      out.push_back(line);
    }
    return out;
  }

  // Declared before the state, and so destroyed after it, because the state works on an element of
  // this document.
  pugi::xml_document doc;
  std::shared_ptr<FightSeriesEntry> series;
  std::shared_ptr<EntryState> state;
};

TEST_F(FightSeriesTest, TheShippedSeriesDrawsTwoOpponentsAndOneWeaponForEachOfItsThreeStages) {
  EXPECT_EQ(series->GetType(), 10);
  ASSERT_EQ(series->GetFightCount(), 3);
  ASSERT_EQ(series->GetTemplates().size(), 1u);
  // The single template asks for two opponents, which is why each stage below has a pair.
  EXPECT_EQ(series->GetTemplates()[0]->auxCount, 2);
  EXPECT_TRUE(series->IsAssigned()) << "the load draws";
  EXPECT_EQ(series->GetAttempt(), 0) << "no saved state";
  ASSERT_EQ(series->GetStageOpponents().size(), 3u);
  ASSERT_EQ(series->GetStageItems().size(), 3u);
  std::vector<const FighterLoadout*> all;
  for (int i = 0; i < 3; ++i) {
    FightSetupPtr stage = series->GetFight(i);
    ASSERT_TRUE(stage);
    ASSERT_EQ(series->GetStageOpponents()[i].size(), 2u) << i;
    ASSERT_EQ(stage->pendingOpponents.size(), 2u) << i;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(stage->pendingOpponents[k], series->GetStageOpponents()[i][k]) << "stage " << i << " takes its own pair";
      all.push_back(stage->pendingOpponents[k].get());
    }
    ASSERT_EQ(series->GetStageItems()[i].size(), 1u) << i;
    EXPECT_FALSE(series->GetStageItems()[i][0]->IsNested()) << "the chosen weapon leaves its group";
    EXPECT_EQ(series->GetStageItems()[i][0]->GetKind(), 0);
  }
  std::sort(all.begin(), all.end());
  // Sorting brings equal pointers together, so unique reaches the end only if all 3 x 2 = 6 are
  // different objects.
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "six opponents of their own";
}

TEST_F(FightSeriesTest, StoredSeedsGiveTheSameDrawAndTheSecondSeedIsTheFirstPlus123) {
  series->SetProgress(state);
  series->Generate();
  ASSERT_TRUE(state->HasSeedA() && state->HasSeedB());
  // The sum is taken unsigned, so that it wraps instead of overflowing: a first seed of 2147483600
  // would give -2147483573.
  EXPECT_EQ(state->GetSeedB(), static_cast<int32_t>(static_cast<uint32_t>(state->GetSeedA()) + 123u));
  const auto first = Draw();
  for (int i = 0; i < 3; ++i) {
    series->Generate();
    EXPECT_EQ(Draw(), first) << "draw " << i;
  }
  // A new attempt after a draw draws again from a later clock.
  state->SetGenerated(true);
  const int64_t seed = state->GetSeedA();
  // The fixed clock stands still by itself, and without this second the new seed could come out
  // the same.
  engine::DeviceClock::AdvanceSeconds(1);
  series->NextAttempt();
  EXPECT_NE(state->GetSeedA(), seed);
  EXPECT_EQ(state->GetSeedB(), static_cast<int32_t>(static_cast<uint32_t>(state->GetSeedA()) + 123u));
  EXPECT_EQ(series->GetAttempt(), 1);
}

TEST_F(FightSeriesTest, AttemptsSetStagesPendingAndAStageWithARecordPassesAtItsThreshold) {
  // A progress record whose count the test sets directly; it has no seed and never renews.
  struct Tally : SetupProgress {
    int32_t n = 0;
    int32_t Count() const override { return n; }
    int32_t Seed() const override { return 0; }
    bool TryRenew(int32_t) override { return false; }
  };
  FightSetupPtr stage = series->GetFight(0);
  FightSetupPtr plain = series->GetFight(1);
  ASSERT_TRUE(stage && plain);
  // Starts as completed, so the test can see whether an attempt touches it: not without a saved
  // state, and back to 2 with one.
  plain->state = 1;
  series->NextAttempt();  // no saved state: nothing
  EXPECT_EQ(plain->state, 1);
  EXPECT_EQ(series->GetAttempt(), 0);

  series->SetProgress(state);
  series->NextAttempt();
  EXPECT_EQ(series->GetAttempt(), 1);
  EXPECT_EQ(plain->state, 2) << "every stage pending";
  EXPECT_FALSE(state->IsGenerated());

  auto progress = std::make_shared<Tally>();
  stage->progress = progress;
  struct Case {
    int32_t threshold, count, state;
  } cases[] = {{0, 0, 1}, {3, 5, 2}, {3, 6, 1}, {1, 2, 1}};  // attempt 1: needs 2 x threshold
  // At attempt 1 a threshold of 3 needs 6, so a count of 5 leaves the stage open and 6 completes
  // it. A threshold of 0 needs 0 and passes at once.
  for (const Case& c : cases) {
    stage->auxValue = c.threshold;
    progress->n = c.count;
    // 9 is no expected result, so a state that the update left alone would show.
    stage->state = 9;
    series->UpdateStageState(*stage);
    EXPECT_EQ(stage->state, c.state) << c.threshold << " " << c.count;
  }
  plain->state = 3;
  series->UpdateStageState(*plain);
  EXPECT_EQ(plain->state, 3) << "a stage without its own record keeps its state";
}

}  // namespace
}  // namespace riposte
