// The two watched developer tests driven step by step: the language cycle's switches and ends,
// and the loading bar filling to its end and taking the overlay away.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "quests/dev/developer_coroutines.h"
#include "support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/loading_overlay.h"

namespace riposte {
namespace {

// Steps the developer coroutines by hand, without a scheduler. Every request for a localization
// file is answered with an empty text table, so languages can be switched without files on disk.
class DeveloperCoroutinesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.localizationFiles = [](const std::string&, std::string& text) {
        text = "<localization><texts/></localization>";
        return true;
      };
    });
  }
  void TearDown() override {
    // A test that stops at a failed assertion can leave the overlay or the running cycle behind.
    // Both are static, so they are cleared here for the next test.
    if (LoadingOverlay::Exists()) LoadingOverlay::Destroy();
    LanguageCycleTest::Running().reset();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.localizationFiles = nullptr; });
    EngineTest::TearDown();
  }
  // Declares the languages l0, l1 and so on, and makes l0 current, so every test knows where the
  // cycle starts.
  void Languages(int count) {
    std::string settings = "<localization><fonts/><languages default='l0'>";
    for (int i = 0; i < count; ++i) settings += "<language code='l" + std::to_string(i) + "'/>";
    settings += "</languages><glyphSet1/><glyphSet2/><glyphSet3/></localization>";
    ASSERT_TRUE(Localization::ReadSettingsText(settings, "test"));
    Localization::SetLanguage(Localization::GetLanguageAt(0), false);
  }
};

// Three languages for two cycles make six switches: l1, l2, l0, l1, l2, l0.
TEST_F(DeveloperCoroutinesTest, ThreeLanguagesTwiceSwitchSixTimesOneSecondApartAndEndOnTheFirst) {
  Languages(3);
  auto test = std::make_shared<LanguageCycleTest>(2, 1);
  LanguageCycleTest::Running() = test;
  // The first step only starts the first wait. Nothing is switched yet, so all six switches
  // remain.
  ASSERT_TRUE(test->MoveNext());
  EXPECT_EQ(test->State(), 1);
  EXPECT_EQ(test->Remaining(), 6);
  int steps = 0;
  while (test->Current().kind() == engine::Yield::Kind::Seconds) {
    EXPECT_FLOAT_EQ(test->Current().seconds(), 1.0f);
    ++steps;
    // Each further step makes one switch. The sixth also ends the coroutine, so the loop leaves
    // here with six waits counted.
    if (!test->MoveNext()) break;
  }
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(test->Switches(), 6);
  EXPECT_EQ(test->State(), -1);
  EXPECT_EQ(Localization::CurrentLanguage()->Code, "l0");
  // The console's handle is cleared at the end.
  EXPECT_EQ(LanguageCycleTest::Running(), nullptr);
  EXPECT_THROW(test->Reset(), std::logic_error);
}

// Each case takes away one thing the cycle needs: a second language, a positive number of cycles
// or a delay. The very first step then ends it and the language stays l0.
TEST_F(DeveloperCoroutinesTest, OneLanguageNoCyclesOrNoDelayEndAtOnceWithoutASwitch) {
  struct Case {
    int languages, cycles, delay;
  };
  for (const Case c : {Case{1, 2, 1}, Case{3, 0, 1}, Case{3, 2, 0}, Case{3, -1, 1}}) {
    Localization::ResetForTests();
    Languages(c.languages);
    LanguageCycleTest test(c.cycles, c.delay);
    EXPECT_FALSE(test.MoveNext()) << c.languages << " " << c.cycles << " " << c.delay;
    EXPECT_EQ(test.Switches(), 0);
    EXPECT_EQ(test.State(), -1);
    EXPECT_EQ(Localization::CurrentLanguage()->Code, "l0");
  }
}

// Two steps are one wait and one switch. After the disposal the next step must end the coroutine
// with the count still at 1.
TEST_F(DeveloperCoroutinesTest, ADisposedCycleSwitchesNoMore) {
  Languages(2);
  LanguageCycleTest test(3, 1);
  ASSERT_TRUE(test.MoveNext());
  ASSERT_TRUE(test.MoveNext());
  test.Dispose();
  EXPECT_FALSE(test.MoveNext());
  EXPECT_EQ(test.Switches(), 1);
  EXPECT_EQ(test.State(), -1);
}

TEST_F(DeveloperCoroutinesTest, TheLoadingBarFillsToOneAndTheOverlayGoesOnTheStepAfter) {
  float now = 10.0f;
  // The clock reads the local variable by reference, so adding to it is all that makes time pass
  // for the bar.
  LoadingBarTest test(0.1f, "loading_test", [&now] { return now; });
  ASSERT_TRUE(test.MoveNext());
  ASSERT_TRUE(LoadingOverlay::Exists());
  EXPECT_EQ(LoadingOverlay::Instance().GetStatusAlias(), "loading_test");
  EXPECT_FLOAT_EQ(LoadingOverlay::Instance().GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(test.Current().seconds(), LoadingBarTest::kStep);
  float last = 0.0f;
  int steps = 0;
  // The limit of 100 steps keeps a bar whose elapsed time does not move from looping forever.
  while (test.Elapsed() <= 0.1f && steps < 100) {
    now += LoadingBarTest::kStep;
    ASSERT_TRUE(test.MoveNext());
    last = LoadingOverlay::Instance().GetValue();
    ++steps;
  }
  EXPECT_GE(last, 1.0f - 1e-6f);
  // The loop stops at the first step past the duration, so the overshoot is at most one step, plus
  // a little for float rounding.
  EXPECT_LE(test.Elapsed(), 0.1f + LoadingBarTest::kStep + 1e-4f);
  ASSERT_TRUE(LoadingOverlay::Exists());
  // The step after elapsed passed the duration takes the overlay away and ends.
  now += LoadingBarTest::kStep;
  EXPECT_FALSE(test.MoveNext());
  EXPECT_FALSE(LoadingOverlay::Exists());
  EXPECT_EQ(test.State(), -1);
}

}  // namespace
}  // namespace riposte
