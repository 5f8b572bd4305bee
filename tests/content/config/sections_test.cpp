// The section readers of the master configuration, one small section at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "content/config/count_tables.h"
#include "content/config/fight_modifier.h"
#include "content/config/fight_tuning.h"
#include "content/internal/config/level_tables.h"
#include "content/config/counter_table.h"
#include "content/config/debug_switches.h"
#include "content/config/fight_camera_section.h"
#include "content/config/window_motion_section.h"
#include "content/config/tier_values.h"
#include "content/content_hosts.h"
#include "data/config_error.h"
#include "platform/engine/debug.h"
#include "platform/engine/random.h"

namespace riposte {
namespace {

// Feeds small XML sections to the master configuration's readers and checks values, defaults,
// reloads and errors. Parse keeps the document in doc_, so a test can load the same root twice by
// asking for document_element again; the next Parse replaces it and invalidates earlier nodes.
// log_ captures the errors that readers report without throwing, while others are expected as
// ConfigError. Some readers keep their values in static state, so their tests reset them before
// and after, and the fixture resets the fight modifier hooks around each test.
class SectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { FightModifierHooks::ResetForTests(); }
  void TearDown() override { FightModifierHooks::ResetForTests(); }
  pugi::xml_node Parse(const char* text) {
    EXPECT_TRUE(doc_.load_string(text)) << text;
    return doc_.document_element();
  }
  pugi::xml_document doc_;
  engine::LogCapture log_;
};

TEST_F(SectionsTest, GradeAmountsDecayPerRepeatAndMissingGradesGiveNothing) {
  GradeTable table;
  table.Load(Parse(R"(<g factorA="10" factorB="2"><grade name="Good" factor="1"/><!-- x --></g>)"));
  // A missing factor is logged, not thrown, and the other factors and the grades are still loaded.
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "factorC"));
  const float base = 3.0f;
  std::vector<float> amounts;
  for (int n = 0; n < 3; ++n) {
    // The n-th repeat gives 10 * 1 * 2^-n * 3, so 30, then 15, then 7.5. These values are exact in
    // binary, which is why they can be compared without a tolerance.
    amounts.push_back(table.GetBaseFactor() * table.GetFactor(0) *
                      std::pow(table.GetDecayBase(), static_cast<float>(-n)) * base);
  }
  EXPECT_EQ(amounts, (std::vector<float>{30.0f, 15.0f, 7.5f}));
  EXPECT_EQ(table.GetGrades().size(), 1u);
  // An index outside the loaded grades, above or below, gives a null grade and a factor of 0, so
  // an amount built from it is 0 too.
  EXPECT_EQ(table.GetGrade(1), nullptr);
  EXPECT_EQ(table.GetFactor(1), 0.0f);
  EXPECT_EQ(table.GetFactor(-1), 0.0f);

  // A second load without factors keeps them and replaces the grades.
  log_.Clear();
  table.Load(Parse(R"(<g/>)"));
  EXPECT_EQ(table.GetBaseFactor(), 10.0f);
  EXPECT_TRUE(table.GetGrades().empty());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no grades"));
}

class Stats : public StatTableAccess {
 public:
  // A loadout that knows one stat, luck at 3, so both a found and an absent stat can be tried.
  std::optional<int> Get(const std::string& name) const override {
    return name == "luck" ? std::optional<int>(3) : std::nullopt;
  }
  void Set(const std::string&, int) override {}
};

TEST_F(SectionsTest, CriticalValuesScaleByTheLoadoutsStat) {
  CriticalTuning tuning;
  tuning.Load(Parse(R"(<c><chanceScale value="0.5" stat="luck"/><damageScale value="0.5"/></c>)"));
  Stats stats;
  // 0.5 times luck 3 is 1.5. Without a loadout, without a stat name or with a stat the loadout
  // lacks, the plain 0.5 is returned.
  EXPECT_FLOAT_EQ(tuning.GetFirst(&stats), 1.5f);
  EXPECT_FLOAT_EQ(tuning.GetFirst(nullptr), 0.5f);
  EXPECT_FLOAT_EQ(tuning.GetSecond(&stats), 0.5f);  // no stat name
  tuning.Load(Parse(R"(<c><chanceScale value="0.5" stat="power"/><damageScale/></c>)"));
  EXPECT_FLOAT_EQ(tuning.GetFirst(&stats), 0.5f);  // the loadout lacks the stat
}

TEST_F(SectionsTest, BodyTuningDefaultsAndMissingChildren) {
  BodyTuning::Reset();
  // The elements must be there, but their values may be left out: the defaults 0.2, 0.4 and 2 then
  // hold.
  BodyTuning::Load(Parse(R"(<b><bodyFactor/><fallRate/><bodyCount/></b>)"));
  EXPECT_FLOAT_EQ(BodyTuning::GetDefaultFactor(), 0.2f);
  EXPECT_FLOAT_EQ(BodyTuning::GetFallRate(), 0.4f);
  EXPECT_EQ(BodyTuning::GetBodyCount(), 2);
  BodyTuning::SetCurrentFactor(0.7f);
  EXPECT_FLOAT_EQ(BodyTuning::GetCurrentFactor(), 0.7f);
  // Here fallRate itself is absent, which throws, and the message has to name the missing element.
  try {
    BodyTuning::Load(Parse(R"(<b><bodyFactor value="0.3"/><bodyCount/></b>)"));
    FAIL() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("fallRate"), std::string::npos) << e.what();
  }
  EXPECT_FLOAT_EQ(BodyTuning::GetDefaultFactor(), 0.3f);  // read before the gap
  // The values are static and would otherwise carry over into later tests.
  BodyTuning::Reset();
}

TEST_F(SectionsTest, LevelTablesTakeTheFirstCoveringRangeExactly) {
  LevelTableSet set;
  set.Load(Parse(R"(<s>
      <table name="coins"><range min="1" max="10" value="100"/><range min="5" max="20" value="250"/>
        <other/><range min="21" value="10000000001"/></table>
      <table name="open"><range value="3"/></table><x/></s>)"));
  ASSERT_EQ(set.GetTables().size(), 2u);
  const LevelTable& coins = *set.Find("coins");
  struct Case {
    int64_t level;
    float value;
  };
  // Level 7 lies in both 1 to 10 and 5 to 20, and the first range in the file wins with 100; 15
  // lies in the second alone. 0 and -1 are below every range and give 0. The last expected value
  // is rounded to float on both sides, since float cannot hold 10000000001.
  for (const Case& c : {Case{7, 100.0f}, Case{15, 250.0f}, Case{0, 0.0f}, Case{-1, 0.0f},
                        Case{21, 10000000001.0f}}) {
    EXPECT_EQ(coins.GetValue(c.level), c.value) << c.level;
  }
  EXPECT_EQ(set.Find("open")->GetValue(0), 3.0f);
  // This level does not fit a signed 32-bit integer, so it must reach the comparison as a 64-bit
  // value.
  EXPECT_EQ(set.Find("open")->GetValue(4294967295LL), 3.0f);

  // Lookup by table name takes the level from this hook. 12 is past the first range and inside 5
  // to 20, hence 250. Table names are case-sensitive, and an unknown one gives 0.
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.progressValue = [] { return 12; }; });
  EXPECT_EQ(set.GetValue("coins"), 250.0f);
  EXPECT_EQ(set.GetValue("Coins"), 0.0f);

  LevelRangeList list;
  list.Load(Parse(R"(<r><range min="21" value="10000000001"/></r>)"));
  // Unlike the tables above, this list returns whole numbers, so the final 1 survives.
  EXPECT_EQ(list.Find(30), 10000000001LL);
  EXPECT_EQ(list.Find(-5), 0);
  list.Load(Parse(R"(<r/>)"));
  EXPECT_TRUE(list.GetEntries().empty());
  EXPECT_EQ(list.Find(30), 0);
}

// A printf format with two slots: the entries of the highlight group and an optional extra group
// after it. A literal percent sign added to this markup would have to be doubled.
constexpr char kPresentation[] = R"(<p>
  <swing><amplitude value="4"/><speed value="0.05"/></swing>
  <panel><swap seconds="2.5"/><fade any="0.4"/><firstView value="1"/></panel>
  <highlight><threshold value="128"/><steps value="30"/><hold value="45"/>
    <entries>%s</entries></highlight>%s
</p>)";

std::string Presentation(const char* entries, const char* spare) {
  // snprintf cuts off longer text, which would leave broken XML, so the filled-in markup has to
  // stay below 1024 characters.
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, kPresentation, entries, spare);
  return buffer;
}

TEST_F(SectionsTest, PresentationTuningGroupsAndTheOptionalGroup) {
  PresentationTuning::Reset();
  const std::string text = Presentation(R"(<e name="a"/><!-- c --><e name="b"/>)", "");
  PresentationTuning::Load(Parse(text.c_str()));
  EXPECT_FLOAT_EQ(PresentationTuning::GetGroup2().g2a, 4.0f);
  // The numbers sit under differing attribute names, such as seconds, any, x and value, and are
  // expected to be read all the same.
  EXPECT_FLOAT_EQ(PresentationTuning::GetGroup0().g0a, 2.5f);
  EXPECT_FLOAT_EQ(PresentationTuning::GetGroup0().g0b, 0.4f);
  EXPECT_EQ(PresentationTuning::GetGroup0().g0c, 1);
  EXPECT_EQ(PresentationTuning::GetGroup1().g1b, 30);
  EXPECT_EQ(PresentationTuning::GetGroup1().texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(PresentationTuning::GetGroup3().g3a, 0);

  const std::string with_spare = Presentation(
      "", R"(<spare><threshold x="7"/><steps x="8"/><hold value="9"/><extra value="10"/></spare>)");
  PresentationTuning::Load(Parse(with_spare.c_str()));
  // A reload replaces the list of texts: with no entries this time, a and b are gone.
  EXPECT_TRUE(PresentationTuning::GetGroup1().texts.empty());
  EXPECT_EQ(PresentationTuning::GetGroup3().g3a, 7);
  EXPECT_EQ(PresentationTuning::GetGroup3().g3d, 10);

  PresentationTuning::Load(pugi::xml_node());  // absent: nothing changes
  EXPECT_EQ(PresentationTuning::GetGroup3().g3b, 8);
  // An absent section is ignored, but one that is present and incomplete throws.
  EXPECT_THROW(PresentationTuning::Load(Parse(R"(<p><swing><amplitude/></swing></p>)")),
               ConfigError);
  PresentationTuning::Reset();
}

TEST_F(SectionsTest, TierListIsReadAnewEachTime) {
  TierValues tiers;
  const char* text = R"(<t><valueA value="1"/><valueF value="6"/>
      <tiers><tier1 value="1"/><tier6 value="5"/><tier3 value="2"/></tiers></t>)";
  tiers.Load(Parse(text));
  // Loading the same section twice must not lengthen the tier list.
  tiers.Load(doc_.document_element());
  EXPECT_EQ(tiers.valueA, 1.0f);
  EXPECT_EQ(tiers.valueF, 6.0f);
  EXPECT_EQ(tiers.valueB, 0.0f);
  // The number in the element name picks the slot, not the order in the file: tier1, tier6 and
  // tier3 fill slots 0, 5 and 2, and the gaps up to the highest tier are 0.
  EXPECT_EQ(tiers.GetTiers(), (std::vector<float>{1, 0, 2, 0, 0, 5}));
}

TEST_F(SectionsTest, CountTableDrawsAboveTheMinimumUpToTheMaximum) {
  NamedCountTable table;
  const char* text = R"(<c><names><n name="flurry"/></names>
      <ranges><r name="flurry" min="2" max="5"/><r name="stuck" min="4" max="4"/></ranges>
      <setting value="0.5"/></c>)";
  table.Load(Parse(text));
  table.Load(doc_.document_element());
  // After two loads the names have been appended twice, while there are still just two ranges.
  EXPECT_EQ(table.GetNames(), (std::vector<std::string>{"flurry", "flurry"}));
  EXPECT_EQ(table.GetRanges().size(), 2u);
  EXPECT_FLOAT_EQ(table.GetValue(), 0.5f);
  EXPECT_TRUE(table.ContainsName("flurry"));
  EXPECT_FALSE(table.ContainsName("Flurry"));

  // A fixed seed makes the draws below repeatable.
  engine::Random::InitState(3);
  std::set<int> drawn;
  // jab has no range, so flurry decides. Its minimum of 2 is excluded and its maximum of 5
  // included, which leaves 3, 4 and 5; 200 draws are plenty to see all three.
  for (int i = 0; i < 200; ++i) drawn.insert(table.DrawCount({"jab", "flurry"}));
  EXPECT_EQ(drawn, (std::set<int>{3, 4, 5}));
  // When none of the given names has a range, the count is 0.
  EXPECT_EQ(table.DrawCount({"jab"}), 0);
  EXPECT_EQ(table.DrawCount({"stuck"}), 5);  // empty range: minimum + 1, logged
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "stuck"));

  EXPECT_THROW(table.Load(Parse(R"(<c><names/><setting/></c>)")), ConfigError);
}

TEST_F(SectionsTest, PairsCountersSwitchesCameraAndWindowMotion) {
  IntPairListSection pairs;
  pairs.Load(Parse(R"(<k><p first="-2" second="4000000000"/><p/></k>)"));
  pairs.Load(doc_.document_element());
  // Two and not four: the second load replaces the pairs of the first. The element without
  // attributes still counts as a pair.
  ASSERT_EQ(pairs.GetPairs().size(), 2u);
  // 4000000000 is above the signed 32-bit maximum, so the second number is unsigned.
  EXPECT_EQ(pairs.GetPairs()[0], (std::pair<int, uint32_t>{-2, 4000000000u}));

  CounterDefList counters;
  counters.Load(Parse(R"(<f><c name="wins" max="3"/><c name="wins" max="9"/></f>)"));
  ASSERT_NE(counters.FindByName("wins"), nullptr);
  // Both counters are called wins; the search returns the first, so the limit is 3 and not 9.
  EXPECT_EQ(counters.FindByName("wins")->maximum, 3);
  EXPECT_EQ(counters.FindByName("wins")->Clamp(7), 3);
  EXPECT_EQ(counters.FindByName("wins")->Clamp(-1), 0);
  EXPECT_EQ(counters.FindByName("loss"), nullptr);

  DebugSwitches switches;
  // With the root switched off, everything below it is off, whatever it says itself.
  switches.Load(Parse(R"(<d on="false"><stages on="true"/><store on="true"/></d>)"));
  EXPECT_FALSE(switches.IsEnabled());
  EXPECT_FALSE(switches.Get(1));
  // Four elements below the root say on, yet three numbers answer true: stageDetails sits inside
  // stages, which is off, and a switch needs its parent.
  switches.Load(Parse(R"(<d on="true"><stages on="false"><stageDetails on="true"/></stages>
      <fights on="true"><fightHits on="true"/></fights><windows on="true"/></d>)"));
  std::vector<bool> got;
  for (int i = 1; i <= 8; ++i) got.push_back(switches.Get(i));
  EXPECT_EQ(got, (std::vector<bool>{false, false, false, true, false, true, false, true}));

  FightCameraSection camera;
  camera.Load(Parse(R"(<b first="chest" a="0.5" b="2"/>)"));
  EXPECT_EQ(camera.FocusNodeA, "chest");
  // The section gives no second focus name, and the field still holds a non-empty one after the
  // load.
  EXPECT_FALSE(camera.FocusNodeB.empty());
  EXPECT_FLOAT_EQ(camera.MinVisibleWidth, -1.0f);
  EXPECT_FLOAT_EQ(camera.EdgeMargin, 2.0f);

  WindowMotionSection::Reset();
  WindowMotionSection::Load(Parse(R"(<w><open duration="0.3" startY="-40"/><extra b="0.5"/></w>)"));
  EXPECT_FLOAT_EQ(WindowMotionSection::GetMotion().startY, -40.0f);
  // The attribute b alone fills the second of the extra values, so the position follows the name
  // and not the order in the markup.
  EXPECT_FLOAT_EQ(WindowMotionSection::GetExtra().values[1], 0.5f);
  EXPECT_THROW(WindowMotionSection::Load(Parse(R"(<w><open/></w>)")), ConfigError);
  WindowMotionSection::Reset();
}

}  // namespace
}  // namespace riposte
