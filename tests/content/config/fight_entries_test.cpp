// Item entries that react to fight events, the choice entry and the stat bonus entry.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/config/fight_event_entries.h"
#include "content/internal/config/stat_bonus_entry.h"
#include "content/content_hosts.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

// Common ground for the entry tests. The random generator is seeded so that picks repeat from run
// to run, and the teardown resets the hooks so that those installed by a derived fixture do not
// reach the next test.
class FightEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(7);
  }
  void TearDown() override { FightModifierHooks::ResetForTests(); }

  // All calls share one document, and loading new text destroys the previous tree. Nodes from an
  // earlier call are invalid afterwards, so finish with an entry that still needs its element
  // before parsing again.
  pugi::xml_node Parse(const char* text) {
    EXPECT_TRUE(doc_.load_string(text));
    return doc_.document_element();
  }

  pugi::xml_document doc_;
  engine::LogCapture log_;
};

// The two numbers are separate amounts, and which of them is compared depends on the entry under
// test.
FightEvent FightEntriesEvent(int type, int first = 0, int second = 0, bool flag = false) {
  return FightEvent{type, first, second, flag};
}

// Type 1 counts and type 5 sets the count back. In the sequence below the count goes 1, 2, 0, 1,
// 2, 3, so only the last event reaches the target of 3.
TEST_F(FightEntriesTest, EventCountAnswersAtTheTargetAndRestartsOnType5) {
  EventCountEntry entry(Parse(R"(<e target="3"/>)"), 1);
  EXPECT_EQ(entry.GetEventTypes(), (std::vector<int>{5, 1}));
  std::vector<bool> answers;
  for (int type : {1, 1, 5, 1, 1, 1}) answers.push_back(entry.TestEvent(FightEntriesEvent(type)));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, false, true}));

  // Two flagged events bring the count to 2, past the target of 1, without an answer. The next
  // unflagged event makes it 3 and is answered, so the target is a minimum, not an exact match.
  EventCountEntry ignoring(Parse(R"(<e target="1" ignoreFlagged="true"/>)"), 1);
  EXPECT_FALSE(ignoring.TestEvent(FightEntriesEvent(1, 0, 0, true)));
  EXPECT_FALSE(ignoring.TestEvent(FightEntriesEvent(1, 0, 0, true)));
  EXPECT_EQ(ignoring.GetCount(), 2.0f);  // flagged events still count
  EXPECT_TRUE(ignoring.TestEvent(FightEntriesEvent(1)));
}

// The entry is done while the amount is below the threshold, and the answer reports a change of
// that state, not the state itself. With threshold 5, a first 4 answers true, a second 4 answers
// false, and 5 answers true because it clears the flag.
TEST_F(FightEntriesTest, ThresholdEntriesAnswerOnlyWhenTheDoneFlagChanges) {
  ThresholdEntryA a(Parse(R"(<e threshold="5"/>)"), 1);
  EXPECT_EQ(a.GetKind(), 16);
  EXPECT_FALSE(a.GetSecondFlag());
  EXPECT_EQ(a.GetEventTypes(), (std::vector<int>{10, 11}));
  EXPECT_TRUE(a.TestEvent(FightEntriesEvent(11, 0, 4)));
  EXPECT_TRUE(a.IsDone());
  EXPECT_FALSE(a.TestEvent(FightEntriesEvent(11, 0, 4)));
  EXPECT_TRUE(a.TestEvent(FightEntriesEvent(11, 0, 5)));
  EXPECT_FALSE(a.IsDone());
  EXPECT_TRUE(a.TestEvent(FightEntriesEvent(11, 0, 4)));
  // An amount of 9 would clear the flag if type 10 were compared like type 11.
  EXPECT_FALSE(a.TestEvent(FightEntriesEvent(10, 0, 9)));  // type 10 leaves the flag
  EXPECT_TRUE(a.IsDone());

  // B compares the first amount with the rank of its word.
  ThresholdEntryB b(Parse(R"(<e rank="epic"/>)"), 2);
  EXPECT_EQ(b.GetThreshold(), 3);
  EXPECT_EQ(b.GetEventTypes(), (std::vector<int>{10, 8}));
  EXPECT_FALSE(b.TestEvent(FightEntriesEvent(8, 9, 0)));
  EXPECT_TRUE(b.TestEvent(FightEntriesEvent(8, 2, 9)));

  ThresholdEntryB unknown(Parse(R"(<e rank="shiny"/>)"), 2);
  EXPECT_EQ(unknown.GetThreshold(), 0);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "shiny"));
}

TEST_F(FightEntriesTest, SidesSwapAndClonesStartAfresh) {
  ThresholdEntryA a(Parse(R"(<e threshold="5"/>)"), 1);
  // Swapping exchanges sides 1 and 2, so doing it twice restores the first side. Side 3 has no
  // counterpart and stays.
  a.SwapSide();
  EXPECT_EQ(a.GetValue(), 2);
  a.SwapSide();
  EXPECT_EQ(a.GetValue(), 1);
  SideEntry third(doc_.document_element(), 3, 40);
  third.SwapSide();
  EXPECT_EQ(third.GetValue(), 3);

  a.SetMember(true);
  // An amount of 1 is below 5 and sets the done flag, so the check on the clone shows that
  // progress is left behind while the threshold and the member mark are taken along.
  a.TestEvent(FightEntriesEvent(11, 0, 1));
  auto clone = std::dynamic_pointer_cast<ThresholdEntryA>(a.Clone());
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->IsDone());
  EXPECT_TRUE(clone->IsMember());
  EXPECT_EQ(clone->GetThreshold(), 5);

  PlayerSideEntry player(doc_.document_element(), 2);
  EXPECT_EQ(player.GetValue(), 1);
  EXPECT_EQ(CategoryEntry(doc_.document_element()).GetValue(), 3);
}

class ChoiceTest : public FightEntriesTest {
 protected:
  // Children become named entries; an entry's range comes from its level attributes.
  void SetUp() override {
    FightEntriesTest::SetUp();
    // The hook reads level_ through the fixture at each call, so a test can change the level
    // between two picks.
    ContentHosts::Modify([this](ContentHosts& hosts) { hosts.fightModifier.progressValue = [this] { return level_; }; });
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.listReader = [](pugi::xml_node element) {
      std::vector<FightModifierPtr> list;
      for (pugi::xml_node child : element.children("n")) {
        auto entry = std::make_shared<NamedEntry>(child);
        entry->SetLevelRange(child.attribute("min").as_int(0), child.attribute("max").as_int(1000));
        list.push_back(entry);
      }
      return list;
    }; });
  }
  // The unchecked cast holds because the list reader above makes nothing but NamedEntry objects.
  // No choice at all is shown as "-".
  static std::string Name(const FightModifierPtr& entry) {
    return entry ? static_cast<NamedEntry&>(*entry).GetName() : "-";
  }
  int level_ = 5;
};

// At level 5 the entry D, which starts at 9, cannot be picked but still sits in the pool.
TEST_F(ChoiceTest, NoRepeatPicksEachEntryOnceThenStartsOver) {
  ChoiceEntry choice(Parse(
      R"(<c noRepeat="true"><n name="A"/><n name="B"/><n name="C"/><n name="D" min="9"/></c>)"));
  for (const auto& source : choice.GetSources()) EXPECT_TRUE(source->IsMember());
  std::set<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    choice.Pick();
    seen.insert(Name(choice.GetChosen()));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
  // Only D (out of range) is left: the pool starts over.
  choice.Pick();
  EXPECT_NE(Name(choice.GetChosen()), "D");
  // The pool was refilled with all four entries and the new pick taken out, which leaves three.
  EXPECT_EQ(choice.GetPool().size(), 3u);
  EXPECT_FALSE(log_.Contains(engine::LogType::Error, "level range"));
}

// An empty result does not clear an earlier choice: it stays null before the first success, and
// stays A after the level drops to 0. A minimum equal to the level counts as in range.
TEST_F(ChoiceTest, NothingInRangeLogsAndKeepsTheChoice) {
  ChoiceEntry choice(Parse(R"(<c outcome="any"><n name="A" min="10"/></c>)"));
  choice.Pick();
  EXPECT_EQ(choice.GetChosen(), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "level range"));
  level_ = 10;
  choice.Pick();
  EXPECT_EQ(Name(choice.GetChosen()), "A");
  level_ = 0;
  choice.Pick();  // repeats allowed: A stays chosen, the error comes again
  EXPECT_EQ(Name(choice.GetChosen()), "A");

  // outcome="any" accepts the opponent's side 2, whereas without the attribute only side 1 is
  // accepted of the two.
  EXPECT_TRUE(choice.AnswerOutcome(2));
  ChoiceEntry player_only(Parse(R"(<c/>)"));
  EXPECT_TRUE(player_only.AnswerOutcome(1));
  EXPECT_FALSE(player_only.AnswerOutcome(2));
}

TEST_F(ChoiceTest, SetActiveReachesEverySource) {
  ChoiceEntry choice(Parse(R"(<c><n name="A"/><n name="B"/></c>)"));
  choice.SetActive(false);
  EXPECT_FALSE(choice.IsActive());
  for (const auto& source : choice.GetSources()) EXPECT_FALSE(source->IsActive());
}

// Stats held in a map. A missing stat is reported as nullopt, which keeps it apart from a stat
// whose value is 0.
class FakeStats : public StatTableAccess {
 public:
  std::optional<int> Get(const std::string& name) const override {
    auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void Set(const std::string& name, int value) override { values[name] = value; }
  std::map<std::string, int> values;
};

// Supplies the three stat names that an "all" bonus is spread over.
class StatBonusTest : public FightEntriesTest {
 protected:
  void SetUp() override {
    FightEntriesTest::SetUp();
    ContentHosts::Modify([](ContentHosts& hosts) {
      hosts.fightModifier.statNames = [] { return std::vector<std::string>{"power", "health", "speed"}; };
    });
  }
};

// "all" and a named stat are added together: power gets 2 + 3 = 5 and the others get 2. The side
// attribute must not be taken for a stat.
TEST_F(StatBonusTest, AllStatsAndASpecificStatAddUpInEitherOrder) {
  for (const char* text : {R"(<b all="2" power="3" side="player"/>)",
                           R"(<b power="3" all="2" side="player"/>)"}) {
    StatBonusEntry entry(Parse(text), 1);
    EXPECT_EQ(entry.GetBonus("power"), 5.0f) << text;
    EXPECT_EQ(entry.GetBonus("health"), 2.0f) << text;
    EXPECT_EQ(entry.GetBonus("speed"), 2.0f) << text;
    EXPECT_FALSE(entry.GetBonus("side")) << text;
  }
}

TEST_F(StatBonusTest, ApplyTruncatesTowardZeroAndAddsNewStats) {
  StatBonusEntry entry(Parse(R"(<b power="2.9" health="-2.9" luck="4"/>)"), 2);
  FakeStats player, opponent;
  opponent.values = {{"power", 10}, {"health", 10}};
  // The bonus is cut to a whole number before it is added: 2.9 becomes 2 and makes 12, and -2.9
  // becomes -2 and makes 8, where cutting the sum 7.1 would give 7. A listed stat without a bonus
  // is written as 0 and an unlisted one, luck, starts from 0. Side 2 leaves the player's table
  // empty.
  entry.Apply({&player, &opponent});
  EXPECT_TRUE(player.values.empty());
  EXPECT_EQ(opponent.values,
            (std::map<std::string, int>{{"power", 12}, {"health", 8}, {"speed", 0}, {"luck", 4}}));
}

// Side 3 has no single table to write to, so each of the three known stats is logged once and
// neither fighter is touched.
TEST_F(StatBonusTest, AThirdSideChangesNothingAndLogsPerStat) {
  StatBonusEntry entry(Parse(R"(<b power="1"/>)"), 3);
  FakeStats player, opponent;
  entry.Apply({&player, &opponent});
  EXPECT_TRUE(player.values.empty());
  EXPECT_TRUE(opponent.values.empty());
  EXPECT_EQ(log_.Count(engine::LogType::Error), 3u);
  auto clone = std::dynamic_pointer_cast<StatBonusEntry>(entry.Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetBonuses(), entry.GetBonuses());
}

}  // namespace
}  // namespace riposte
