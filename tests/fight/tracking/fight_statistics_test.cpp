/*
 * Checks how fight events become statistic counts. A test builds definitions, hands them to Setup
 * with a fight kind and a difficulty, then reports hits, wins and round ends; matching definitions
 * have their count raised, and a handler hears of it. Counts live in FightStatistics until Commit
 * writes them to the progress of the shared definitions. The ends matter too: EndRound can lift a
 * block and forgets a hit taken, and EndFight settles the silent counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/fight_game_hosts.h"
#include "content/moves/move_data.h"
#include "fight/tracking/fight_statistics.h"

namespace riposte {
namespace {

namespace st = statistic_types;

// Builds a definition without the XML reader. The type text picks the events that count, except
// for the comeback, which is known by its id.
FightStatDefPtr Def(std::string id, std::string type, int mode = 0, float threshold = 0.0f) {
  auto def = std::make_shared<FightStatDef>();
  def->id = std::move(id);
  def->typeText = std::move(type);
  def->mode = mode;
  def->threshold = threshold;
  return def;
}

class FightStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FightStatisticsHooks hooks;
    hooks.fightKindByName = [](const std::string& name) {
      if (name == "ladder") return 1;
      if (name == "raid") return 21;
      return 0;
    };
    // A name missing here gives no value rather than 0, and the bound's text is then read as a
    // number.
    hooks.namedValue = [](const std::string& name) -> std::optional<int32_t> {
      if (name == "hard") return 3;
      return std::nullopt;
    };
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.statistics = hooks; });
  }
  void TearDown() override { FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.statistics = {}; }); }

  // Replaces the definitions and starts their counts from zero, so a loop may call it once per
  // case. raised is not emptied here; a looping test that reads it has to do so itself.
  void Start(std::vector<FightStatDefPtr> defs, int32_t kind = 1, float difficulty = 1.0f) {
    StatisticDefinitions set;
    for (auto& d : defs) set.emplace_back(d->id, d);
    stats.Setup(std::move(set), nullptr, kind, difficulty);
    stats.Clear();
    stats.AddHandler(FightStatistics::kCountedKey,
                     FightStatistics::Callback(this, [this](const StatisticProgress& p) {
                       raised.push_back(p.def->id + "=" + std::to_string(p.count));
                     }));
  }
  int32_t Count(const std::string& id) const { return stats.FindById(id)->count; }

  FightStatistics stats;
  std::vector<std::string> raised;
};

TEST_F(FightStatisticsTest, DifficultyBoundsAreStrictAndNamesResolveThroughTheTable) {
  struct Case {
    const char* min;
    const char* max;
    float difficulty;
    bool counts;
  };
  // An empty bound sets no limit, so difficulty 0 counts, while junk is a bound of 0 that
  // difficulty 0 fails to exceed. The name hard stands for 3, so 3.0 fails and 3.5 counts.
  const Case cases[] = {
      {"", "", 0.0f, true},       {"1.5", "", 1.5f, false}, {"1.5", "", 1.51f, true},
      {"", "2", 2.0f, false},     {"", "2", 1.99f, true},   {"1", "2", 1.5f, true},
      {"1", "2", 1.0f, false},    {"hard", "", 3.0f, false}, {"hard", "", 3.5f, true},
      {"junk", "", 0.0f, false},  {"junk", "", 0.1f, true},  // an unparsable bound is 0
  };
  for (const Case& c : cases) {
    auto def = Def("d", st::kFightWon);
    def->minBound = c.min;
    def->maxBound = c.max;
    Start({def}, 1, c.difficulty);
    stats.CountFightWon();
    EXPECT_EQ(Count("d"), c.counts ? 1 : 0) << c.min << ".." << c.max << " at " << c.difficulty;
  }
}

TEST_F(FightStatisticsTest, FightKindListPassesForEitherNameAndUnknownNamesAreKindZero) {
  struct Case {
    const char* kinds;
    int32_t fightKind;
    bool counts;
  };
  // The hook answers 0 for nowhere, which equals fight kind 0 and therefore counts. An empty list
  // does not filter: kind 7 passes.
  const Case cases[] = {{"ladder|raid", 1, true}, {"ladder|raid", 21, true},
                        {"ladder|raid", 0, false}, {"nowhere", 0, true}, {"", 7, true}};
  for (const Case& c : cases) {
    auto def = Def("d", st::kFightWon);
    def->fightKinds = c.kinds;
    Start({def}, c.fightKind);
    stats.CountFightWon();
    EXPECT_EQ(Count("d"), c.counts ? 1 : 0) << c.kinds << " kind " << c.fightKind;
  }
}

TEST_F(FightStatisticsTest, ConditionsFilterAndEveryCountedStepIsAnnounced) {
  auto yes = Def("yes", st::kCombo, 0, 3.0f);
  auto no = Def("no", st::kCombo, 0, 3.0f);
  no->conditions = [](const StatisticContext& c) { return c.fightKind == 99; };
  Start({yes, no});
  // The threshold is 3: a combo of 2 is ignored, 3 and 5 add one each. The other definition sees
  // the same combos, but its condition wants kind 99 and Start uses 1.
  stats.CountCombo(2);
  stats.CountCombo(3);
  stats.CountCombo(5);
  EXPECT_EQ(Count("yes"), 2);
  EXPECT_EQ(Count("no"), 0);
  EXPECT_EQ(raised, (std::vector<std::string>{"yes=1", "yes=2"}));
}

TEST_F(FightStatisticsTest, SilentModeSettlesAtTheFightEnd) {
  struct Case {
    int counted;
    int32_t expected;
  };
  // The silent count is measured against the first argument of EndFight: 3 counted against 3
  // settles to 1, 2 against 3 to 0. The zero is announced as well, as rounds=0.
  for (const Case& c : {Case{3, 1}, Case{2, 0}}) {
    raised.clear();
    Start({Def("rounds", st::kFightWon, 2)});
    for (int i = 0; i < c.counted; ++i) stats.CountFightWon();
    EXPECT_TRUE(raised.empty()) << "counted silently";
    stats.EndFight(3, true);  // the early way out settles nothing
    EXPECT_TRUE(raised.empty());
    stats.EndFight(3, false);
    EXPECT_EQ(Count("rounds"), c.expected);
    EXPECT_EQ(raised, (std::vector<std::string>{"rounds=" + std::to_string(c.expected)}));
  }
}

TEST_F(FightStatisticsTest, CommitWritesProgressAndTheEarlyCommitSkipsEndOnlyDefinitions) {
  auto plain = Def("plain", st::kFightLost);
  auto endOnly = Def("endOnly", st::kFightLost);
  endOnly->commitAtEndOnly = true;
  endOnly->progress = 7;
  Start({plain, endOnly});
  stats.CountFightLost();
  stats.Commit(true);
  EXPECT_EQ(plain->progress, 1);
  EXPECT_EQ(endOnly->progress, 7);
  // The full commit overwrites the old progress instead of adding to it: 7 becomes 1, not 8.
  stats.Commit(false);
  EXPECT_EQ(endOnly->progress, 1);
}

TEST_F(FightStatisticsTest, RoundWinTimeCountsBothTypesAtTheThreshold) {
  Start({Def("fast", st::kRoundWinFast, 0, 30.0f), Def("slow", st::kRoundWinSlow, 0, 30.0f)});
  // A time equal to the threshold satisfies both types; 31 is past the limit of 30 for the fast
  // one, so the slow one alone moves on.
  stats.CountRoundWinTime(30);
  EXPECT_EQ(Count("fast"), 1);
  EXPECT_EQ(Count("slow"), 1);
  stats.CountRoundWinTime(31);
  EXPECT_EQ(Count("fast"), 1);
  EXPECT_EQ(Count("slow"), 2);
}

TEST_F(FightStatisticsTest, TaggedKnockoutIsBlockedForTheFightOrTheRoundByItsMode) {
  // No move at all lacks every tag, as a move without the alias does.
  for (int mode : {0, 1}) {
    auto def = Def("tagged", st::kTaggedKnockout, mode);
    def->moveTag = "uppercut";
    Start({def});
    // This hit is not a knock-out, yet lacking the tag is enough to block the definition. The
    // round end then lifts the block in mode 1 and leaves it in mode 0.
    stats.RecordPlayerHit(nullptr, false, false, false, false, false, false);
    EXPECT_TRUE(stats.FindById("tagged")->blocked);
    stats.EndRound();
    stats.RecordPlayerHit(nullptr, false, false, false, true, false, false);
    EXPECT_EQ(Count("tagged"), 0) << mode;  // blocked again by the knock-out hit itself
    EXPECT_EQ(stats.FindById("tagged")->blocked, true);
    stats.EndRound();
    EXPECT_EQ(stats.FindById("tagged")->blocked, mode == 0) << mode;
  }
}

TEST_F(FightStatisticsTest, TaggedMovesCountKnockoutsAndHeadHits) {
  MoveData uppercut;
  uppercut.AddAlias("uppercut");
  auto ko = Def("ko", st::kTaggedKnockout);
  ko->moveTag = "uppercut";
  auto head = Def("head", st::kTaggedHeadHit);
  head->moveTag = "uppercut";
  Start({ko, head});
  stats.RecordPlayerHit(&uppercut, true, false, false, false, true, false);  // blocked
  EXPECT_EQ(Count("head"), 0);
  // The knock-out counts although a blocked hit came first: that move carried the tag, so the
  // definition stayed open.
  stats.RecordPlayerHit(&uppercut, true, false, false, true, false, false);
  EXPECT_EQ(Count("ko"), 1);
  EXPECT_EQ(Count("head"), 1);
}

TEST_F(FightStatisticsTest, ComebackCountsOnlyAfterTheOpponentHitThePlayerThisRound) {
  struct Case {
    std::vector<bool> hitsTaken;  // blocked flag of each opponent hit before the knock-out
    bool roundEndBetween;
    int32_t expected;
  };
  const Case cases[] = {
      {{}, false, 0},            // never hit
      {{true}, false, 1},        // a blocked hit counts as being hit
      {{false}, false, 0},       // an unblocked hit blocks the definition
      {{true}, true, 0},         // the round end forgets the hit
  };
  for (const Case& c : cases) {
    // The type text plays no part here; the definition is found by its id. A new Start per case
    // also drops the hits of the case before.
    Start({Def(st::kComebackId, "unused")});
    for (bool blocked : c.hitsTaken) stats.RecordHitTaken(blocked);
    if (c.roundEndBetween) stats.EndRound();
    stats.RecordPlayerHit(nullptr, false, false, false, true, false, false);
    EXPECT_EQ(Count(st::kComebackId), c.expected) << c.hitsTaken.size() << c.roundEndBetween;
  }
}

TEST_F(FightStatisticsTest, FirstStrikeNeedsAnUnblockedHitAndNothingCountsWithoutSetup) {
  FightStatistics empty;
  empty.CountFightWon();
  empty.RecordPlayerHit(nullptr, true, true, true, true, false, false);
  empty.Commit(false);
  EXPECT_TRUE(empty.FindByType(st::kFightWon).empty());

  Start({Def("first", st::kFirstStrike), Def("down", st::kKnockdown), Def("head", st::kHeadKnockout)});
  // The blocked hit neither counts nor uses up the first strike, so the next, unblocked one still
  // earns it.
  stats.RecordPlayerHit(nullptr, true, true, false, false, true, false);
  EXPECT_EQ(Count("first"), 0);
  stats.RecordPlayerHit(nullptr, true, true, true, true, false, false);
  EXPECT_EQ(Count("first"), 1);
  EXPECT_EQ(Count("down"), 1);
  EXPECT_EQ(Count("head"), 1);
}

}  // namespace
}  // namespace riposte
