// The fight statistic definitions read from a document: their fields, their test trees and
// condition lists, the sample data set and the document bounds.
#include "fight/tracking/fight_stat_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzFightStats(const std::uint8_t* data, std::size_t size);
}
namespace {

// Loads definitions from XML literals while a test table turns condition names into numbers. The
// evaluation tests rely on them: a StatisticContext starting with 1 is a ladder or duel, 2 a raid
// or gauntlet, and an unknown name gives 0.
class FightStatReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = [](const std::string& name) {
      if (name == "ladder" || name == "duel") return 1;
      if (name == "raid" || name == "gauntlet") return 2;
      return 0;
    }; });
  }
  // The table sits in shared host state, so it is taken out again; otherwise later tests in the
  // process would still resolve names through it.
  void TearDown() override { ContentHosts::Modify([&](ContentHosts& hosts) { hosts.conditionCode = nullptr; }); }
  // Replaces the held document and loads its root element as one statistic. A second call ends the
  // life of the first one's nodes, yet tests go on using the earlier definition, so a definition
  // must not depend on its XML nodes.
  FightStatDefPtr LoadOne(const std::string& xml) {
    document_.reset();
    EXPECT_TRUE(document_.load_string(xml.c_str()));
    return FightStatReader::Load(document_.first_child());
  }
  pugi::xml_document document_;
};

TEST_F(FightStatReaderTest, FieldsModeAndKindComeFromTheirTexts) {
  const auto def = LoadOne(
      R"(<statistic id="s" value="2.5" type="fightWon" fights="ladder|raid" move="jab" slotItem="sword"
          keyA="a" keyB="b" max="hard" min="1" flag="true"/>)");
  EXPECT_EQ(def->id, "s");
  EXPECT_FLOAT_EQ(def->threshold, 2.5f);
  EXPECT_EQ(def->typeText, "fightWon");
  EXPECT_EQ(def->fightKinds, "ladder|raid");
  EXPECT_EQ(def->moveTag, "jab");
  EXPECT_EQ(def->slotItemId, "sword");
  EXPECT_EQ(def->keyTextA + def->keyTextB, "ab");
  // Both bounds are kept as text, so a name such as hard can be resolved later, when a fight's
  // difficulty is compared.
  EXPECT_EQ(def->maxBound + def->minBound, "hard1");
  EXPECT_TRUE(def->flag);
  EXPECT_EQ(def->progress, 0);

  struct Case {
    const char* attributes;
    int mode;
    int kind;
  };
  // Without attributes the mode is 0 and the kind 3. The mode text gives 1 for round and 2 for
  // silent; the kind text gives 0 for fight and 1 for round. With anyKind true the kind is 2
  // whatever the text says; with false the text decides again.
  const Case cases[] = {
      {"", 0, 3},  // no kind text is "anything else"
      {"mode='round' kind='fight'", 1, 0},
      {"mode='silent' kind='round'", 2, 1},
      {"mode='Silent' kind='Round'", 0, 3},  // the texts compare exactly
      {"kind='fight' anyKind='true'", 0, 2},  // the switch wins over the text
      {"kind='round' anyKind='false'", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const auto loaded = LoadOne(std::string("<statistic ") + c.attributes + "/>");
    EXPECT_EQ(loaded->mode, c.mode);
    EXPECT_EQ(loaded->kind, c.kind);
    EXPECT_TRUE(loaded->id.empty());
    EXPECT_FALSE(loaded->flag);
  }
}

TEST_F(FightStatReaderTest, ChildrenFillTheAllOfTreeAndTheConditionList) {
  engine::LogCapture log;
  // The group and code elements go into the tree, the record elements into the condition list.
  // Five elements therefore give two tree children and two list entries, and the fifth is the
  // unknown one.
  const auto def = LoadOne(R"(<statistic id="s">
      <group type="any"><code type="ladder"/><code type="raid"/></group>
      <code type="raid" invert="true"/>
      <record id="guard"/>
      <record type="ladder"/>
      <!-- a note -->
      <bonus/>
    </statistic>)");
  ASSERT_TRUE(def->tree);
  EXPECT_EQ(def->tree->GetMode(), 2);
  EXPECT_EQ(def->tree->GetChildren().size(), 2u);
  EXPECT_EQ(def->conditionList->Size(), 2u);
  // An unknown element is logged by name and does not cost the definition its other children.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "bonus"));

  // Ladder (1) is in the group and not raid; raid fails the inverted leaf; 3 is in no group.
  EXPECT_TRUE(def->Evaluate(StatisticContext{1, 0.0f}));
  EXPECT_FALSE(def->Evaluate(StatisticContext{2, 0.0f}));
  EXPECT_FALSE(def->Evaluate(StatisticContext{3, 0.0f}));
  ASSERT_TRUE(def->conditions);
  EXPECT_TRUE(def->conditions(StatisticContext{1, 0.0f}));

  // Both listed conditions: the entry text and the item type (ladder is 1).
  EXPECT_TRUE(def->AllConditionsHold(ConditionSubject{1, "guard"}));
  EXPECT_FALSE(def->AllConditionsHold(ConditionSubject{2, "guard"}));
  EXPECT_FALSE(def->AllConditionsHold(ConditionSubject{1, "other"}));
  ASSERT_EQ(def->setupPredicates.size(), 1u);

  // The statistics ask the list about the set-up's key text.
  const auto keyed = LoadOne(R"(<statistic id="k"><record id="guard"/></statistic>)");
  ASSERT_EQ(keyed->setupPredicates.size(), 1u);
  EXPECT_TRUE(keyed->setupPredicates[0]("guard"));
  EXPECT_FALSE(keyed->setupPredicates[0]("other"));

  // A definition without children counts everywhere.
  const auto plain = LoadOne("<statistic id='p'/>");
  EXPECT_TRUE(plain->Evaluate(StatisticContext{7, 0.0f}));
  // conditions is left empty here although Evaluate still answers true, so code that calls
  // conditions directly has to test it first.
  EXPECT_FALSE(plain->conditions);
  EXPECT_TRUE(plain->setupPredicates.empty());
  EXPECT_TRUE(plain->AllConditionsHold(ConditionSubject{}));

  def->progress = 4;
  def->ClearPending();
  EXPECT_EQ(def->progress, 0);
}

TEST_F(FightStatReaderTest, TheSampleSetLoadsInDocumentOrder) {
  const auto definitions = FightStatReader::Read(testing::ReadSourceFile("assets/data/fight_statistics.xml"));
  ASSERT_TRUE(definitions);
  std::vector<std::string> ids;
  for (const auto& [id, def] : *definitions) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"wins", "plainWins", "losses", "quickRounds", "flawless", "guardWins"}));
  // Index 4 is flawless by the order checked above. Its mode 2 is what the text silent gives, its
  // kind 2 what anyKind gives.
  const FightStatDef& flawless = *(*definitions)[4].second;
  EXPECT_EQ(flawless.mode, 2);
  EXPECT_EQ(flawless.kind, 2);
  EXPECT_TRUE(flawless.Evaluate(StatisticContext{2, 0.0f}));
  EXPECT_FALSE(flawless.Evaluate(StatisticContext{0, 0.0f}));
}

// Wraps one leaf in the given number of groups. The two outer elements and the leaf add three
// levels: Nested(2) is statistics, statistic, group, group, code, five deep.
std::string Nested(int depth) {
  std::string inner = "<code type='ladder'/>";
  for (int i = 0; i < depth; ++i) inner = "<group type='all'>" + inner + "</group>";
  return "<statistics><statistic id='deep'>" + inner + "</statistic></statistics>";
}

// The elements carry no id, so a set at the bound also shows that empty, repeated ids are no
// reason to refuse a document.
std::string Many(std::size_t count) {
  std::string text = "<statistics>";
  for (std::size_t i = 0; i < count; ++i) text += "<statistic/>";
  return text + "</statistics>";
}

TEST_F(FightStatReaderTest, DocumentsPastABoundGiveNoSet) {
  engine::LogCapture log;
  struct Case {
    const char* name;
    std::string text;
    bool loads;
  };
  // The empty statistics element loads, which keeps an empty set apart from no set at all. The too
  // large row is well-formed XML of kMaxBytes spaces plus 25 bytes of tags, so its length is what
  // gets it refused.
  const Case cases[] = {
      {"damaged", "<statistics><statistic id='a'></statistics>", false},
      {"another root", "<stats><statistic id='a'/></stats>", false},
      {"empty", "", false},
      {"no statistics", "<statistics/>", true},
      {"nested to the bound", Nested(FightStatReader::kMaxDepth - 2), true},
      {"nested past the bound", Nested(FightStatReader::kMaxDepth), false},
      {"statistics at the bound", Many(FightStatReader::kMaxStatistics), true},
      {"one statistic too many", Many(FightStatReader::kMaxStatistics + 1), false},
      {"too large", "<statistics>" + std::string(FightStatReader::kMaxBytes, ' ') + "</statistics>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FightStatReader::Read(c.text).has_value(), c.loads);
  }
  // A stray element among the statistics is skipped, the rest kept.
  const auto kept = FightStatReader::Read("<statistics><note/><statistic id='a'/></statistics>");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size(), 1u);
}

TEST(FightStatReaderFuzzTest, MutatedDocumentsNeverCrashTheReader) {
  engine::LogCapture log;
  // Both seeds are well-formed, so a small mutation can still get past the parser and into the
  // reader. The second adds groups within groups, an inverted code and a record with no
  // attributes.
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/fight_statistics.xml"),
      "<statistics><statistic id='x' mode='silent' anyKind='1'><group type='any'><group type='all'>"
      "<code type='raid' invert='1'/></group></group><record type='a'/><record/></statistic></statistics>",
  };
  testing::ReplaySeedMutations(testing::FuzzFightStats, seeds, 600, 1203, false, "<>/='\" 0-9-");
}

}  // namespace
}  // namespace riposte
