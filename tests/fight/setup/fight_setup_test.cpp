/*
 * Tests how FightSetup files its entries into lists, draws random choices, splits side
 * adjustments, works out the ratio in Prepare and takes level values from tier lists, and what a
 * default FightStage holds. The small Entry classes below supply figures directly, so most tests
 * need no XML. Scales, counters and the profile switch reach the set-up through SetupHooks stored
 * in FightGameHosts. Those hooks outlast a test, so the fixture resets them in TearDown.
 */
#include "fight/setup/fight_setup.h"

#include <gtest/gtest.h>

#include "fight/internal/setup/fight_stage.h"

#include <cmath>

#include "fight/fight_game_hosts.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"
#include "content/items/shop_item.h"

namespace riposte {
namespace {

// A plain entry of a kind, with its list selector.
class Entry : public FightModifier, public SetupEntryInfo {
 public:
  // The base class gets an empty XML node, so an entry is described by its kind and selector
  // alone.
  Entry(int kind, int selector) : FightModifier(kind, pugi::xml_node()), selector_(selector) {}
  int ListSelector() const override { return selector_; }
  bool IsActiveNow() const override { return active; }
  // Public so that a test can switch an option off before a choice is drawn.
  bool active = true;

 private:
  int selector_;
};

class Parameters : public Entry, public FightParameterSource {
 public:
  // The selector 2 files the entry in both entriesA and entriesB. Prepare sets the opponent's
  // rating against the player's, so ratings 2 and 1 contribute a factor of 1/2.
  Parameters(float p, float o, float off) : Entry(33, 2), p_(p), o_(o), off_(off) {}
  float PlayerRating() const override { return p_; }
  float OpponentRating() const override { return o_; }
  float DifficultyOffset() const override { return off_; }

 private:
  float p_, o_, off_;
};

class Requirement : public Entry, public RequirementSource {
 public:
  // What enters the ratio is the shortfall: a need of 5 against a profile counter of 1 leaves 4.
  Requirement(std::string key, int32_t need) : Entry(36, 2), key_(std::move(key)), need_(need) {}
  const std::string& CounterKey() const override { return key_; }
  int32_t RequiredCount() const override { return need_; }

 private:
  std::string key_;
  int32_t need_;
};

class Adjustment : public Entry, public SideAdjustmentSource {
 public:
  // The pairs may mix plain and marked keys; the side decides which of them a query gets back.
  Adjustment(int side, std::vector<StatPair> pairs) : Entry(10, 2), side_(side), pairs_(std::move(pairs)) {}
  int Side() const override { return side_; }
  const std::vector<StatPair>& Adjustments() const override { return pairs_; }

 private:
  int side_;
  std::vector<StatPair> pairs_;
};

class FightSetupTest : public ::testing::Test {
 protected:
  void TearDown() override { SetupHooks::ResetForTests(); }
};

template <class T>
bool Holds(const std::vector<FightModifierPtr>& list, const std::shared_ptr<T>& entry) {
  // Compares pointers, so an equal but separate entry does not count as held.
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST_F(FightSetupTest, ListSelectorPicksTheEntryLists) {
  struct Case {
    int selector;
    bool inA, inB;
  };
  // Selector 0 files the entry in entriesB alone and 1 in entriesA alone; 2 and 7 both file it in
  // the two lists. The entry is added twice, yet allEntries has to hold it once.
  for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{7, true, true}}) {
    FightSetup setup;
    auto entry = std::make_shared<Entry>(35, c.selector);
    setup.AddEntry(entry);
    setup.AddEntry(entry);
    EXPECT_EQ(Holds(setup.entriesA, entry), c.inA) << c.selector;
    EXPECT_EQ(Holds(setup.entriesB, entry), c.inB) << c.selector;
    EXPECT_EQ(setup.allEntries.size(), 1u);
  }
}

TEST_F(FightSetupTest, KindsOutsideTheRangeAreRefused) {
  engine::LogCapture log;
  FightSetup setup;
  setup.AddEntry(std::make_shared<Entry>(41, 2));
  setup.AddEntry(std::make_shared<Entry>(-1, 2));
  EXPECT_TRUE(setup.allEntries.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "41"));
}

// The kept and the pending entry share kind and selector, so removal has to go by the entry
// itself. An entry of kind 1 also joins itemEntries and a choice joins choiceEntries, and a
// pending one must leave those lists as well.
TEST_F(FightSetupTest, PendingEntriesLeaveEveryListTheyJoined) {
  FightSetup setup;
  auto kept = std::make_shared<Entry>(1, 2);
  auto pending = std::make_shared<Entry>(1, 2);
  auto choice = std::make_shared<RandomChoiceEntry>();
  setup.AddEntry(kept);
  setup.AddPendingEntry(pending);
  setup.AddPendingEntry(choice);
  setup.RemovePendingEntries();
  EXPECT_EQ(setup.allEntries, (std::vector<FightModifierPtr>{kept}));
  EXPECT_EQ(setup.itemEntries, (std::vector<FightModifierPtr>{kept}));
  EXPECT_TRUE(setup.choiceEntries.empty());
  EXPECT_EQ(setup.entriesA, (std::vector<FightModifierPtr>{kept}));
  EXPECT_EQ(setup.entriesB, (std::vector<FightModifierPtr>{kept}));
}

TEST_F(FightSetupTest, NoRepeatChoiceUsesEveryOptionBeforeStartingOver) {
  RandomUtils::SetSeed(7);
  RandomChoiceEntry choice;
  choice.noRepeat = true;
  for (int i = 0; i < 3; ++i) choice.options.push_back(std::make_shared<Entry>(1, 2));
  // The draw is made from candidates, not from options. Options pushed in directly do not fill it,
  // so the test has to.
  choice.candidates = choice.options;
  std::vector<FightModifierPtr> picked;
  for (int i = 0; i < 3; ++i) {
    choice.PickRandom();
    picked.push_back(choice.GetChoice());
  }
  std::vector<FightModifierPtr> sorted = picked;
  // std::unique finds only neighbouring duplicates, so the picks are sorted by address first.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // The fourth draw finds all three options used. The pool is filled again and one is taken, which
  // leaves one used and two candidates.
  choice.PickRandom();
  EXPECT_EQ(choice.used.size(), 1u);
  EXPECT_EQ(choice.candidates.size(), 2u);
}

TEST_F(FightSetupTest, ChoiceWithoutActiveOptionsKeepsItsChoice) {
  engine::LogCapture log;
  RandomChoiceEntry choice;
  auto inactive = std::make_shared<Entry>(1, 2);
  inactive->active = false;
  choice.options = {inactive};
  choice.candidates = choice.options;
  choice.PickRandom();
  // No option is active, so the draw logs one error and the choice stays at the null it started
  // with.
  EXPECT_EQ(choice.GetChoice(), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(FightSetupTest, RerollIsTheSameForTheSameProgressSeed) {
  class Progress : public SetupProgress {
   public:
    int32_t Count() const override { return 0; }
    int32_t Seed() const override { return 1234; }
    bool TryRenew(int32_t) override { return true; }
  };
  // Every call builds a new set-up with new options, so the result is given as an index, which can
  // be compared between calls where pointers could not. A choice that is still null is not found,
  // and the index is then 5, one past the last option.
  auto roll = [](bool inFight) {
    FightSetup setup;
    setup.SetKind(7);
    setup.progress = std::make_shared<Progress>();
    auto choice = std::make_shared<RandomChoiceEntry>();
    choice->mode = 1;
    for (int i = 0; i < 5; ++i) choice->options.push_back(std::make_shared<Entry>(1, 2));
    choice->candidates = choice->options;
    setup.AddEntry(choice);
    setup.SetInFight(inFight);
    setup.RerollChoices();
    auto index = std::find(choice->options.begin(), choice->options.end(), choice->choice) - choice->options.begin();
    return std::make_pair(static_cast<int>(index), setup.rerollPending);
  };
  // The shared generator goes on as if no reroll had happened (no clock enters it).
  RandomUtils::SetSeed(99);
  // The first value after seed 99 is noted and the generator is seeded again. If the reroll drew
  // from the shared generator without restoring it, the next value would differ.
  const float expected = RandomUtils::Value();
  RandomUtils::SetSeed(99);
  auto first = roll(false);
  EXPECT_EQ(RandomUtils::Value(), expected);
  EXPECT_LT(first.first, 5);
  EXPECT_EQ(roll(false), first);
  // During a fight the reroll is put off: nothing is drawn and rerollPending is set.
  auto during = roll(true);
  EXPECT_EQ(during.first, 5);  // nothing chosen
  EXPECT_TRUE(during.second);
}

TEST_F(FightSetupTest, MoreThanOneRoundNeedsTwoOpponentsAndTwoRounds) {
  struct Case {
    int opponents, rounds;
    bool expected;
  };
  for (const Case c : {Case{1, 3, false}, Case{2, 1, false}, Case{2, 2, true}, Case{3, 5, true}}) {
    FightSetup setup;
    setup.roundCount = c.rounds;
    for (int i = 0; i < c.opponents; ++i) setup.AddOpponent(std::make_shared<FighterLoadout>());
    EXPECT_EQ(setup.HasMoreThanOneRound(), c.expected) << c.opponents << "/" << c.rounds;
  }
}

TEST_F(FightSetupTest, SideAdjustmentsSplitOnTheMarker) {
  FightSetup setup;
  std::string marked = std::string("power") + setup_names::kAdjustmentMarker;
  setup.AddEntry(std::make_shared<Adjustment>(2, std::vector<StatPair>{{"power", 1}, {marked, 2}}));
  setup.AddEntry(std::make_shared<Adjustment>(3, std::vector<StatPair>{{"luck", 3}, {marked, 4}}));
  // For side 1, the side-2 entry gives just its marked pair and the side-3 entry just its plain
  // one, so the values 1 and 4 must not appear. The results follow the order in which the entries
  // were added.
  auto side1 = setup.GetSideAdjustments(1);
  ASSERT_EQ(side1.size(), 2u);
  EXPECT_EQ(side1[0].Second, 2);  // the side-2 entry's marked key
  EXPECT_EQ(side1[1].Second, 3);  // the side-3 entry's plain key
}

TEST_F(FightSetupTest, PrepareWithEvenRatingsIsTheOffsetTerm) {
  SetupHooks hooks;
  hooks.difficultyScale = [] { return 4.0f; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
  FightSetup setup;
  setup.AddEntry(std::make_shared<Parameters>(1, 1, 0));
  FighterLoadout player, opponent;
  player.isPlayer = true;
  // With a scale of 4, a bonus of 0 gives 1, 3 gives 2^1.5, about 2.83, and -2 gives 2^-1 = 0.5.
  // Set-up and loadouts are reused in the loop, so Prepare must not carry anything over from one
  // call to the next.
  for (int bonus : {0, 1, 3, -2}) {
    opponent.setupBonus = bonus;
    EXPECT_FLOAT_EQ(setup.Prepare(player, opponent), std::pow(2.0f, 2.0f * bonus / 4.0f)) << bonus;
  }
}

TEST_F(FightSetupTest, PrepareRequirementsRaiseTheRatio) {
  SetupHooks hooks;
  hooks.difficultyScale = [] { return 1.0f; };
  hooks.requirementScale = [] { return 2.0f; };
  hooks.profileCounter = [](const std::string& key) { return key == "wins" ? 1 : 0; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
  FightSetup setup;
  setup.AddEntry(std::make_shared<Parameters>(2, 1, 0));
  // The profile has 1 of the 5 wins, so 4 are lacking. The requirement scale of 2 divides that,
  // which gives the exponents 4/2 and -4/2 worked out below.
  setup.AddEntry(std::make_shared<Requirement>("wins", 5));
  FighterLoadout player, opponent;
  // up = 2^(4/2) = 4, down = 2^(-4/2) = 1/4; ratio 1/2: 4 * 0.5 / 0.25 = 8.
  EXPECT_FLOAT_EQ(setup.Prepare(player, opponent), 8.0f);
}

TEST_F(FightSetupTest, PrepareWithZeroScalesOrRatingUsesOneAndLogs) {
  engine::LogCapture log;
  SetupHooks hooks;
  hooks.difficultyScale = [] { return 0.0f; };
  hooks.requirementScale = [] { return 0.0f; };
  // Both scales and the player's rating are 0, and each has to be replaced by 1 with an error
  // line, hence the three errors expected at the end. Dividing by any of them would make the ratio
  // infinite or not a number.
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
  FightSetup setup;
  setup.AddEntry(std::make_shared<Parameters>(0, 3, 1));
  // No profileCounter hook is set, so the counter has to be taken as 0 and the one required win is
  // lacking: up is 2^1 and down 2^-1.
  setup.AddEntry(std::make_shared<Requirement>("wins", 1));
  FighterLoadout player, opponent;
  opponent.fallbackA = 0;  // no rating at all for the player
  float ratio = setup.Prepare(player, opponent);
  EXPECT_TRUE(std::isfinite(ratio));
  // rating 1, up 2, down 1/2, offset 2^2: 2 * 3 / 0.5 * 4 = 48.
  EXPECT_FLOAT_EQ(ratio, 48.0f);
  EXPECT_GE(log.Count(engine::LogType::Error), 3u);
}

TEST_F(FightSetupTest, PrepareAgainstNobodyIsZero) {
  engine::LogCapture log;
  FightSetup setup;
  FighterLoadout player;
  EXPECT_EQ(setup.PrepareAgainstLastOpponent(player, {}), 0.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(FightSetupTest, PrepareLeavesTheSlotsAsTheyWere) {
  SetupHooks hooks;
  hooks.difficultyScale = [] { return 1.0f; };
  FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
  FightSetup setup;
  setup.AddEntry(std::make_shared<Parameters>(1, 1, 0));
  FighterLoadout player, opponent;
  auto item = std::make_shared<ShopItem>();
  // The item makes the record differ from that of empty slots, so a Prepare that cleared the slots
  // would be noticed.
  player.SetSlotItem(loadout_names::kSlotA, item);
  SlotRecord before;
  player.SaveSlots(before);
  setup.Prepare(player, opponent);
  SlotRecord after;
  player.SaveSlots(after);
  EXPECT_TRUE(before == after);
}

// The tier lists of a set-up's preparations give its level-dependent values: the last
// preparation's first tier covering the level, its alternate tiers while the profile switch is
// on, and 0 when nothing covers the level.
TEST_F(FightSetupTest, LevelValuesComeFromTheLastTierList) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<prep>"
      "<early><tier a='1' b='1' level='1'/></early>"
      "<levels>"
      "<tier max='4' a='100' b='20' level='1'/>"
      "<tier min='5' max='9' a='250' b='9000000000' level='5'/>"
      "<tier min='7' max='30' a='-1' b='-2' level='7'/>"  // overlaps: the earlier tier wins
      "<altTier min='10' a='900' b='300' level='20'/>"
      "</levels>"
      "<none/>"
      "</prep>"));
  pugi::xml_node prep = doc.child("prep");
  auto early = std::make_shared<FightPreparation>(prep.child("early"), 0, 0);
  auto levels = std::make_shared<FightPreparation>(prep.child("levels"), 0, 0);
  auto none = std::make_shared<FightPreparation>(prep.child("none"), 0, 0);
  // The altTier is not among the three: alternate tiers are kept apart from the plain ones.
  EXPECT_EQ(levels->GetTiers().size(), 3u);
  EXPECT_FALSE(none->HasTiers());

  struct Case {
    const char* what;
    std::vector<FightPreparationPtr> preparations;
    bool alternate;
    int32_t level;
    int64_t a, b;
    int32_t c;
  };
  // Bounds are inclusive, and a tier without max is open upwards: the altTier from 10 covers level
  // 12. Without min, a tier covers level 0 but not -1. Level 8 lies in both 5 to 9 and 7 to 30,
  // and the earlier tier wins. The last row shows that an empty last list gives zeros and does not
  // fall back to the preparation before it.
  const Case cases[] = {
      {"no preparations", {}, false, 3, 0, 0, 0},
      {"below the first upper bound", {early, levels}, false, 0, 100, 20, 1},
      {"on the upper bound", {early, levels}, false, 4, 100, 20, 1},
      {"on the next lower bound; 64-bit kept", {early, levels}, false, 5, 250, 9000000000, 5},
      {"overlap: the first tier wins", {early, levels}, false, 8, 250, 9000000000, 5},
      {"only the later tier covers it", {early, levels}, false, 12, -1, -2, 7},
      {"beyond every tier", {early, levels}, false, 31, 0, 0, 0},
      {"a negative level is below every tier", {early, levels}, false, -1, 0, 0, 0},
      {"the alternate tiers with the switch on", {early, levels}, true, 12, 900, 300, 20},
      {"the alternate tiers do not cover it", {early, levels}, true, 4, 0, 0, 0},
      {"no alternate tiers: the plain ones", {levels, early}, true, 12, 1, 1, 1},
      {"the last list has no tiers", {levels, none}, false, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupHooks hooks;
    const bool alternate = c.alternate;
    // The hook stays in the shared hosts after this pass of the loop, so it captures the flag by
    // value and not by reference.
    hooks.profileSwitch = [alternate] { return alternate; };
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.setup = hooks; });
    FightSetup setup;
    // The 77s occur nowhere in the tiers, so a row that expects 0 passes only if UpdateLevel
    // really writes the zeros.
    setup.levelValueA = 77;
    setup.levelValueB = 77;
    setup.levelValueC = 77;
    for (const auto& p : c.preparations) setup.AddPreparation(p);
    setup.UpdateLevel(c.level);
    EXPECT_EQ(setup.levelValueA, c.a);
    EXPECT_EQ(setup.levelValueB, c.b);
    EXPECT_EQ(setup.levelValueC, c.c);
  }
}

TEST_F(FightSetupTest, OpponentEntriesAreThePreparations) {
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<p/>"));
  FightSetup setup;
  auto prep = std::make_shared<FightPreparation>(doc.child("p"), 2, 6);
  setup.AddOpponentEntry(prep);
  // A null preparation is ignored, so the size stays 1 and index 1 lies past the end.
  setup.AddPreparation(nullptr);
  ASSERT_EQ(setup.GetPreparations().size(), 1u);
  EXPECT_EQ(setup.GetOpponentByIndex(0), prep);
  EXPECT_EQ(setup.GetOpponentByIndex(1), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Log), 1u) << "past the end: an info line";
}

// A stage made without names stands on the rules' default stage, everything else empty.
TEST(FightStageTest, TheDefaultStageIsTheRulesDefaultAndEmpty) {
  const FightStage plain;
  EXPECT_EQ(plain.name, FightStage::kBuiltInDefaultName);
  EXPECT_FALSE(plain.secondName);
  EXPECT_TRUE(plain.texts.empty());
  EXPECT_EQ(plain.first.x, 0.0f);
  EXPECT_EQ(plain.second.z, 0.0f);
  for (float v : plain.values) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(plain.number, 0);
  FightStage::SetDefaultName("courtyard");
  EXPECT_EQ(FightStage().name, "courtyard");
  // The default name is static and would carry over into other tests, so it is put back. The check
  // before it is an EXPECT, which lets this line run even when that check fails.
  FightStage::SetDefaultName(FightStage::kBuiltInDefaultName);
}

}  // namespace
}  // namespace riposte
