// The master configuration document and the master entry's handling of missing documents.
#include <gtest/gtest.h>

#include <vector>

#include "config_fixture.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/master_settings.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

using engine::LogType;
namespace nm = names::master;

// Holds a parsed copy of the shipped master document that tests edit in place before handing its
// root to ConfigLoader::Load. Results are then read from MasterSettings::Current and
// ConfigSections.
class MasterConfigTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallDataSet(false);
    InitPaths();
    Reload();
  }
  // The shipped document again, unchanged.
  void Reload() {
    // Parsed anew from the file, which undoes all edits to the tree. Nodes taken from the earlier
    // document must not be used after this.
    master_ = XmlUtils::LoadText(ReadFile(resources() / "data" / nm::MasterFileName), true, false);
    ASSERT_TRUE(master_);
  }
  pugi::xml_node Root() { return master_->child(nm::RootElement); }
  // A name that is not in the document fails the test, so a case cannot pass without having
  // removed anything. The assertion ends only this helper; the test body runs on.
  void Remove(const char* element) { ASSERT_TRUE(Root().remove_child(element)) << element; }

  XmlDocumentPtr master_;
};

TEST_F(MasterConfigTest, OptionalElementsAbsentGiveTheirDefaults) {
  for (const char* name :
       {nm::RecordDefaultsElement, nm::LoadoutSettingsElement, nm::FadeListElement,
        nm::NameListElement, nm::OptionalStatElement, nm::RegenElement, nm::SpareFloatElement,
        nm::ReminderElement, nm::FactorTableElement, nm::TagListElement, nm::GroupListElement,
        nm::TripleElement, nm::RulesKElement}) {
    Remove(name);
  }
  Root().child(nm::DamageLevelElement).remove_attribute(nm::CapAttribute);
  // Values from an earlier load are planted here. Load must write the default over them, 10 for
  // the energy and no value for the key, not merely skip the absent elements.
  MasterSettings::Current().OptionalStatKey = "left over";
  MasterSettings::Current().MaxEnergy = 99;

  ConfigLoader::Load(Root());
  const MasterSettings& g = MasterSettings::Current();
  EXPECT_EQ(g.MaxEnergy, 10);
  EXPECT_EQ(g.EnergyRefillSeconds, 600);
  EXPECT_EQ(g.NotificationDelaySeconds, 172800);
  EXPECT_EQ(g.SpareFloat, 0.0f);
  EXPECT_FALSE(g.OptionalStatKey.has_value());
  EXPECT_EQ(g.DamageLevelCap, 20000.0f);
  EXPECT_FALSE(ConfigSections::WasHanded(ConfigSection::IntPairList));
  // A section handed on is handed also when absent.
  Remove(nm::RulesAElement);
  ConfigLoader::Load(Root());
  // Handed on but not kept: the section arrives as an empty node, so there is nothing to store.
  EXPECT_TRUE(ConfigSections::WasHanded(ConfigSection::IntList));
  EXPECT_FALSE(ConfigSections::Kept(ConfigSection::IntList));
}

// The shipped data levels its profiles up; a list no game could use is refused with its reason.
TEST_F(MasterConfigTest, ExperienceLevelsAreReadAndBadOnesRefused) {
  ConfigLoader::Load(Root());
  const MasterSettings& g = MasterSettings::Current();
  ASSERT_GE(g.levelThresholds.size(), 5u);
  // Strictly rising: two equal thresholds next to each other would fail too.
  for (size_t i = 1; i < g.levelThresholds.size(); ++i) EXPECT_GT(g.levelThresholds[i], g.levelThresholds[i - 1]);

  struct Case {
    const char* element;
    const char* child;
    const char* attribute;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {nm::ExperienceLevelsElement, nm::ExperienceLevelElement, nm::ExperienceAttribute, "0", "experience level"},
      {nm::ExperienceLevelsElement, nm::ExperienceLevelElement, nm::ExperienceAttribute, "-5", "experience level"},
  };
  for (const Case& c : cases) {
    Reload();
    // The bad level goes behind the shipped ones, in a fresh document for each case, so one case's
    // bad value cannot cause the error of the next.
    pugi::xml_node bad = Root().child(c.element).append_child(c.child);
    bad.append_attribute(c.attribute) = c.value;
    try {
      ConfigLoader::Load(Root());
      ADD_FAILURE() << c.element << " " << c.child << " " << c.value << " was taken";
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // A runaway list stops at its bound instead of growing with the file.
  Reload();
  pugi::xml_node levels = Root().child(nm::ExperienceLevelsElement);
  for (int i = 0; i < 10001; ++i) levels.append_child(nm::ExperienceLevelElement).append_attribute(nm::ExperienceAttribute) = 1;
  EXPECT_THROW(ConfigLoader::Load(Root()), ConfigError);
}

TEST_F(MasterConfigTest, AMissingRequiredElementStopsAtItsStep) {
  Remove(nm::ComboElement);
  Root().child(nm::OfferFactorElement).attribute(names::ValueAttribute).set_value("0.75");
  Root().child(nm::ProfileIntervalElement).attribute(names::ValueAttribute).set_value("7");
  // Load writes into the current settings step by step and does not roll back. The price factor of
  // 0.75 is already in place when the combo element is missed, while the interval of 7 is never
  // reached and stays 0.
  EXPECT_THROW(ConfigLoader::Load(Root()), ConfigError);
  EXPECT_EQ(MasterSettings::Current().PriceFactor, 0.75f);  // before the step
  EXPECT_EQ(MasterSettings::Current().ProfileRefreshSeconds, 0);    // after it
}

TEST_F(MasterConfigTest, TheDebugFlagIsReadOnlyInDebugBuilds) {
  Root().child(nm::DebugFlagElement).attribute(names::ValueAttribute).set_value("true");
  ConfigLoader::Load(Root());
  // The document says true in every build, but the setting follows it only in a debug build.
  EXPECT_EQ(MasterSettings::Current().DevelopmentSwitch, engine::Debug::isDebugBuild());
  // Outside debug builds the element is not even required.
  if (!engine::Debug::isDebugBuild()) {
    Remove(nm::DebugFlagElement);
    EXPECT_NO_THROW(ConfigLoader::Load(Root()));
  }
}

TEST_F(MasterConfigTest, FactorNamesSplitAtTheBar) {
  auto document = XmlUtils::LoadText(
      "<factors><f value='2' names='a|b'/><f value='1' names=''/><f/></factors>", true, false);
  // Starts with one element, so a final size of three shows that the table is emptied before it is
  // filled.
  std::vector<NamedFactor> table(1);
  ConfigLoader::LoadFactorTable(table, document->document_element());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].factor, 2.0f);
  EXPECT_EQ(table[0].names, (std::vector<std::string>{"a", "b"}));
  // An empty names attribute splits into one empty name, not into an empty list.
  EXPECT_EQ(table[1].names, (std::vector<std::string>{""}));
  EXPECT_EQ(table[2].factor, 0.0f);
  // A missing element throws, but only after the table has been emptied: the caller is left with
  // no rows, not with the old ones.
  EXPECT_THROW(ConfigLoader::LoadFactorTable(table, {}), ConfigError);
  EXPECT_TRUE(table.empty());
}

TEST_F(MasterConfigTest, LevelEntriesApplyForTheCurrentQualityLevel) {
  auto document = XmlUtils::LoadText(
      "<levels><e name='medium'><q name='low'/><q name='medium'/></e>"
      "<e name='ultra'><q name='medium'/></e><e name='high'><q name='high'/></e></levels>",
      true, false);
  ConfigLoader::LoadLevelEntries(document->document_element());
  EXPECT_TRUE(log().Contains(LogType::Error, "ultra"));
  ASSERT_EQ(ConfigLoader::levelEntries().size(), 3u);
  // The unknown name is logged and its entry kept with level 0, so the list still has three
  // entries.
  EXPECT_EQ(ConfigLoader::levelEntries()[1].level, 0);

  log().Clear();
  // Under medium the first two entries apply, since both list medium; the third lists only high
  // and is passed over. The first one sets LowDetail.
  LevelName::SetCurrent("medium");
  ConfigLoader::ApplyLevelEntries();
  EXPECT_TRUE(MasterSettings::Current().LowDetail);
  EXPECT_FALSE(MasterSettings::Current().LowestDetail);
  EXPECT_EQ(log().Count(LogType::Error), 1u);  // the unknown level, applied
  // The current level is static, so it is put back for the tests that follow.
  LevelName::SetCurrent("");
}

TEST_F(MasterConfigTest, LevelTextsRankAndCycle) {
  struct Case {
    const char* text;
    int rank;
    const char* nextOfThree;
    const char* nextOfTwo;
  };
  // The comparison is case-sensitive: "High" ranks 3 like the empty text, behind the three known
  // levels. The cycle of three runs low, medium, high, low. The cycle of two swaps low and medium,
  // and sends every other text here to medium.
  for (const Case& c : std::vector<Case>{{"low", 0, "medium", "medium"},
                                         {"medium", 1, "high", "low"},
                                         {"high", 2, "low", "medium"},
                                         {"High", 3, "high", "medium"},
                                         {"", 3, "high", "medium"}}) {
    EXPECT_EQ(LevelName::ToRank(c.text), c.rank) << c.text;
    EXPECT_EQ(LevelName::NextOfThree(c.text), c.nextOfThree) << c.text;
    EXPECT_EQ(LevelName::NextOfTwo(c.text), c.nextOfTwo) << c.text;
  }
  // The cap picks the cycle; an unknown cap ranks above every level.
  EXPECT_EQ(LevelName::Select("high", "low"), "low");
  // From medium, a cap of medium uses the cycle of two and gives low; a cap of high uses the cycle
  // of three and gives high.
  EXPECT_EQ(LevelName::Select("medium", "medium"), "low");
  EXPECT_EQ(LevelName::Select("medium", "high"), "high");
  EXPECT_EQ(LevelName::Select("medium", "unknown"), "high");
  // The question is whether the second level ranks below the first: medium (1) is below high (2),
  // while equal ranks answer false.
  EXPECT_TRUE(LevelName::IsLower("high", "medium")) << "a rank-2 result refused under a rank-1 cap";
  EXPECT_FALSE(LevelName::IsLower("medium", "medium"));
}

TEST_F(MasterConfigTest, LevelEntriesOfLevelOneAndFour) {
  auto document = XmlUtils::LoadText("<e name='low'><q name='medium'/></e>", true, false);
  LevelEntry entry(document->document_element());
  // ApplyEntry is called directly, without the check against the current level. An entry named low
  // changes neither flag and logs nothing.
  LevelName::ApplyEntry(entry);
  EXPECT_FALSE(MasterSettings::Current().LowDetail);
  EXPECT_FALSE(MasterSettings::Current().LowestDetail);
  EXPECT_EQ(log().Count(LogType::Error), 0u);
  entry.level = 4;
  LevelName::SetCurrent("low");
  // FilterEntries looks at the current level before it applies the entry. The entry lists only
  // medium, so under low the bad level 4 goes unnoticed; under medium it is applied and logged.
  LevelName::FilterEntries(entry);
  EXPECT_EQ(log().Count(LogType::Error), 0u) << "not under the level in force";
  LevelName::SetCurrent("medium");
  LevelName::FilterEntries(entry);
  EXPECT_TRUE(log().Contains(LogType::Error, "4"));
  LevelName::SetCurrent("");
}

TEST_F(MasterConfigTest, MissingDocumentsOfTheMasterEntry) {
  // LoadMasterEntry reads the files and not the parsed copy in master_, so the documents are
  // removed on disk.
  std::filesystem::remove(resources() / "data" / nm::ConstantsFileName);
  std::filesystem::remove(resources() / "data" / nm::FourthFileName);
  log().Clear();
  ConfigLoader::LoadMasterEntry();
  // The constants document is skipped silently, the fourth with an info line; the rest loads.
  EXPECT_FALSE(ConfigSections::WasHanded(ConfigSection::FightTable));
  EXPECT_FALSE(ConfigSections::WasHanded(ConfigSection::PairTable));
  EXPECT_TRUE(ConfigSections::Kept(ConfigSection::ItemRecords));
  EXPECT_TRUE(ConfigSections::Kept(ConfigSection::CounterList));
  EXPECT_FALSE(log().Contains(LogType::Log, nm::ConstantsFileName));
  EXPECT_TRUE(log().Contains(LogType::Log, nm::FourthFileName));
}

TEST_F(MasterConfigTest, ARegisteredLoaderReceivesItsSection) {
  std::vector<std::string> seen;
  ConfigSections::Register(ConfigSection::KnockdownRules, [&](pugi::xml_node section) {
    seen.push_back(section.attribute(names::IdAttribute).value());
  });
  ConfigLoader::Load(Root());
  // The loader is called exactly once, with the section's own node. A section that has a loader is
  // not kept as well.
  EXPECT_EQ(seen, (std::vector<std::string>{"knockdown"}));
  EXPECT_FALSE(ConfigSections::Kept(ConfigSection::KnockdownRules));
}

TEST(MasterSettingsTest, TheGroupIndexFollowsTheGroupList) {
  auto document = XmlUtils::LoadText(
      "<groups><g name='a'/><!-- c --><g/><g name='b'/><g name='a'/></groups>", false, false);
  MasterSettings settings;
  settings.groupIndex["stale"] = 9;
  settings.BuildGroupIndex(document->document_element());
  // Positions count group elements, not names: the comment is skipped, but the unnamed group takes
  // 1, so b stands at 2. The second a, at 3, does not replace the first.
  EXPECT_EQ(settings.GroupPosition("a"), 0);
  EXPECT_EQ(settings.GroupPosition("b"), 2);
  EXPECT_EQ(settings.GroupPosition("stale"), -1);
  // An empty node is accepted here and just leaves the index empty.
  settings.BuildGroupIndex(pugi::xml_node());
  EXPECT_TRUE(settings.groupIndex.empty());
}

TEST(DisplaySettingsTest, ScaleMapsTheScreenWidthLinearly) {
  DisplayScaleProfile profile;
  profile.RangeA = {0.8f, 1.2f};
  EXPECT_FLOAT_EQ(profile.ScaleA(12.0f), 0.8f);
  EXPECT_FLOAT_EQ(profile.ScaleA(15.0f), 0.8f);
  // The default screen range runs from 15 to 30, so 22.5 is halfway: 0.8 + 0.5 * 0.4 = 1.0. Widths
  // outside the range, such as 12 and 40, are held at its ends.
  EXPECT_FLOAT_EQ(profile.ScaleA(22.5f), 1.0f);
  EXPECT_FLOAT_EQ(profile.ScaleA(30.0f), 1.2f);
  EXPECT_FLOAT_EQ(profile.ScaleA(40.0f), 1.2f);
  // A range without width has no slope to divide by; the result is 1.0 and not the lower end, 0.8.
  profile.ScreenRange = {20.0f, 20.0f};
  EXPECT_FLOAT_EQ(profile.ScaleA(5.0f), 1.0f);
}

TEST(DisplaySettingsTest, ViewSettingsNeedPairsOfNumbers) {
  auto document = XmlUtils::LoadText(
      "<switches><view rangeA='1 2' rangeB='3;4' screen='10,20'/></switches>", true, false);
  DisplayScaleProfile profile;
  profile.Load(document->document_element());
  // Space, semicolon and comma all separate the two numbers, and the bar does so too in the text
  // below. Of " 5 | 6 7 x" only 5 and 6 are used, so the x does no harm.
  EXPECT_FLOAT_EQ(profile.RangeB.Second, 4.0f);
  EXPECT_FLOAT_EQ(profile.ScreenRange.First, 10.0f);
  // The first two parts make the pair.
  document->document_element().child("view").attribute("rangeA").set_value(" 5 | 6 7 x");
  profile.Load(document->document_element());
  EXPECT_FLOAT_EQ(profile.RangeA.First, 5.0f);
  EXPECT_FLOAT_EQ(profile.RangeA.Second, 6.0f);
  // One number, a second part that is no number, an empty text and separators alone all fail to
  // make a pair.
  for (const char* bad : {"1", "1 x", "", ";;"}) {
    document->document_element().child("view").attribute("rangeA").set_value(bad);
    EXPECT_THROW(profile.Load(document->document_element()), ConfigError) << bad;
  }
  // Load expects the parent of the view element. Given the view itself, it finds no such child and
  // throws.
  EXPECT_THROW(profile.Load(document->document_element().child("view")), ConfigError);
  // An index without a caption gives an empty text, not an error.
  EXPECT_EQ(ToggleCaption(2), "");
}

}  // namespace
}  // namespace riposte
