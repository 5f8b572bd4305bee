// The value template self-test: fixed draws, fighter values through the definitions' value
// functions, and the stop at the first failing set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_hosts.h"
#include "core/system/debug_dialog.h"
#include "device/build_config.h"
#include "rules/selftest/check_texts.h"
#include "rules/selftest/value_template_self_test.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

namespace ct = check_texts;

class ValueTemplateSelfTestTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = [this](const std::string& title, const std::string& text) {
      titles_.push_back(title);
      texts_.push_back(text);
    }; });
    SelfTest::ShowAllDialogs = false;
  }
  void TearDown() override {
    CoreHosts::Modify([&](CoreHosts& hosts) { hosts.debugDialog = {}; });
    SelfTest::ShowAllDialogs = false;
    EngineTest::TearDown();
  }
  std::vector<std::string> titles_;
  std::vector<std::string> texts_;
};

std::vector<FighterValueSet> Draw(int n) {
  SubtractiveGenerator draws(ValueTemplateSelfTest::kSeed);
  std::vector<FighterValueSet> sets;
  for (int i = 0; i < n; ++i) sets.emplace_back(draws);
  return sets;
}

TEST_F(ValueTemplateSelfTestTest, TheSeedGivesTheSameSetsWithinTheirRanges) {
  const std::vector<FighterValueSet> a = Draw(ValueTemplateSelfTest::kMaxSets);
  const std::vector<FighterValueSet> b = Draw(ValueTemplateSelfTest::kMaxSets);
  bool bothCoins[2][2] = {};
  for (size_t i = 0; i < a.size(); ++i) {
    const FighterValueSet& s = a[i];
    EXPECT_EQ(s.health, b[i].health);
    EXPECT_EQ(s.secondFactor, b[i].secondFactor);
    EXPECT_EQ(s.maxHealth, 10000.0f);
    EXPECT_TRUE(s.health >= 0 && s.health < 10000) << i;
    EXPECT_TRUE(s.stagger >= -400 && s.stagger < 500) << i;
    EXPECT_TRUE(s.valueE >= 0 && s.valueE < 150) << i;
    EXPECT_TRUE(s.charges == 0 || s.charges == 1) << i;
    EXPECT_TRUE(s.meterFill == 0.0f || s.meterFill == 1.0f) << i;
    EXPECT_TRUE(s.damageFactor >= -10 && s.damageFactor < 50) << i;
    EXPECT_TRUE(s.secondFactor >= -50 && s.secondFactor < 150) << i;
    bothCoins[s.knockedDown][s.knockdownTimer] = true;
  }
  // The coins take every pair of sides over a hundred sets.
  EXPECT_TRUE(bothCoins[0][0] && bothCoins[0][1] && bothCoins[1][0] && bothCoins[1][1]);
  // The first set is the generator's first ten draws, in field order.
  SubtractiveGenerator g(ValueTemplateSelfTest::kSeed);
  const int32_t d0 = g.Next(), d1 = g.Next(), d2 = g.Next();
  EXPECT_EQ(a[0].health, static_cast<float>(d0 % 10000));
  EXPECT_EQ(a[0].stagger, static_cast<float>(-400 + d1 % 900));
  EXPECT_EQ(a[0].knockedDown, d2 % 100 > 50);
}

TEST_F(ValueTemplateSelfTestTest, AllSetsPassOnARealFighter) {
  ValueTemplateSelfTest test;
  const std::string report = test.Run();
  EXPECT_EQ(report, std::string(ct::kValueTemplateResult) + std::string(ct::kValueTemplatePassed)) << test.Lines();
  EXPECT_EQ(test.SetsChecked(), ValueTemplateSelfTest::kMaxSets);
  EXPECT_TRUE(test.Lines().empty()) << test.Lines();
  EXPECT_TRUE(titles_.empty());
  // A second run checks the same sets again; with the dialog switch on it shows its empty text.
  SelfTest::ShowAllDialogs = true;
  EXPECT_EQ(test.Run(), report);
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_EQ(titles_[0], ct::kValueTemplateTitle);
}

// A fighter whose health is capped low renders other numbers than the drawn set from the
// fourth set on.
class CappedFromFourth : public ValueTemplateSelfTest {
 public:
  bool CheckSet(const FighterValueSet& set, std::string& lines) override {
    FighterValueSet changed = set;
    if (++seen_ >= 4) changed.maxHealth = 0.5f;
    return ValueTemplateSelfTest::CheckSet(changed, lines);
  }

 private:
  int seen_ = 0;
};

TEST_F(ValueTemplateSelfTestTest, TheRunStopsAtTheFirstFailingSetAndReportsOnlyIt) {
  CappedFromFourth test;
  const std::string report = test.Run();
  EXPECT_EQ(report, std::string(ct::kValueTemplateResult) + std::string(ct::kValueTemplateFailedWord));
  EXPECT_EQ(test.SetsChecked(), 4);
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_EQ(texts_[0], test.Lines());
  // Only the fourth set's health checks fail, each on one line, with the separators replaced.
  EXPECT_EQ(test.Lines().find("\r"), std::string::npos);
  const std::string first = std::string(ct::kValueTemplateMismatch) + std::string(ct::kValueTemplateExpressions[0]) +
                            std::string(ct::kValueTemplateGave);
  EXPECT_EQ(test.Lines().rfind(first, 0), 0u) << test.Lines();
  EXPECT_EQ(test.Lines().find(std::string(ct::kValueTemplateExpressions[2]) + " gave"), std::string::npos);
}

}  // namespace
}  // namespace riposte
