/*
 * Checks the panels shown before a fight: the two cross-fading views, the grade badge, countdown
 * texts, mode icons, the counter bar, stage rewards and the title. Settings, grades and the
 * profile are static, so the fixture sets short swap timings first, and tests load or install what
 * their panel reads before showing it. Helpers build the widgets by hand and wire their fields,
 * because the panels here are not copied from a prefab; only the reward strips are. The swap tests
 * count time in frames of 1/60 s.
 */
#include "fight_view/pre_fight_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "content/config/pre_fight_panel_settings.h"
#include "content/rules/reward_bundle.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/pre_fight_prefabs.h"
#include "fight_view/reward_strip.h"
#include "platform/engine/prefabs.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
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
    // One swap takes 0.5 s of waiting and 0.25 s of fading, 0.75 s or 45 frames in all. The frame
    // counts in the swap tests rest on these two values.
    PreFightPanelSettings::Get().swapInterval = 0.5f;
    PreFightPanelSettings::Get().fadeTime = 0.25f;
  }
  void TearDown() override {
    // The host is installed globally by Entry; clearing it keeps the number-spelling types out of
    // later tests.
    MapNodeHost::Install(nullptr);
    HudTest::TearDown();
  }
  void UseProfile(int level) {
    // pugixml nodes are handles into their document, so the document behind the profile is a
    // fixture member; a local one would be gone when this helper returns.
    ASSERT_TRUE(user_.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(user_.first_child()));
    GameData::Profile()->SetLevel(level);
  }
  // Node types by the number their name spells.
  struct NumberedTypes : MapNodeHost {
    int32_t TypeCode(std::string_view name) const override { return std::stoi(std::string(name)); }
  };
  std::shared_ptr<MapNode> Entry(int type) {
    // The host has to be in place before SetTypeFromName, so that the name "8" gives the type code
    // 8.
    MapNodeHost::Install(std::make_shared<NumberedTypes>());
    auto node = std::make_shared<MapNode>(std::to_string(type), "e", "", "", "", 0, 0, 0.0f, 0.0f, "entry_title", "",
                                          "", "", "", "");
    node->SetTypeFromName(std::to_string(type));
    return node;
  }
  // One stage reward a stage: its money and second amount, and more money from level 5 on.
  static std::shared_ptr<FightSetup> Staged(std::initializer_list<std::pair<int, int>> stages) {
    auto setup = std::make_shared<FightSetup>();
    for (const auto& [money, second] : stages) {
      pugi::xml_document doc;
      auto stage = doc.append_child("stage");
      stage.append_attribute("money") = money;
      stage.append_attribute("second") = second;
      auto level = stage.append_child("level");
      level.append_attribute("min") = 5;
      // From level 5 this adds to the stage's own money and does not replace it: a stage of 20
      // pays 1,020 at level 6.
      level.append_attribute("money") = 1000;
      setup->stageRewardSets.push_back(std::make_shared<RewardSet>(stage, 0, 0));
    }
    return setup;
  }
  Ref<TwoStageRewardPanel> TwoStage() {
    PreFightPrefabs::Register();
    auto root = UiObject("TwoStage");
    auto panel = root->AddComponent<TwoStageRewardPanel>();
    panel->firstHeader = UiObject("FirstHeader", root->transform());
    panel->secondHeader = UiObject("SecondHeader", root->transform());
    for (Ref<RewardStrip>* strip : {&panel->firstStrip, &panel->secondStrip}) {
      auto go = engine::Object::Instantiate(engine::Prefabs::Template(PreFightPrefabs::kRewardStripPrefab), root->transform(),
                                            false);
      go->SetActive(true);
      *strip = go->GetComponent<RewardStrip>();
    }
    panel->titleLabel = UiObject("Title", root->transform())->AddComponent<LabelAlias>();
    return panel;
  }
  static std::vector<std::string> Amounts(const RewardStrip& strip) {
    std::vector<std::string> out;
    for (const auto& entry : strip.GetEntries()) out.push_back(entry->amountText->GetText());
    return out;
  }
  pugi::xml_document user_;
  // Each call points first and second at the new panel's groups, so the tests read the alpha of
  // the latest panel only. The panel reaches the same groups through AlphaAccess.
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
    // A true flag stands for the first view being shown: starting from switch 0, one swap brings
    // the second view and the flag is false.
    EXPECT_EQ(panel->flag, firstViewSwitch != 0);
    Frames(48);  // and back
    EXPECT_EQ(shownFirst->alpha(), 1.0f);
    EXPECT_EQ(shownLater->alpha(), 0.0f);
    // A running loop would go on fading the old panel during the next pass.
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

// A threshold has to lie strictly below the rating. With 40, the grades at 0 and 20 qualify and
// index 1 wins; 50 also passes 40 and gives 2. Nothing lies below 0, so that rating falls back to
// the first grade.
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
    ASSERT_TRUE(badge->gradePicture->sprite()) << "the built-in picture of grade " << c.index;
    EXPECT_EQ(badge->gradePicture->sprite()->name(), UiPalette::GradeSprites()[static_cast<std::size_t>(c.index)]);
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
  // The badge picks its picture by grade index, so the file needs exactly as many grades as there
  // are sprites.
  ASSERT_EQ(PreFightGrades::Get().size(), UiPalette::GradeSprites().size());
  EXPECT_EQ(PreFightGrades::Get()[2].nameAlias, "grade_c");
  // Times that are not finite numbers of at least 0 keep the setting.
  ASSERT_TRUE(doc.load_string(R"(<preFightPanels swapInterval="-1" fadeTime="nan" swingSpeed="x" firstView="2"/>)"));
  PreFightPanelSettings::Load(doc.first_child());
  EXPECT_EQ(PreFightPanelSettings::Get().swapInterval, 3.0f);
  // SetUp wrote 0.25, so the 0.4 came with the first Load and outlived the rejected "nan".
  EXPECT_EQ(PreFightPanelSettings::Get().fadeTime, 0.4f);
  EXPECT_EQ(PreFightPanelSettings::Get().swingSpeed, 0.01f);
  EXPECT_EQ(PreFightPanelSettings::Get().firstViewSwitch, 2);
}

// Seconds are taken modulo 86,400: 26 h 5 s is 93,605 s, which leaves 7,205 s, or 02:00:05. The
// hours are left out when they are zero, and negative times show as zero.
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
  // The mode number is stored even when it has no sprite; only the picture stays at that of mode
  // 2.
  EXPECT_EQ(icon->GetMode(), 9);
  EXPECT_EQ(icon->icon->GetPath(), ModeIcon::kModeSprites[2]);
  icon->SetScale(0.5f);
  EXPECT_EQ(icon->transform()->localScale().x, 0.5f);
}

// The counter's maximum becomes the bar's range and its count the value; an unknown name
// leaves the bar alone.
TEST_F(PreFightPanelsTest, TheCounterBarShowsTheProfilesCounterAgainstItsMaximum) {
  UseProfile(1);
  CounterDef tickets;
  tickets.name = "tickets";
  tickets.maximum = 8;
  GameData::Profile()->SetCounter(tickets, 3);
  auto root = UiObject("Counter");
  auto counter = root->AddComponent<CounterBar>();
  counter->bar = UiObject("Bar", root->transform())->AddComponent<ValueBar>();
  counter->Show("tickets", 0.0f);
  EXPECT_EQ(counter->bar->GetMaximum(), 8.0f);
  EXPECT_EQ(counter->bar->GetValue(), 3.0f);
  counter->Show("keys", 0.0f);
  EXPECT_EQ(counter->bar->GetMaximum(), 8.0f);
  EXPECT_EQ(counter->bar->GetValue(), 3.0f);
}

// Types 5 and 8 show the second and the last stage's pay at the player's level; type 8 in the
// smaller text and with the entry's title. No set-up hides the strips; one stage is too few.
TEST_F(PreFightPanelsTest, TheTwoStagePanelShowsTheSecondAndTheLastStagesPay) {
  // Level 6 is past the bonus level of 5, so each stage pays 1,000 more: the second stage's 20
  // shows as 1,020 and the last one's 40 as 1,040. The first and third stages are not shown.
  UseProfile(6);
  auto entry = Entry(8);
  entry->AddFight(Staged({{1, 1}, {20, 2}, {30, 0}, {40, 4}}), 0);
  auto panel = TwoStage();
  panel->Setup(*entry);
  EXPECT_TRUE(panel->firstHeader->activeSelf());
  EXPECT_TRUE(panel->secondStrip->gameObject()->activeSelf());
  EXPECT_EQ(Amounts(*panel->firstStrip), (std::vector<std::string>{"1,020", "2"}));
  EXPECT_EQ(Amounts(*panel->secondStrip), (std::vector<std::string>{"1,040", "4"}));
  EXPECT_EQ(panel->firstStrip->GetEntries().front()->amountText->GetBaseFontSize(),
            static_cast<int>(TwoStageRewardPanel::kSmallTextSize));
  EXPECT_EQ(panel->titleLabel->get_Alias(), "entry_title");

  auto empty = Entry(5);
  auto bare = TwoStage();
  bare->Setup(*empty);
  EXPECT_FALSE(bare->firstHeader->activeSelf());
  EXPECT_FALSE(bare->firstStrip->gameObject()->activeSelf());
  EXPECT_EQ(bare->titleLabel->get_Alias(), "");

  auto single = Entry(5);
  single->AddFight(Staged({{10, 1}}), 0);
  // The same panel is filled again: a set-up brings the header back, but one stage leaves the
  // strip empty and logs a message.
  bare->Setup(*single);
  EXPECT_TRUE(bare->firstHeader->activeSelf());
  EXPECT_TRUE(bare->firstStrip->GetEntries().empty());
  EXPECT_TRUE(log().Contains("fewer than two stage rewards"));
}

TEST_F(PreFightPanelsTest, TheTitlePanelShowsTheAlias) {
  auto panel = UiObject("Title")->AddComponent<TitleEntryPanel>();
  panel->titleLabel = panel->gameObject()->AddComponent<LabelAlias>();
  panel->SetTitle("closed_title");
  EXPECT_EQ(panel->titleLabel->get_Alias(), "closed_title");
}

}  // namespace
}  // namespace riposte
