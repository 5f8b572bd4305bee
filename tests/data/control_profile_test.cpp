/*
 * Exercises the fight AI's scoring, control profile, range table and tick table code by feeding it
 * small XML strings or hand-filled structs and checking the numbers that come out. Scorings and
 * profiles are parsed from a pugixml document, then evaluated against a situation struct holding
 * health, memory and current moves. Profile tests share the global MoveLookup, which the fixture
 * empties and refills around each of them. Tests that involve chance seed the global RandomUtils
 * first, so their results repeat and the number of draws can itself be checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "data/internal/ai_profile_names.h"
#include "data/binary_data_reader.h"
#include "data/control_profile.h"
#include "data/fight_ai_scoring.h"
#include "data/move_lookup.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// The returned node is a handle into doc, so doc must outlive its use. A failed parse is reported
// without stopping the caller, which then goes on with whatever root the document has.
pugi::xml_node Parse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc.document_element();
}

// The document dies on return, so the scoring must hold nothing that points into the XML tree.
FightAiScoring Scoring(const char* text) {
  pugi::xml_document doc;
  return FightAiScoring(Parse(doc, text));
}

// Goes through the default constructor and Load, whereas other tests build from a node directly,
// so both ways in get used. As with Scoring, the result outlives its document.
ControlProfile Profile(const char* text) {
  pugi::xml_document doc;
  ControlProfile profile;
  profile.Load(Parse(doc, text));
  return profile;
}

// Stands in for the AI's memory with sums set by the test. A list without an entry yields three
// zeros, so it adds nothing to a score.
class FakeMemory : public AiMemorySums {
 public:
  std::array<float, 3> ListSums(std::string_view name) const override {
    auto it = sums.find(std::string(name));
    return it == sums.end() ? std::array<float, 3>{0, 0, 0} : it->second;
  }
  // Holds three sums per list, in the order that memory_a, memory_b and memory_c weigh them.
  std::map<std::string, std::array<float, 3>> sums;
};

// Registers three moves that tests reach by name in XML and by raw pointer in calls. The map keeps
// the moves alive for the whole test, so pointers from get() stay valid. The lookup is global,
// hence the clearing on both sides: moves left from another test could otherwise resolve names
// here.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MoveLookup::Clear();
    for (const char* name : {"jab", "kick", "sweep"}) {
      moves[name] = std::make_shared<MoveAiTarget>(name);
      MoveLookup::AddMove(moves[name]);
    }
  }
  void TearDown() override { MoveLookup::Clear(); }
  std::map<std::string, std::shared_ptr<MoveAiTarget>> moves;
};

TEST(FightAiScoringTest, CurvesSaturateTowardsTheLimitOfTheSumsSign) {
  struct Case {
    const char* curve;
    float bias;
    float expected;
  };
  // With limits of 10 and -10, the linear curve multiplies the sum by the limit and stops at 1:
  // 0.25 gives 2.5 and 3 gives 10. The exponential rows fit 1 - 2^-|sum|: 1 gives half the limit,
  // 2 gives three quarters. An unknown curve name behaves as linear.
  const Case cases[] = {
      {"linear", 0.0f, 0.0f},     {"linear", 0.25f, 2.5f},       {"linear", 3.0f, 10.0f},
      {"linear", -0.5f, -5.0f},   {"exponential", 0.0f, 0.0f},   {"exponential", 1.0f, 5.0f},
      {"exponential", 2.0f, 7.5f}, {"exponential", -1.0f, -5.0f}, {"wobbly", 0.25f, 2.5f},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node e = Parse(doc, "<s upper='10' lower='-10'/>");
    e.append_attribute("curve") = c.curve;
    e.append_attribute("bias") = c.bias;
    FightAiScoring s(e);
    EXPECT_FLOAT_EQ(s.Evaluate(FightAiSituation{}), c.expected) << c.curve << " " << c.bias;
  }
  // Any other curve mode gives 0; a fresh scoring is linear with everything 0.
  FightAiScoring odd = Scoring("<s base='3'/>");
  // Both limits are 0 here, so the curve part vanishes and the base of 3 is left. An unknown mode
  // gives 0 for the whole result, base included.
  EXPECT_FLOAT_EQ(odd.Evaluate({}), 3.0f);
  odd.CurveMode = 7;
  EXPECT_FLOAT_EQ(odd.Evaluate({}), 0.0f);
  EXPECT_EQ(FightAiScoring().CurveMode, 1);
}

TEST(FightAiScoringTest, FeaturesAreWeightedHealthAsDamage) {
  FightAiScoring s = Scoring(
      "<s upper='1000' lower='-1000' curve='linear' memory_a='1' own_damage='10' "
      "opponent_played='100' side_sign='-1'/>");
  // Sums below 1 stay on the linear part: the result is the sum times the limit.
  FightAiSituation t;
  t.memoryA = 0.001f;
  t.ownHealth = 0.99f;  // damage 0.01
  t.opponentPlayed = 0;
  // The weights of 100 and -1 meet inputs of 0 and must add nothing. The check's tolerance allows
  // for rounding in 1 - 0.99, which is scaled by 10 and then by 1000.
  t.sideSign = 0;
  // s = 0.001 + 0.1 = 0.101 -> 101
  EXPECT_NEAR(s.Evaluate(t), 101.0f, 0.01f);
}

TEST_F(ProfileTest, ListAndMoveWeightsAddToTheSum) {
  // The list's base of 99 must stay out of the sum, since only its memory weights count. Were it
  // added, the curve would saturate at 100 and hide the other terms.
  FightAiScoring s = Scoring(
      "<s upper='100' lower='-100'>"
      "<list name='pokes' memory_a='0.1' memory_b='0.01' memory_c='1' base='99'/>"
      "<move name='jab' value='0.2'/><move name='jab' value='0.4'/>"
      "<move name='kick' side='opponent' value='-0.05'/><move name='sweep' side='elsewhere'/>"
      "<move name='nothing' value='0.03'/></s>");
  EXPECT_EQ(s.OwnMoveWeights->size(), 3u);  // the unresolved name is kept, holding no move
  EXPECT_EQ(s.OpponentMoveWeights->size(), 1u);
  FakeMemory memory;
  memory.sums["pokes"] = {1.0f, 2.0f, 0.1f};
  FightAiSituation t;
  t.ownHealth = 1;
  t.opponentHealth = 1;
  t.memory = &memory;
  t.ownCurrent = moves["jab"].get();
  t.opponentCurrent = moves["kick"].get();
  // 0.1 + 0.02 + 0.1 (list) + 0.2 (first jab only) - 0.05 = 0.37
  EXPECT_NEAR(s.Evaluate(t), 37.0f, 1e-3f);
  // Without a current own move the unresolved entry matches.
  t.ownCurrent = nullptr;
  t.memory = nullptr;  // no memory: the list adds nothing
  // What remains is 0.03 from the unresolved entry and -0.05 from the opponent's kick. The sum of
  // -0.02 is negative, so it scales with the lower limit and gives -2.
  EXPECT_NEAR(s.Evaluate(t), -2.0f, 1e-3f);
}

TEST_F(ProfileTest, ABareProfileHasFreshScoresAndDefaults) {
  engine::LogCapture log;
  ControlProfile p = Profile("<entry name='bare' control='ai'/>");
  EXPECT_EQ(p.GetName(), "bare");
  EXPECT_EQ(p.GetKind(), 2);
  EXPECT_FLOAT_EQ(p.GetDecay().halfLifeA, 10.0f);
  EXPECT_FLOAT_EQ(p.GetDecay().halfLifeB, 10.0f);
  EXPECT_TRUE(p.GetListsA().empty());
  const std::vector<const MoveAiTarget*> list = {moves["jab"].get(), moves["kick"].get()};
  // Records the first value this seed yields. After reseeding, PickWeighted finds no weight at all
  // and returns -1, and the next value must still be that first one.
  RandomUtils::SetSeed(5);
  const float first = RandomUtils::Value();
  RandomUtils::SetSeed(5);
  EXPECT_EQ(p.PickWeighted(list, nullptr, {}), -1);
  EXPECT_FLOAT_EQ(RandomUtils::Value(), first);  // nothing was drawn
  // Empties the capture so the error checked below can come only from Patience, which falls back
  // to 1 when no entry fits.
  log.Clear();
  EXPECT_FLOAT_EQ(p.Patience(moves["jab"].get(), {}), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "patience"));
}

// An unknown kind word gives 0 and logs an error naming it. For decay, a missing element leaves
// the defaults of 10, while a present but bare one gives 0 for both values, so the two cases must
// not be merged.
TEST_F(ProfileTest, KindWordsAndDecayElement) {
  engine::LogCapture log;
  EXPECT_EQ(ControlProfile::ParseKind(ai_names::kInputKind), 1);
  EXPECT_EQ(ControlProfile::ParseKind(ai_names::kAiKind), 2);
  EXPECT_EQ(ControlProfile::ParseKind("robot"), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "robot"));
  // A decay element without attributes empties both; one with values keeps them.
  ControlProfile empty = Profile("<entry name='a' control='ai'><decay/></entry>");
  EXPECT_FLOAT_EQ(empty.GetDecay().halfLifeA, 0.0f);
  EXPECT_FLOAT_EQ(empty.GetDecay().halfLifeB, 0.0f);
  ControlProfile set =
      Profile("<entry name='a' control='ai'><decay half_life='6' round_factor='0.5'/></entry>");
  EXPECT_FLOAT_EQ(set.GetDecay().halfLifeA, 6.0f);
  EXPECT_FLOAT_EQ(set.GetDecay().halfLifeB, 0.5f);
}

// Each scoring and profile is read in one walk over its attributes and children: repeated
// names, unknown names and nodes that are not entries must read as lookups by name do.
TEST_F(ProfileTest, RepeatedNamesAndOtherNodesReadAsLookupsByName) {
  // pugixml drops processing instructions and comments by default. These flags keep them in the
  // tree, so the reader really has to step over them.
  const unsigned flags = pugi::parse_default | pugi::parse_pi | pugi::parse_comments;
  pugi::xml_document scoring_doc;
  ASSERT_TRUE(scoring_doc.load_string(
      "<s base='1' base='2' bias='x' colour='red' upper='5' curve='exponential' curve='linear'>"
      "text<!-- note --><?list name='pi'?><list name='a' base='1'/><other/></s>",
      flags));
  // Where an attribute is repeated the first one counts: base is 1, not 2, and the curve is
  // exponential, mode 0. Unknown attributes are ignored, and a limit that isn't given reads as 0.
  const FightAiScoring s(scoring_doc.document_element());
  EXPECT_FLOAT_EQ(s.Base, 1.0f);
  EXPECT_FLOAT_EQ(s.Bias, 0.0f);  // not a number
  EXPECT_FLOAT_EQ(s.UpperLimit, 5.0f);
  EXPECT_FLOAT_EQ(s.LowerLimit, 0.0f);
  EXPECT_EQ(s.CurveMode, 0);
  ASSERT_EQ(s.ListWeights->size(), 1u);  // the instruction of the same name is no entry
  EXPECT_EQ((*s.ListWeights)[0].First, "a");

  pugi::xml_document profile_doc;
  ASSERT_TRUE(profile_doc.load_string(
      "<entry name='first' control='input' name='second' control='ai' extra='v'>"
      "<counter base='0.5'/><counter base='0.9'/>"
      "<lists_a>text<!-- note --><list_a list='p' base='1'/><other/><list_a list='q'/></lists_a>"
      "</entry>",
      flags));
  const ControlProfile p(profile_doc.document_element());
  EXPECT_EQ(p.GetName(), "first");
  EXPECT_EQ(p.GetKind(), 1);
  // Repeated attributes stay in the stored list, so all five are counted, yet a lookup by name
  // returns the first.
  EXPECT_EQ(p.attributes.size(), 5u);
  EXPECT_EQ(p.Attribute("name"), "first");
  EXPECT_EQ(p.Attribute("extra"), "v");
  EXPECT_FLOAT_EQ(p.counterScore.Base, 0.5f);
  ASSERT_EQ(p.GetListsA().size(), 2u);
  EXPECT_EQ(p.GetListsA()[0].First, "p");
  EXPECT_EQ(p.GetListsA()[1].First, "q");
  // Load on a used profile replaces everything.
  ControlProfile reused = p;
  // Parsing into profile_doc again discards the tree the profile was first built from. Two
  // attributes and no children must then leave no trace of the old lists or counter score.
  reused.Load(Parse(profile_doc, "<entry name='other' control='ai'/>"));
  EXPECT_EQ(reused.GetName(), "other");
  EXPECT_EQ(reused.attributes.size(), 2u);
  EXPECT_TRUE(reused.GetListsA().empty());
  EXPECT_FLOAT_EQ(reused.counterScore.Base, 0.0f);
}

// The profile's own children of one name (decay, stance scores, range ends) read the first of
// that name, and lists of any length keep their entries in order (a usual list is kept from its
// count, a long one walked twice).
TEST_F(ProfileTest, FirstChildOfEachNameAndListsOfAnyLength) {
  pugi::xml_document doc;
  // The attributes and the range ends stand in reverse order on purpose: values must be matched by
  // name, not by position. Later duplicates carry different numbers, so taking the wrong one
  // shows.
  std::string text =
      "<entry name='n' control='ai'>"
      "<decay round_factor='2' half_life='3' half_life='9'/><decay half_life='7'/>"
      "<stance><!-- c --><stance4 base='4'/><stance2 base='2'/><stance4 base='8'/></stance>"
      "<reaction_range><high base='6'/><low base='1'/><low base='5'/></reaction_range>"
      "<weights>";
  // An unrelated element follows each weight, so a count of all children would give 40 where 20
  // entries are expected.
  for (int i = 0; i < 20; ++i) {
    text += "<weight name='w" + std::to_string(i) + "' base='" + std::to_string(i) + "'/><x/>";
  }
  text += "</weights><patience><for name='a' base='1'/><for name='b' base='2'/></patience>"
          "</entry>";
  ASSERT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments));
  const ControlProfile p(doc.document_element());
  EXPECT_FLOAT_EQ(p.GetDecay().halfLifeA, 3.0f);
  EXPECT_FLOAT_EQ(p.GetDecay().halfLifeB, 2.0f);
  EXPECT_FLOAT_EQ(p.stanceScore2.Base, 2.0f);
  EXPECT_FLOAT_EQ(p.stanceScore3.Base, 0.0f);
  EXPECT_FLOAT_EQ(p.stanceScore4.Base, 4.0f);
  // The low end always lands in First and the high end in Second, although high comes first in the
  // XML.
  EXPECT_FLOAT_EQ(p.reactionRange.First.Base, 1.0f);
  EXPECT_FLOAT_EQ(p.reactionRange.Second.Base, 6.0f);
  ASSERT_EQ(p.moveWeights.size(), 20u);
  for (std::size_t i = 0; i < p.moveWeights.size(); ++i) {
    EXPECT_EQ(p.moveWeights[i].First, "w" + std::to_string(i));
    EXPECT_FLOAT_EQ(p.moveWeights[i].Second.Base, static_cast<float>(i));
  }
  ASSERT_EQ(p.patience.size(), 2u);
  EXPECT_EQ(p.patience[1].First, "b");
}

// A list entry's name is its first attribute of that name wherever it stands among the
// scoring's own, and "" when it has none; the scoring reads the same either way.
TEST_F(ProfileTest, AListEntryNameIsItsFirstNameAttributeWhereverItStands) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(
      "<entry name='n' control='ai'><lists_b>"
      "<list_b list='first' base='1' upper='2'/>"
      "<list_b base='3' upper='4' list='last'/>"
      "<list_b base='5' list='one' list='two'/>"
      "<list_b base='6'/>"
      "</lists_b></entry>");
  ASSERT_TRUE(parsed);
  const ControlProfile p(doc.document_element());
  const auto& lists = p.GetListsB();
  ASSERT_EQ(lists.size(), 4u);
  // The bases differ per entry, so a name paired with the wrong scoring fails. The last entry has
  // no name attribute and is kept under an empty name.
  const std::pair<const char*, float> expected[] = {{"first", 1}, {"last", 3}, {"one", 5}, {"", 6}};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(lists[i].First, expected[i].first) << i;
    EXPECT_FLOAT_EQ(lists[i].Second.Base, expected[i].second) << i;
  }
  // This entry's limit stands before its name attribute, so looking for the name must not skip
  // what precedes it.
  EXPECT_FLOAT_EQ(lists[1].Second.UpperLimit, 4.0f);
}

TEST_F(ProfileTest, PickWeightedWeighsTheFallbackForNullEntries) {
  ControlProfile p = Profile(
      "<entry name='w' control='ai'><weights>"
      "<weight name='jab' base='1'/><weight name='kick' base='1'/><weight name='sweep' base='50'/>"
      "</weights></entry>");
  // The null in the middle takes the fallback's weight and can be picked as index 1. With a null
  // fallback it weighs nothing.
  const std::vector<const MoveAiTarget*> list = {moves["jab"].get(), nullptr, moves["kick"].get()};
  std::map<int, int> with_fallback, without;
  RandomUtils::SetSeed(11);
  for (int i = 0; i < 400; ++i) ++with_fallback[p.PickWeighted(list, moves["sweep"].get(), {})];
  for (int i = 0; i < 400; ++i) ++without[p.PickWeighted(list, nullptr, {})];
  // About 385 of 400 picks are expected here, and about 200 for each of the two moves without a
  // fallback. The bounds sit far below that, so they test the weighting and not an exact random
  // sequence.
  EXPECT_GT(with_fallback[1], 300);  // the fallback weighs 50 of 52
  EXPECT_EQ(with_fallback.count(-1), 0u);
  EXPECT_EQ(without.count(1), 0u);
  EXPECT_GT(without[0], 100);
  EXPECT_GT(without[2], 100);
  // An empty-name entry weighs every move; the first matching entry wins.
  ControlProfile any = Profile(
      "<entry name='w' control='ai'><weights><weight name='kick' base='2'/>"
      "<weight name='' base='3'/><weight name='jab' base='9'/></weights></entry>");
  // Order decides: kick meets its own entry before the empty name and gets 2, while jab meets the
  // empty name first and gets 3, never reaching its 9.
  EXPECT_FLOAT_EQ(any.MoveWeight(moves["kick"].get(), {}), 2.0f);
  EXPECT_FLOAT_EQ(any.MoveWeight(moves["jab"].get(), {}), 3.0f);
  // This profile has no empty-name entry, so a null move matches nothing and weighs 0.
  EXPECT_FLOAT_EQ(p.MoveWeight(nullptr, {}), 0.0f);
  EXPECT_EQ(p.PickWeighted({}, nullptr, {}), -1);
}

TEST_F(ProfileTest, RangesDrawOnceBetweenTheirScoresAndTruncate) {
  // The bounds tell truncation from its neighbours: 3.7 to 3.9 would round to 4, and -2.5 to -2.1
  // would floor to -3. The distance range has its ends swapped and must still stay between 1 and
  // 5, without being cut to a whole number.
  ControlProfile p = Profile(
      "<entry name='r' control='ai'>"
      "<reaction_range><low base='3.7'/><high base='3.9'/></reaction_range>"
      "<punish_range><low base='-2.5'/><high base='-2.1'/></punish_range>"
      "<distance_range><low base='5'/><high base='1'/></distance_range></entry>");
  RandomUtils::SetSeed(3);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(p.ReactionTicks({}), 3);
    EXPECT_EQ(p.PunishWindow({}), -2);  // toward zero
    const float d = p.DistanceOffset({});
    EXPECT_GE(d, 1.0f);
    EXPECT_LE(d, 5.0f);
  }
  // Exactly one draw per range.
  RandomUtils::SetSeed(9);
  // Skips the first value to learn the second. If the offset call drew nothing the next value
  // would be the first, and if it drew twice it would be the third.
  RandomUtils::Value();
  const float second = RandomUtils::Value();
  RandomUtils::SetSeed(9);
  p.OpponentTickOffset({});
  EXPECT_FLOAT_EQ(RandomUtils::Value(), second);
}

TEST_F(ProfileTest, PatienceTakesTheFirstFittingEntry) {
  ControlProfile p = Profile(
      "<entry name='p' control='ai'><patience><for name='kick' base='0.2'/>"
      "<for name='' base='0.7'/><for name='jab' base='0.9'/></patience></entry>");
  // Kick finds its own entry first. Jab and a null move both stop at the empty name, so jab's
  // later 0.9 is never used.
  EXPECT_FLOAT_EQ(p.Patience(moves["kick"].get(), {}), 0.2f);
  EXPECT_FLOAT_EQ(p.Patience(moves["jab"].get(), {}), 0.7f);
  EXPECT_FLOAT_EQ(p.Patience(nullptr, {}), 0.7f);
  ControlProfile named_only =
      Profile("<entry name='p' control='ai'><patience><for name='kick' base='0.2'/></patience></entry>");
  // Capturing starts after the profile is loaded, so the count of one covers the failed Patience
  // call alone.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(named_only.Patience(nullptr, {}), 1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

// Three thresholds bound two intervals, each including its start and excluding its end: 10 belongs
// to the second, while 20 lies past the last and gives -1, as does anything below the first.
TEST(RangeTableTest, IntervalsStartAtTheirThresholdAndShortValueListsGiveNone) {
  RangeTable table;
  table.thresholds = {0.0f, 10.0f, 20.0f};
  table.values = {5, 7};
  struct Case {
    float x;
    int value;
  };
  const Case cases[] = {{0.0f, 5}, {9.99f, 5}, {10.0f, 7}, {20.0f, -1}, {-0.01f, -1}};
  for (const Case& c : cases) EXPECT_EQ(table.Lookup(c.x), c.value) << c.x;
  // Decoded tables are outside input: fewer values than intervals, or a single threshold.
  table.values = {5};
  // 15 falls in the second interval, which has no value, so the lookup must give -1 rather than
  // read past the list.
  EXPECT_EQ(table.Lookup(15.0f), -1);
  table.thresholds = {0.0f};
  // A single threshold bounds no interval, so even its own value isn't contained.
  EXPECT_FALSE(table.Contains(0.0f));
  EXPECT_EQ(table.Lookup(0.0f), -1);
}

// The index is the tick minus the base: with base -2, tick 0 gives index 2. Past the end it is -1,
// but before the base the negative difference is returned as it is, -98 for tick -100. Callers
// must therefore test for below 0, not for -1. Tick -1 has a valid index but a null row, so GetRow
// can return null inside the range.
TEST(TickTableTest, RowsCountFromTheBaseTick) {
  AiSection table;
  table.value = -2;
  table.rows = {std::make_shared<AiRow>(), nullptr, std::make_shared<AiRow>()};
  struct Case {
    int tick;
    int index;
    bool row;
  };
  const Case cases[] = {{-2, 0, true}, {-1, 1, false}, {0, 2, true}, {1, -1, false},
                        {-3, -1, false}, {-100, -98, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.IndexOf(c.tick), c.index) << c.tick;
    EXPECT_EQ(table.GetRow(c.tick) != nullptr, c.row) << c.tick;
  }
  // The last tick is base plus row count minus one, -2 + 3 - 1 = 0. By the same sum an empty table
  // gives -1.
  EXPECT_EQ(table.GetLastTick(), 0);
  AiSection empty;
  EXPECT_EQ(empty.IndexOf(0), -1);
  EXPECT_EQ(empty.GetRow(0), nullptr);
  EXPECT_EQ(empty.GetLastTick(), -1);

  AiGroup set;
  // The leading null section checks that the search by name steps over empty slots. The table is
  // copied, so naming the copy leaves the local one unchanged.
  set.sections = {nullptr, std::make_shared<AiSection>(table)};
  set.sections[1]->name = "hand";
  EXPECT_EQ(set.FindTable("hand"), set.sections[1].get());
  EXPECT_EQ(set.FindTable("foot"), nullptr);
}

}  // namespace
}  // namespace riposte
