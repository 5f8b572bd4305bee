// The value functions a definition answers for the templates of its rules.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/content_hosts.h"
#include "content/items/item_definition.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "foundation/random/random_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

// A fighter that answers from plain maps. A name that is not in them gives no value and not 0, so
// a template can tell a missing stat from one that is zero.
class StatFighter : public DefinitionFighter {
 public:
  std::map<std::string, int32_t> stats;
  std::map<std::string, float> values;
  // Not owned, and null until a test sets it.
  StatFighter* opponent = nullptr;
  DefinitionFighter* GetOpponent() const override { return opponent; }
  std::optional<int32_t> GetStat(const std::string& name) const override {
    auto it = stats.find(name);
    if (it == stats.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> GetProperty(int index) const override {
    // Index 0 alone has a value, so the "75" expected of ?fighter[].health also checks that health
    // is asked for as index 0.
    if (index == 0) return std::string("75");
    return std::nullopt;
  }
  std::optional<float> GetNamedValue(const std::string& name) const override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
};

class FightView : public DefinitionFightView {
 public:
  int kind = 21;
  // The answer reveals the index asked for: ?counter[].combo renders 20, so combo must arrive as
  // index 2.
  std::optional<int32_t> GetCounter(int index) const override { return index * 10; }
  std::optional<std::string> GetHitProperty(int index, const DefinitionFighter*) const override {
    if (index == 2) return std::string("1");
    return std::nullopt;
  }
  int GetFightKind() const override { return kind; }
};

struct LevelHooks : RuleHooks {
  int GetLevel() const override { return 4; }
};

class ValueFunctionTest : public ::testing::Test {
 protected:
  // The opponent is linked both ways of use: ?stat[].power reads 12 from me_,
  // ?stat[opponent].power follows the pointer and reads 30 from them_.
  void SetUp() override {
    me_.stats["power"] = 12;
    me_.values["rage"] = 2.5f;
    them_.stats["power"] = 30;
    me_.opponent = &them_;
    definition_.SetFighter(&me_);
  }
  // The current fight view and the rule hooks are process-wide. A test sets the view to a local of
  // its own, which is gone by now, so the pointer must be cleared before another test renders.
  void TearDown() override {
    DefinitionFightView::SetCurrent(nullptr);
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
  }

  std::string Render(const std::string& source) {
    TextTemplate text;
    definition_.BindResolvers(text);
    text.Parse(std::string_view(source));
    return text.Render(false).text.value_or("<none>");
  }

  ItemDefinition definition_;
  StatFighter me_;
  StatFighter them_;
};

TEST_F(ValueFunctionTest, TableOfResults) {
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<LevelHooks>(); });
  FightView view;
  DefinitionFightView::SetCurrent(&view);
  // The rounding rows can be followed by hand: 2.567 at two digits is 256.7 hundredths, so floor
  // and trunc give 2.56, ceil and away give 2.57, and no mode acts like trunc. Away from zero
  // takes -2.567 to -2.57. An unknown mode renders "?". A contains call without a comma has
  // nothing to look for and gives 0.
  const std::pair<const char*, const char*> cases[] = {
      {"?stat[].power", "12"},
      {"?stat[opponent].power", "30"},
      {"?fighter[].health", "75"},
      {"?counter[].combo", "20"},
      {"?hit[].blocked", "1"},
      {"?contains[a|b|c,b]", "1"},
      {"?contains[a|b|c,d]", "0"},
      {"?contains[a|b]", "0"},
      {"?round[2.567,2,floor]", "2.56"},
      {"?round[2.567,2,ceil]", "2.57"},
      {"?round[2.567,2,trunc]", "2.56"},
      {"?round[2.567,2]", "2.56"},
      {"?round[2.567,2,away]", "2.57"},
      {"?round[-2.567,2,away]", "-2.57"},
      {"?round[2.567,2,sideways]", "?"},
      {"?value[rage]", "2.5"},
      {"?level[].player", "4"},
      {"?raid[].boss", "1"},
      {"?range[3]", "0"},
      // Comparison operators compare the call's own text; the comparison word takes the
      // operator from it.
      {"?gt[5,3]", "1"},
      {"?lt[5,3]", "0"},
      {"?eq[a,a]", "1"},
      {"?compare[2,2,eq]", "1"},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Render(source), expected) << source;
  // The view was installed by pointer, so changing the local is enough for the next render to see
  // another fight kind.
  view.kind = 7;
  EXPECT_EQ(Render("?raid[].boss"), "0");
}

TEST_F(ValueFunctionTest, FunctionsWithoutTheirContextGiveNoValue) {
  definition_.SetFighter(nullptr);
  // A function without a value leaves the call's own rendered text.
  EXPECT_EQ(Render("?stat[].power"), "");
  // This test installs no fight view, so the raid question has nobody to ask.
  EXPECT_EQ(Render("?raid[].boss"), "");
  EXPECT_EQ(Render("?value[rage]"), "");
  engine::LogCapture log;
  // A call with an empty name may render anything here; what counts is that no exception leaves
  // it.
  EXPECT_NO_THROW(Render("?[x]"));
}

TEST_F(ValueFunctionTest, EvaluateGivesTheMagnitude) {
  // 1 - 5.5 is -4.5, and the sign is dropped.
  EXPECT_EQ(Render("?eval[1-5.5]"), "4.5");
  EXPECT_EQ(Render("?eval[2*3]"), "6");
}

TEST_F(ValueFunctionTest, RandomRangeAddsTheLevelsRegistryValue) {
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<LevelHooks>(); });
  RandomUtils::SetSeed(5);
  // Equal bounds leave 3 as the one possible draw, so the exact match also shows that nothing is
  // added to it here although the hooks report level 4.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Render("?range[3,3]"), "3");
  for (int i = 0; i < 50; ++i) {
    const std::string value = Render("?range[1,2]");
    // Both bounds belong to the range. The loop checks that no draw leaves it, not that both
    // values turn up.
    EXPECT_TRUE(value == "1" || value == "2") << value;
  }
}

TEST_F(ValueFunctionTest, CurveNeedsExactlyOneArgument) {
  // A reference to the shared parameter array: the assignments below change what the curve
  // function reads.
  float (&p)[3] = RuleState::GeneratorParameters();
  p[0] = 0.5f;
  p[1] = 2.0f;
  p[2] = 3.0f;
  EXPECT_EQ(Render("?curve[2]"), "2");
  // Opened after the valid call, so the single error counted belongs to the call with two
  // arguments.
  engine::LogCapture log;
  EXPECT_EQ(Render("?curve[1,2]"), "0");
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

// The range draw reseeds from the engine's clock: a pinned clock gives the same draw every time,
// whatever the generator drew before.
TEST_F(ValueFunctionTest, RandomRangeDrawsFromThePinnedClock) {
  engine::DeviceClock::SetFixedUtcTicks(638000000000000000LL);
  const std::string first = Render("?range[1,1000000]");
  // Moves the generator away from where the first render left it. If the draw continued from that
  // state, the next render would hardly repeat the first number out of a million.
  RandomUtils::SetSeed(99);
  RandomUtils::Range(0, 10);
  EXPECT_EQ(Render("?range[1,1000000]"), first);
  // Ticks are 100 nanoseconds, so ten million of them move the clock by one second.
  engine::DeviceClock::SetFixedUtcTicks(638000000000000000LL + 10000000LL);
  const std::string later = Render("?range[1,1000000]");
  EXPECT_EQ(Render("?range[1,1000000]"), later);
  EXPECT_NE(later, first) << "another second, another seed";
  // The pinned clock is shared by the whole process and would otherwise stay fixed for the tests
  // that follow.
  engine::DeviceClock::UseSystem();
}

}  // namespace
}  // namespace riposte
