#include "fight_view/pre_fight_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "content/config/pre_fight_panel_settings.h"
#include "hud_test_support.h"
#include "support/source_files.h"
#include "platform/ui/canvas.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

using engine::Ref;

class PreFightPanelsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    PreFightPanelSettings::Get().swapInterval = 0.5f;
    PreFightPanelSettings::Get().fadeTime = 0.25f;
  }
  void TearDown() override {
    PreFightPanelSettings::ResetForTests();
    PreFightGrades::ResetForTests();
    HudTest::TearDown();
  }
  Ref<SwapViewPanel> Swapper() {
    auto root = UiObject("Swap");
    auto panel = root->AddComponent<SwapViewPanel>();
    panel->swapButton = UiObject("Button", root->transform())->AddComponent<engine::Button>();
    first = UiObject("First", root->transform())->AddComponent<engine::CanvasGroup>();
    second = UiObject("Second", root->transform())->AddComponent<engine::CanvasGroup>();
    panel->firstView = AlphaAccess::Of(first);
    panel->secondView = AlphaAccess::Of(second);
    return panel;
  }
  Ref<engine::CanvasGroup> first, second;
};

TEST_F(PreFightPanelsTest, TheFirstViewSwitchPicksTheViewShownFirstAndTheLoopCrossFades) {
  for (const int firstViewSwitch : {0, 1}) {
    PreFightPanelSettings::Get().firstViewSwitch = firstViewSwitch;
    auto panel = Swapper();
    panel->TakeFirstViewSwitch();
    panel->ApplyViews();
    panel->StartSwapLoop();
    const auto& shownFirst = firstViewSwitch == 0 ? first : second;
    const auto& shownLater = firstViewSwitch == 0 ? second : first;
    EXPECT_EQ(shownFirst->alpha(), 1.0f) << firstViewSwitch;
    EXPECT_EQ(shownLater->alpha(), 0.0f);
    Frames(24);  // 0.4 s: still within the interval
    EXPECT_EQ(shownFirst->alpha(), 1.0f);
    Frames(24);  // 0.8 s: the fade is over
    EXPECT_EQ(shownFirst->alpha(), 0.0f);
    EXPECT_EQ(shownLater->alpha(), 1.0f);
    EXPECT_EQ(panel->flag, firstViewSwitch != 0);
    Frames(48);  // and back
    EXPECT_EQ(shownFirst->alpha(), 1.0f);
    EXPECT_EQ(shownLater->alpha(), 0.0f);
    panel->StopSwap();
  }
}

TEST_F(PreFightPanelsTest, ATapSwapsAtOnceAndRestartsTheInterval) {
  auto panel = Swapper();
  panel->flag = true;
  panel->ApplyViews();
  panel->StartSwapLoop();
  Frames(27);  // 0.45 s: the fade is near
  panel->swapButton->onClick().Invoke();
  EXPECT_EQ(first->alpha(), 0.0f);
  EXPECT_EQ(second->alpha(), 1.0f);
  Frames(24);  // 0.4 s after the tap: no fade yet
  EXPECT_EQ(second->alpha(), 1.0f);
  Frames(24);  // the loop swaps back
  EXPECT_EQ(first->alpha(), 1.0f);
  EXPECT_EQ(second->alpha(), 0.0f);
  panel->StopSwap();
  EXPECT_FALSE(panel->IsSwapping());
  panel->swapButton->onClick().Invoke();  // the button lost its listener
  EXPECT_EQ(first->alpha(), 1.0f);
}

TEST_F(PreFightPanelsTest, TheHighestGradeBelowTheRatingOrTheFirst) {
  pugi::xml_document doc;
  doc.load_string(R"(<grades><grade threshold="0" name="g0"/><grade threshold="20" name="g1"/>
      <grade threshold="40" name="g2"/><grade threshold="60" name="g3"/><grade threshold="80" name="g4"/></grades>)");
  PreFightGrades::Load(doc.first_child());
  ASSERT_EQ(PreFightGrades::Get().size(), 5u);
  auto root = UiObject("Badge");
  auto badge = root->AddComponent<GradeBadge>();
  badge->gradePicture = UiObject("Picture", root->transform())->AddComponent<ResolutionImage>();
  badge->gradeLabel = UiObject("Label", root->transform())->AddComponent<LabelAlias>();
  const struct {
    float rating;
    int index;
  } cases[] = {{50.0f, 2}, {0.0f, 0}, {40.0f, 1}, {95.0f, 4}};
  for (const auto& c : cases) {
    badge->Show(c.rating);
    EXPECT_EQ(badge->GetGradeIndex(), c.index) << c.rating;
    EXPECT_EQ(badge->gradePicture->GetPath(), UiPalette::GradeSprites()[static_cast<std::size_t>(c.index)]);
    EXPECT_EQ(badge->gradeLabel->get_Alias(), "g" + std::to_string(c.index));
  }
}

TEST_F(PreFightPanelsTest, TheShippedConfigurationSetsTheTimingsAndGrades) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
  PreFightPanelSettings::Load(doc.child("config").child("preFightPanels"));
  PreFightGrades::Load(doc.child("config").child("preFightGrades"));
  EXPECT_EQ(PreFightPanelSettings::Get().swapInterval, 3.0f);
  EXPECT_EQ(PreFightPanelSettings::Get().swingSpeed, 0.01f);
  ASSERT_EQ(PreFightGrades::Get().size(), UiPalette::GradeSprites().size());
  EXPECT_EQ(PreFightGrades::Get()[2].nameAlias, "grade_c");
  // Times that are not finite numbers of at least 0 keep the setting.
  ASSERT_TRUE(doc.load_string(R"(<preFightPanels swapInterval="-1" fadeTime="nan" swingSpeed="x" firstView="2"/>)"));
  PreFightPanelSettings::Load(doc.first_child());
  EXPECT_EQ(PreFightPanelSettings::Get().swapInterval, 3.0f);
  EXPECT_EQ(PreFightPanelSettings::Get().fadeTime, 0.4f);
  EXPECT_EQ(PreFightPanelSettings::Get().swingSpeed, 0.01f);
  EXPECT_EQ(PreFightPanelSettings::Get().firstViewSwitch, 2);
}

TEST_F(PreFightPanelsTest, CountdownsDropWholeDays) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {3605, "01:00:05"}, {3599, "59:59"}, {25 * 3600, "01:00:00"}, {26 * 3600 + 5, "02:00:05"}, {-4, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimedEntryTexts::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(PreFightPanelsTest, ModeIconsKeepTheirSpriteForAnUnknownMode) {
  auto icon = UiObject("Mode")->AddComponent<ModeIcon>();
  icon->icon = icon->gameObject()->AddComponent<ResolutionImage>();
  EXPECT_EQ(icon->GetMode(), 1);
  icon->SetMode(2);
  icon->SetMode(9);
  EXPECT_EQ(icon->GetMode(), 9);
  EXPECT_EQ(icon->icon->GetPath(), ModeIcon::kModeSprites[2]);
  icon->SetScale(0.5f);
  EXPECT_EQ(icon->transform()->localScale().x, 0.5f);
}

}  // namespace
}  // namespace riposte
