// The template check's expected values over a profile and its report over a few pairs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/template_check.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class TemplateCheckTest : public engine::testing::EngineTest {
 protected:
  // The pairs are static and outlive a test, so they are cleared here; otherwise they would be
  // counted in the next test's report.
  void TearDown() override {
    TemplateCheck::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(TemplateCheckTest, TheLevelValuesFollowTheProfileLevel) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<User/>"));
  GameData::SetProfile(std::make_shared<PlayerProfile>(document.first_child()));
  // Level 7 makes each expected text easy to derive: 7 * 100 = 700, 7 * 98 = 686, 7 * 9 = 63 and
  // 20 - 7 = 13.
  GameData::Profile()->SetLevel(7);
  ASSERT_EQ(GameData::Profile()->GetLevel(), 7);
  EXPECT_EQ(TemplateCheck::LevelTimes100(), "700");
  EXPECT_EQ(TemplateCheck::Level98(), "686");
  EXPECT_EQ(TemplateCheck::Level9(), "63");
  EXPECT_EQ(TemplateCheck::TwentyMinusLevel(), "13");
  // The engine's double text, as the template renders it.
  EXPECT_EQ(TemplateCheck::Fraction(), "21.6666666666667");
  // Every provider the data names is known; others are not.
  for (const char* name : {"Five", "LevelTimes100", "Level98", "Level9", "Four", "Zero", "TwentyMinusLevel",
                           "Fraction", "Six", "VersionMajor", "VersionRevision", "SetupCountPlus5",
                           "TwentyFive", "Fifty", "TwentySix"}) {
    EXPECT_TRUE(TemplateCheck::FindProvider(name)) << name;
  }
  // An unknown name gives a result that tests false, so a caller can check it before use.
  EXPECT_FALSE(TemplateCheck::FindProvider("Seven"));
}

TEST_F(TemplateCheckTest, TheReportHoldsAMismatchAndAnErrorAndGoesOn) {
  TemplateCheck::Add("2+2", &TemplateCheck::Four);
  TemplateCheck::Add("5", &TemplateCheck::Six);
  // This template is malformed on purpose. The good pair added after it shows that an error does
  // not end the run.
  TemplateCheck::Add("1+?nothing[", &TemplateCheck::Zero);
  TemplateCheck::Add("5*5", &TemplateCheck::TwentyFive);
  int32_t failures = 0;
  const std::string report = TemplateCheck::RunPairs(&failures);
  // Both kinds of failure go into one count: the mismatch of '5' against '6' and the template
  // error make 2 of the 4 pairs.
  EXPECT_EQ(failures, 2) << report;
  EXPECT_NE(report.find("template '5' rendered '5', expected '6'\n"), std::string::npos) << report;
  EXPECT_NE(report.find("template error in '1+?nothing[': "), std::string::npos) << report;
  EXPECT_NE(report.find("Checks: 4, failed: 2"), std::string::npos) << report;
}

TEST_F(TemplateCheckTest, WithoutAProfileNothingRuns) {
  // This relies on no profile being set when the test starts. Run then answers with the fixed text
  // and returns without having registered a pair.
  EXPECT_EQ(TemplateCheck::Run(), std::string(template_check_names::kNoProfile));
  EXPECT_TRUE(TemplateCheck::Pairs().empty());
}

}  // namespace
}  // namespace riposte
