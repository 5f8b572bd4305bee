// The master configuration of the built-in data set through the hand-over into every section
// object of the content definitions, and a damaged section in each of its required children.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/config/config_holders.h"
#include "content/config/content_sections.h"
#include "content/config/count_tables.h"
#include "content/config/fight_modifier_factory.h"
#include "content/config/fight_tuning.h"
#include "content/config/pre_fight_panel_settings.h"
#include "content/config/showcase_offers.h"
#include "content/internal/config/level_tables.h"
#include "content/config/counter_table.h"
#include "content/config/debug_switches.h"
#include "content/config/fight_camera_section.h"
#include "content/config/window_motion_section.h"
#include "content/config/tier_values.h"
#include "content/content_hosts.h"
#include "content/rules/rule_state.h"
#include "content/rules/settings_sections.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_sections.h"
#include "data/data_hosts.h"
#include "data/master_settings.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Loads the shipped master file and connects the content sections to the loader, so each test only
// has to run the load and look at the result.
class ContentConfigLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = ::riposte::testing::SourceRoot().string();
    // A fatal failure here makes the framework skip the test body, so no test runs against an
    // empty document.
    ASSERT_TRUE(doc_.load_file((root + "/assets/data/master.xml").c_str()));
    ContentSections::Install();
    // The loader reaches the content sections through these hooks, so they have to be filled
    // before a load starts.
    DataHosts::Modify(&ContentSections::FillDataHosts);
    // Fight modifier lists are read through a hook of the content hosts, which also has to be
    // there before the load.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
  }
  // Hosts and section objects outlive the fixture. Both host sets go back to empty, and the
  // tutorial and reaction settings are reset so that their loaded values do not reach other tests.
  void TearDown() override {
    DataHosts::Install({});
    ContentHosts::Install({});
    TutorialSettings::Reset();
    ReactionSettings::Reset();
  }
  // The pristine configuration; a test that damages it works on a copy.
  pugi::xml_document doc_;
  // Captures from before the load, so errors logged along the way can be counted.
  engine::LogCapture log_;
};

// Takes at least one value from many sections, mostly ones that come from the file, so a section
// that was never handed over shows up as a wrong value.
TEST_F(ContentConfigLoadTest, TheBuiltInConfigurationFillsEverySection) {
  ConfigLoader::Load(doc_.document_element());
  // Some problems are logged without stopping the load, so a normal return alone does not prove
  // that the file was read cleanly.
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);

  const GradeTable& grades = GradeTable::Instance();
  EXPECT_EQ(grades.GetBaseFactor(), 10.0f);
  EXPECT_EQ(grades.GetGrades().size(), 3u);
  EXPECT_EQ(grades.GetGrade(1)->name, "Great");
  EXPECT_FLOAT_EQ(BodyTuning::GetFallRate(), 0.4f);
  EXPECT_EQ(BodyTuning::GetBodyCount(), 2);
  EXPECT_EQ(ListLayout::Get().firstY, -12.0f);
  EXPECT_EQ(ListLayout::Get().pairB, 0.75f);
  EXPECT_EQ(ListLayout::Get().single, 6.0f);
  EXPECT_EQ(ListLayout::Get().values[4], 0.5f);
  EXPECT_EQ(CriticalTuning::Instance().First().statName, "luck");
  EXPECT_EQ(CriticalTuning::Instance().Second().value, 1.5f);
  EXPECT_EQ(FightCameraSection::Instance().FocusNodeB, "head");
  EXPECT_EQ(FightCameraSection::Instance().MinVisibleWidth, -1.0f);
  EXPECT_EQ(FightCameraSection::Instance().EdgeMargin, 1.25f);
  EXPECT_EQ(CounterDefList::Instance().FindByName("dailyFights")->maximum, 5);
  // Three entries with three different kinds, so a reader that gave every counter the same kind
  // would fail.
  EXPECT_EQ(CounterTable::Instance().FindById("stars")->kind, 1);
  EXPECT_EQ(CounterTable::Instance().FindById("raidKeys")->kind, 2);
  EXPECT_EQ(CounterTable::Instance().FindById("wins")->kind, 0);
  const ConfigHolders& holders = ConfigHolders::Instance();
  EXPECT_EQ(holders.intList.Values(), (std::vector<int>{1, 5}));
  EXPECT_EQ(holders.texts.GetText("welcome", ""), "Welcome back");
  EXPECT_EQ(holders.namedTexts.Third(), "dojo");
  EXPECT_TRUE(holders.namedTexts.Contains("potion"));
  EXPECT_FLOAT_EQ(NamedFloatList::FindValue(holders.namedFloats, "defence"), 8.0f);
  EXPECT_EQ(holders.statLines.Find("power")->second, 100);
  EXPECT_FALSE(holders.curves.Find("defence")->IsFirstSide());
  EXPECT_FLOAT_EQ(KeyedValueTable::GetValue(MasterSettings::Current().factorTable, "ruby"), 2.0f);
  EXPECT_EQ(PresentationTuning::GetGroup1().texts, (std::vector<std::string>{"camp", "raidA", "raidB"}));
  EXPECT_EQ(PresentationTuning::GetGroup0().g0a, 2.5f);
  // 4000000000 is above the largest signed 32-bit number, 2147483647, so the second value of a
  // pair has to be kept unsigned.
  EXPECT_EQ(IntPairListSection::Instance().GetPairs().at(1).second, 4000000000u);
  EXPECT_EQ(TierValues::Instance().valueE, 5.0f);
  EXPECT_EQ(TierValues::Instance().GetTiers().back(), 5.0f);
  EXPECT_EQ(LevelTableSet::Instance().Find("coins")->GetValue(7), 100.0f);
  // Ten billion does not fit in 32 bits, so entry values must be read and stored as 64-bit
  // integers, although the lookup above returns a float.
  EXPECT_EQ(LevelTableSet::Instance().Find("coins")->GetEntries().back().value, 10000000000LL);
  EXPECT_EQ(LevelRangeList::Instance().Find(12), 90);
  EXPECT_TRUE(NamedCountTable::Instance().ContainsName("barrage"));
  EXPECT_FALSE(DebugSwitches::Instance().IsEnabled());
  // The shipped data must leave the debug switches off, both the overall one and the single one
  // asked for here.
  EXPECT_FALSE(DebugSwitches::Instance().Get(1));
  EXPECT_FLOAT_EQ(WindowMotionSection::GetMotion().duration, 0.3f);
  // The knockdown values sit in the current master settings rather than in a section object, so
  // this reference is taken only after the load has filled them.
  const KnockdownTuning& knockdown = MasterSettings::Current().knockdownRules;
  EXPECT_EQ(knockdown.staggerThreshold, 450.0f);
  EXPECT_EQ(knockdown.collapseDelay, 90);
  EXPECT_EQ(knockdown.collapseStatKey, "collapsed");
  EXPECT_EQ(knockdown.criticalStatKey, "luck");
  EXPECT_EQ(knockdown.collapseImpulse[2], -2.0f);
  EXPECT_EQ(PreFightPanelSettings::Get().swapInterval, 3.0f);
  EXPECT_EQ(PreFightGrades::Get().size(), 5u);
  // Looks at the last of the five grades, so it also checks that file order is kept up to the end.
  EXPECT_EQ(PreFightGrades::Get().back().threshold, 80.0f);
  const ShowcaseOffer* offer = ShowcaseOffers::Find("shop");
  // The lookup returns a pointer that can be null, so this stops the test before the fields are
  // read.
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->slot, "weapon");
  EXPECT_EQ(offer->productKey, "spear");
  // A place without an offer gives null rather than a default offer.
  EXPECT_EQ(ShowcaseOffers::Find("hub"), nullptr);
}

TEST_F(ContentConfigLoadTest, TheBuiltInConfigurationFillsTheTutorialAndReactionSections) {
  // The fixture resets both of these settings after each test, so the load is repeated here
  // instead of relying on an earlier one.
  ConfigLoader::Load(doc_.document_element());
  EXPECT_EQ(TutorialSettings::Instance().GiftItemId, "potion");
  EXPECT_EQ(TutorialSettings::Instance().HintDuration, 20.0f);
  EXPECT_EQ(ReactionSettings::Instance().Names, (std::vector<std::string>{"dodge", "roll"}));
  EXPECT_EQ(ReactionSettings::Instance().Entries, std::vector<std::string>{"counter"});
  // The fight reads the threshold: the shipped value keeps every reaction in play.
  EXPECT_EQ(ReactionSettings::Instance().Threshold, 0.0f);
}

// Each required child, removed in turn: the load stops with an error that names it.
TEST_F(ContentConfigLoadTest, AMissingRequiredChildIsAConfigErrorNamingIt) {
  // Names one child to delete. An empty path stands for the document element itself, which is how
  // the last row removes a whole top-level section.
  struct Case {
    const char* path;   // the section, from the document element
    const char* child;  // the child removed
  };
  // Covers single values, nested sections such as the entries below the highlight, and complete
  // sections. A child that becomes required needs a row of its own here.
  const Case cases[] = {
      {"fightParams", "bodyFactor"},  {"fightParams", "fallRate"},
      {"fightParams", "bodyCount"},   {"critical", "chanceScale"},
      {"critical", "damageScale"},    {"modules/listLayout", "offsetA"},
      {"modules/listLayout", "offsetC"}, {"modules/listLayout", "range"},
      {"modules/listLayout", "spacing"}, {"modules/listLayout", "valueE"},
      {"modules/floats", "swing"},    {"modules/floats", "panel"},
      {"modules/floats", "highlight"}, {"modules/floats/highlight", "entries"},
      {"modules/floats/panel", "firstView"}, {"countTable", "names"},
      {"countTable", "ranges"},       {"countTable", "setting"},
      {"windowMotion", "open"},       {"windowMotion", "extra"},
      {"modules", "listLayout"},           {"knockdown", "staggerThreshold"},
      {"knockdown", "collapseItem"},    {"knockdown", "headRoll"},
      {"knockdown", "collapseImpulse"}, {"", "knockdown"},
  };
  for (const Case& c : cases) {
    pugi::xml_document copy;
    // A fresh deep copy for each row, so exactly one child is missing and the error can only come
    // from that one.
    copy.reset(doc_);
    // The path is resolved from the document element, one element name per step; an empty path is
    // handled apart.
    pugi::xml_node section = *c.path ? copy.document_element().first_element_by_path(c.path)
                                      : copy.document_element();
    // These two checks guard the table itself: if the shipped file no longer has the section or
    // the child, the row fails instead of testing nothing.
    ASSERT_TRUE(section) << c.path;
    ASSERT_TRUE(section.remove_child(c.child)) << c.path << "/" << c.child;
    try {
      ConfigLoader::Load(copy.document_element());
      // Reached only when the load returns normally. The failure is not fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << "no error without " << c.path << "/" << c.child;
    } catch (const ConfigError& e) {
      // The quotes are part of the search, so the whole name must match: an error about 'ranges'
      // does not pass for the row that removes 'range'.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + c.child + "'"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace riposte
