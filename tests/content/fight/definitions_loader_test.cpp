/*
 * Small documents written inline and the built-in data set are loaded into the static FightStatics
 * store, and the moves, groups and links found there are compared with what the text asks for. The
 * first fixture wraps fragments in a complete document and hands it straight to ReloadFrom. The
 * second copies the data files into a test directory and starts from ConfigLoader, which reaches
 * the store through a loader hook. Store and hooks outlive a test, so both fixtures clear them
 * when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content_hosts.h"
#include "content/fight/definition_names.h"
#include "content/internal/fight/fight_definitions_loader.h"
#include "content/fight/rule_actions.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/rule_name_tables.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/data_hosts.h"
#include "data/move_lookup.h"
#include "content/moves/move_data.h"
#include "tests/content/fight/fight_fakes.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using testing::Xml;
namespace n = fight_names;

class DefinitionsTest : public ::testing::Test {
 protected:
  // The frames hook installed by one test captures that test's local vector by reference, so it
  // must be gone before another test loads a move with frames.
  void TearDown() override {
    FightStatics::Clear();
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = nullptr; });
  }
  // Loads a document of the given templates, moves and handlers.
  static void Load(const std::string& templates, const std::string& moves,
                   const std::string& handlers = "") {
    const std::string text = "<fight_definitions><templates>" + templates +
                             "</templates><moves>" + moves + "</moves><handlers>" + handlers +
                             "</handlers></fight_definitions>";
    // The parsed document ends with this function, so the checks that follow a Load see only what
    // the store has taken over.
    Xml xml(text.c_str());
    FightStatics::ReloadFrom(xml.doc);
  }
  // Moves are addressed by their place in the document. An index past the end throws instead of
  // reading out of range, so a move that was not loaded fails the test cleanly.
  static MoveData& Move(size_t i) { return *FightStatics::Moves().at(i); }
};

TEST_F(DefinitionsTest, InheritanceOrderAndCycles) {
  Load("<template name='a' use='c' hold='1'/><template name='b' use='a' rate='2' param='3'/>"
       "<template name='c' use='b' param='7' first='4'/>"
       "<template name='named' name2='x'/>",
       "<move use='named|a||missing|b'/>"
       "<move name='m' use='a|b' rate='0.5'/>");
  // Unnamed move inherits the template's name attribute.
  EXPECT_EQ(Move(0).name(), "named");
  // a lists c: c's param beats b's; a and b list each other through c, each applied once.
  EXPECT_EQ(Move(1).Value, 7);
  EXPECT_EQ(Move(1).FrameDelay, 1);
  EXPECT_EQ(Move(1).FirstFrame, 4);
  // The move's own rate of 0.5 wins over the 2 that template b offers.
  EXPECT_EQ(Move(1).FloatValue, 0.5f);
  // Both moves name a. The empty and the missing name in the first move's list are passed over,
  // and the names after them still count.
  const auto& group_a = FightStatics::Groups().at("a")->Moves();
  ASSERT_EQ(group_a.size(), 2u);
  // The second move is in a, c and b once each, then its own group.
  EXPECT_EQ(Move(1).Aliases, (std::vector<std::string>{"m", "a", "c", "b"}));
}

TEST_F(DefinitionsTest, MoveAttributeDefaultsAndForms) {
  Load("", "<move name='plain'/>"
           "<move name='both' enabled='true' disabled='true' tags='a||b' pair='jab1' kind='defence'"
           " slot='4' stance='jump'/>"
           "<move name='pair' pair='jab' stance='nonsense'/>");
  EXPECT_EQ(Move(0).FloatValue, 1.0f);
  // An absent tags attribute gives one empty tag, not an empty list, and the split of 'a||b'
  // likewise keeps its empty middle.
  EXPECT_EQ(Move(0).Tags, std::vector<std::string>{""});
  EXPECT_FALSE(Move(0).Switch1);
  EXPECT_TRUE(Move(0).KeyPair.IsEmpty());
  // When enabled and disabled are both true, the switch stays off.
  EXPECT_FALSE(Move(1).Switch1);
  EXPECT_EQ(Move(1).Tags, (std::vector<std::string>{"a", "", "b"}));
  // The partner's name is made by replacing the last character. 'jab1' ends in 1 and becomes "jab"
  // plus the first suffix; 'jab' loses its b and becomes "ja" plus the other suffix.
  EXPECT_EQ(Move(1).KeyPair.GetPartner(), "jab" + std::string(n::kPairSuffixOne));
  EXPECT_EQ(Move(1).SideKind, 2);
  EXPECT_EQ(Move(1).listValues, std::vector<int>{4});
  EXPECT_EQ(Move(1).AlignState, 3);
  EXPECT_EQ(Move(2).KeyPair.GetPartner(), "ja" + std::string(n::kPairSuffixOther));
  // A stance text that is not known gives 0 and does not stop the load.
  EXPECT_EQ(Move(2).AlignState, 0);
}

TEST_F(DefinitionsTest, SameNamesGroupsAndLinks) {
  Load("<template name='t'/>",
       "<move name='x' next='x'/><move name='x' next='gone'/><move name='t'/>"
       "<move name='y' use='t' next='x'/>");
  // The second x is kept as a move of its own, but lookups and the group x go to the first one.
  ASSERT_EQ(FightStatics::Moves().size(), 4u);
  EXPECT_EQ(FightStatics::FindMove("x"), FightStatics::Moves()[0]);
  EXPECT_EQ(FightStatics::Groups().at("x")->Moves().size(), 1u);
  // A move named as a template founds no group; only the inheriting move joins it.
  const auto& t = FightStatics::Groups().at("t")->Moves();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->name(), "y");
  EXPECT_EQ(Move(0).LinkedMove.lock(), FightStatics::Moves()[0]);  // self link kept
  // A next that names no move leaves the link empty without an error. Links are weak, so the self
  // link above does not keep its move alive after the store is cleared.
  EXPECT_FALSE(Move(1).LinkedMove.lock());
  EXPECT_EQ(Move(3).LinkedMove.lock(), FightStatics::Moves()[0]);
  // The data layer's lookup finds moves through the store.
  EXPECT_EQ(MoveLookup::FindMoveByName("y"), FightStatics::Moves()[3]);
}

TEST_F(DefinitionsTest, ChildRecordsComeFromMoveThenTemplates) {
  Load("<template name='t'><binding><from kind='body'/></binding><motion x='1' keep='true'/>"
       "<nested><nodes><flag/></nodes></nested><nodes><band/></nodes></template>",
       "<move name='m' use='t'><binding axes='y|w'><from kind='fixed'/></binding>"
       "<nested><nodes><range/></nodes></nested><nodes><all/></nodes></move>");
  const MoveComponents& c = Move(0).Components;
  EXPECT_TRUE(c.Pose.present);
  // The move's own binding goes before the template's: 4 comes from 'fixed', not from the
  // template's 'body'. Its axes list names y but not x, hence the two apply flags.
  EXPECT_EQ(c.Pose.sourceKind, 4);
  EXPECT_FALSE(c.Pose.applyX);
  EXPECT_TRUE(c.Pose.applyY);
  // The move has no motion element, so the template's fills in, together with its keep flag.
  EXPECT_EQ(Move(0).OffsetA, Point3(1, 0, 0));
  EXPECT_TRUE(Move(0).SkipOffsetA);
  ASSERT_EQ(c.Requirements.size(), 2u);
  // Lists are joined where single records are replaced: the move's range (14) comes first, then
  // the template's flag (24). The nodes list below follows the same order.
  EXPECT_EQ(c.Requirements[0]->GetCode(), 14);
  EXPECT_EQ(c.Requirements[1]->GetCode(), 24);
  ASSERT_EQ(c.MainComponents.size(), 2u);
  EXPECT_EQ(c.MainComponents[0]->GetCode(), 8);
}

TEST_F(DefinitionsTest, InvalidDocumentsRaiseTheConfigurationError) {
  // The document with the marker has to stay last, because the checks after the loop look at what
  // that load left in the store.
  const char* cases[] = {
      "<other/>",
      "<fight_definitions><handlers/></fight_definitions>",
      "<fight_definitions><moves/></fight_definitions>",
      "<fight_definitions><templates><template name='a'/><template name='a'/></templates>"
      "<moves/><handlers/></fight_definitions>",
      "<fight_definitions><templates><template/></templates><moves/><handlers/></fight_definitions>",
      "<fight_definitions><moves><move name='kept'/><move><marker/></move></moves><handlers/>"
      "</fight_definitions>",
  };
  for (const char* text : cases) {
    Xml xml(text);
    EXPECT_THROW(FightStatics::ReloadFrom(xml.doc), ConfigError) << text;
  }
  // What was read before the bad marker stays.
  EXPECT_EQ(FightStatics::Moves().size(), 1u);
  EXPECT_TRUE(FightStatics::FindMove("kept"));
}

TEST_F(DefinitionsTest, FramesFilesLoadOncePerPlainName) {
  std::vector<std::string> paths;
  // The hook has to be in place before Load, since frames are fetched while the moves are read. It
  // notes each path, so the test can count the requests.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = [&](const std::string& path) {
    paths.push_back(path);
    return std::make_shared<const StoredFrames>();
  }; });
  Load("", "<move name='a' frames='a.frames'/><move name='b' frames='a.frames'/>"
           "<move name='c' frames='../c.frames'/><move name='d' frames='sub/d.frames'/>"
           "<move name='e' frames='..'/><move name='f'/>");
  // Six moves lead to a single request: a and b share one file, f names none, and the names with a
  // directory part or just '..' are turned away before the hook is called.
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "a.frames");
  // Both moves hold the same stored object, not two equal ones.
  EXPECT_EQ(Move(0).Frames, Move(1).Frames);
  EXPECT_TRUE(Move(0).Frames);
  for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(Move(i).Frames) << i;
}

TEST_F(DefinitionsTest, ClearReleasesTheNameTables) {
  Load("", "<move name='a'/>");
  EXPECT_TRUE(RuleNameTables::IsBuilt());
  FightStatics::Clear();
  EXPECT_FALSE(RuleNameTables::IsBuilt());
  EXPECT_TRUE(FightStatics::Moves().empty());
  EXPECT_FALSE(MoveLookup::FindMoveByName("a"));
}

// ---- The built-in data set.

class BuiltInDefinitionsTest : public riposte::testing::DataFilesTest {
 protected:
  static std::filesystem::path SourceFights() {
    const std::filesystem::path base = ::riposte::testing::SourceRoot();
    return base / "assets" / "data" / "fights";
  }
  // The files are copied so that the loader finds them below the test's own resource directory.
  // The hook then connects ConfigLoader in the data layer with FightStatics in the content layer;
  // without it the reload call would not reach the store.
  void SetUp() override {
    DataFilesTest::SetUp();
    for (const auto& file : std::filesystem::directory_iterator(SourceFights())) {
      WriteFile(resources() / "data" / "fights" / file.path().filename(), ReadFile(file.path()));
    }
    InitPaths();
    DataHosts::Modify([](DataHosts& hosts) { hosts.fightDefinitionsLoader = &FightStatics::Reload; });
  }
  // The hook and the store are cleared before the base fixture takes down its own setup.
  void TearDown() override {
    DataHosts::Modify([](DataHosts& hosts) { hosts.fightDefinitionsLoader = nullptr; });
    FightStatics::Clear();
    DataFilesTest::TearDown();
  }
  // Used after the first load and again after the restart: equal numbers show that nothing is lost
  // and nothing is added twice.
  static void ExpectCounts() {
    EXPECT_EQ(FightStatics::Moves().size(), 13u);
    EXPECT_EQ(FightStatics::Groups().size(), 16u);  // three templates, thirteen moves
    EXPECT_EQ(FightStatics::Hints().size(), 1u);
    EXPECT_EQ(FightStatics::Definitions().size(), 1u);
    int links = 0;
    for (const auto& move : FightStatics::Moves()) links += move->LinkedMove.lock() ? 1 : 0;
    EXPECT_EQ(links, 3);  // the punch, the kick and the special go on to the idle
  }
};

TEST_F(BuiltInDefinitionsTest, StartUpReadsTheDocumentAndARestartReadsItAgain) {
  ConfigLoader::ReloadFightDefinitions();
  ExpectCounts();
  auto punch = FightStatics::FindMove("punch");
  ASSERT_TRUE(punch);
  // The attack alone: a fighter in its own punch does not guard.
  ASSERT_EQ(punch->Components.Segments.size(), 1u);
  auto* attack = dynamic_cast<AttackData*>(punch->Components.Segments[0].get());
  // A segment of another class makes the cast give null, and the ASSERT stops the test before it
  // is used.
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->baseValue, 150.0f);
  EXPECT_EQ(attack->damageEntries.size(), 1u);
  EXPECT_EQ(attack->hitValue, 3);
  EXPECT_EQ(attack->intervals.size(), 2u);
  EXPECT_EQ(attack->guardBreakComponents.size(), 2u);
  EXPECT_EQ(attack->linkNames.size(), 2u);
  EXPECT_EQ(punch->Components.Effects.size(), 4u);
  EXPECT_EQ(punch->LinkedMove.lock(), FightStatics::FindMove("idle"));
  EXPECT_TRUE(punch->Components.Label.present);
  EXPECT_TRUE(punch->Components.Pose.present);  // from the ground template through base
  EXPECT_TRUE(punch->Components.FacingRule.Enabled);    // from air, listed by ground
  // The value is the move's rate; a move without one would have 1.0.
  EXPECT_EQ(punch->FloatValue, 1.5f);

  FightStatics::Clear();  // the restart reset
  EXPECT_TRUE(FightStatics::Moves().empty());
  ConfigLoader::ReloadFightDefinitions();
  ExpectCounts();
}

TEST_F(BuiltInDefinitionsTest, SamplePerkRuleReadsItsParts) {
  const std::string text =
      ReadFile(SourceFights() / std::string(n::kSamplePerkFile));
  Xml xml(text.c_str());
  const pugi::xml_node rule = xml.root().child(n::kRule);
  ASSERT_TRUE(rule);
  // Declared ahead of the conditions and actions, which are given its address, so it is destroyed
  // after them.
  testing::FakeOwner owner;
  // The stat names have to be available while the rule is read, so the hook goes in before both
  // ReadList and ParseList.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = [] { return std::vector<std::string>{"attack", "defence"}; }; });
  auto conditions = RuleCondition::ReadList(rule.child(n::kRuleConditions), &owner);
  auto actions = NamedDefRecord::ParseList(rule.child(n::kRuleActions), &owner, nullptr);
  // Taken out before the ASSERTs that follow, because a failing one leaves the test at once and
  // the hook would stay installed.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.fightModifier.statNames = nullptr; });
  ASSERT_EQ(conditions.size(), 4u);
  EXPECT_EQ(conditions[3]->GetKindCode(), 14);
  // The kind is checked first, as static_cast does not verify the class itself.
  EXPECT_EQ(static_cast<RuleConditionGroup&>(*conditions[3]).children.size(), 2u);
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0]->GetKind(), 1);
  EXPECT_EQ(actions[1]->GetKind(), 3);
  EXPECT_EQ(static_cast<StatTemplateAction&>(*actions[1]).GetTemplates()->size(), 2u);
  EXPECT_EQ(actions[2]->GetKind(), 12);
  EXPECT_EQ(actions[3]->GetKind(), 19);
  FilteredRuleTrigger trigger;
  trigger.Load(rule.child(n::kRuleTriggers).first_child());
  EXPECT_EQ(trigger.code, 1);
  EXPECT_EQ(trigger.firstNumber, 1);
  EXPECT_EQ(trigger.secondNumber, -1);
  EXPECT_EQ(trigger.firstValue, 0.5f);

  // The conditions read the fighter when Check is called, so the values are set beforehand. Health
  // 40 and meter 0.6 are chosen to satisfy the conditions checked here.
  testing::FakeFighter fighter;
  fighter.health = 40;
  fighter.meter = 0.6f;
  EXPECT_TRUE(conditions[0]->Check(&fighter, nullptr));
  EXPECT_TRUE(conditions[1]->Check(&fighter, nullptr));
  EXPECT_TRUE(conditions[3]->Check(&fighter, nullptr));  // 1 < 2
}

}  // namespace
}  // namespace riposte
