/*
 * Checks the two views that present the fighters before a fight, and the click relay. Setup fills
 * names, portraits and badges and starts the timed steps; Frames then moves time on at 60 frames a
 * second, and the callbacks write "first" and "second" into events, whose order and moment are
 * compared. The early tests wire the views by hand with short times, a later one takes them from
 * the registered prefabs.
 */
#include "fight_view/intro_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input/gamepad_input.h"
#include "fight/fighter/controller_assignments.h"
#include "fight_view/hud_names.h"
#include "fight_view/intro_prefabs.h"
#include "hud_test_support.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/prefabs.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;
using engine::Ref;

class IntroViewsTest : public testing::HudTest {
 protected:
  void TearDown() override {
    // The assignments are static and would otherwise carry a side's controller over into the next
    // test.
    ControllerAssignments::Clear();
    HudTest::TearDown();
  }
  // Builds a banner with its parts wired by hand. With complete false the second mark stays null,
  // which is enough to keep the banner from animating.
  Ref<FightIntroBanner> Banner(bool complete) {
    auto root = UiObject("Banner");
    auto banner = root->AddComponent<FightIntroBanner>();
    banner->leftPortrait = UiObject("Left", root->transform())->AddComponent<ResolutionImage>();
    banner->rightPortrait = UiObject("Right", root->transform())->AddComponent<ResolutionImage>();
    banner->leftName = UiObject("LeftName", root->transform())->AddComponent<LabelAlias>();
    banner->rightName = UiObject("RightName", root->transform())->AddComponent<LabelAlias>();
    banner->centre = UiObject("Centre", root->transform())->AddComponent<engine::CanvasGroup>();
    banner->firstMark = UiObject("First", root->transform())->AddComponent<engine::CanvasGroup>();
    if (complete) banner->secondMark = UiObject("Second", root->transform())->AddComponent<engine::CanvasGroup>();
    // The seven durations add up to 1.0 second, the first six to 0.7; the frame counts in the
    // tests are chosen around these sums.
    banner->durations = {0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.3f};
    banner->FirstEvent.Add(engine::Delegate<void()>([this]() { events.push_back("first"); }));
    banner->SecondEvent.Add(engine::Delegate<void()>([this]() { events.push_back("second"); }));
    return banner;
  }
  VersusPanel::Side MakeSide(const Ref<engine::GameObject>& root, const char* name) {
    VersusPanel::Side side;
    side.panel = UiObject(name, root->transform());
    side.nameLabel = UiObject("Name", side.panel->transform())->AddComponent<LabelAlias>();
    side.badge = UiObject("Badge", side.panel->transform())->AddComponent<ResolutionImage>();
    side.extraLabel = UiObject("Extra", side.panel->transform())->AddComponent<LabelAlias>();
    // The extra label and the name object start hidden, so finding them active later shows that
    // the panel switched them on.
    side.extraLabel->gameObject()->SetActive(false);
    side.nameObject = UiObject("NameObject", root->transform());
    side.nameObject->SetActive(false);
    return side;
  }
  Ref<VersusPanel> Panel() {
    auto root = UiObject("Versus");
    auto panel = root->AddComponent<VersusPanel>();
    panel->left = MakeSide(root, "LeftPanel");
    panel->right = MakeSide(root, "RightPanel");
    panel->computerMark = UiObject("Computer", root->transform());
    panel->computerMark->SetActive(false);
    panel->FirstEvent.Add(engine::Delegate<void()>([this]() { events.push_back("first"); }));
    panel->SecondEvent.Add(engine::Delegate<void()>([this]() { events.push_back("second"); }));
    return panel;
  }
  // Shared by the banner and panel callbacks, in the order in which they were raised.
  std::vector<std::string> events;
};

TEST_F(IntroViewsTest, TheBannerSlidesInAndCallsBackWithItsTotalLeavingOutTheShortGap) {
  auto banner = Banner(true);
  banner->Setup({"ann", "name_ann", false}, {"bo", "name_bo", true});
  EXPECT_EQ(banner->leftPortrait->GetPrefix(), hud_names::kPortraitFolder);
  EXPECT_EQ(banner->rightPortrait->GetPath(), "bo");
  EXPECT_EQ(banner->leftName->get_Alias(), "name_ann");
  // The sum of the seven durations; the short gap before the second event is not part of it.
  EXPECT_FLOAT_EQ(banner->GetTotalDuration(), 1.0f);
  ASSERT_TRUE(banner->IsAnimated());
  Frames(44);  // 0.73 s: past the sixth duration, within the short gap
  EXPECT_EQ(events, (std::vector<std::string>{"first"}));
  EXPECT_FLOAT_EQ(banner->leftPortrait->transform()->localPosition().x, banner->leftTarget.x);
  EXPECT_FLOAT_EQ(banner->secondMark->alpha(), banner->markAlpha);
  Frames(6);
  // The second event falls between frame 44 and frame 50, that is between 0.73 and 0.83 seconds,
  // after the 0.7 of the first six durations and the gap.
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(banner->IsFinished());
  Frames(30);
  // 80 frames are 1.33 seconds, enough for the total of 1.0 and the gap that it leaves out.
  EXPECT_TRUE(banner->IsFinished());
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(IntroViewsTest, ABannerMissingAnAnimatedPartShowsTheFightersWithoutAnimating) {
  auto banner = Banner(false);
  banner->Setup({"ann", "name_ann", false}, {"bo", "name_bo", false});
  EXPECT_EQ(banner->leftPortrait->GetPath(), "ann");
  EXPECT_FALSE(banner->IsAnimated());
  // 1.5 seconds is longer than a whole animation would take, so a late event would be seen.
  Frames(90);
  EXPECT_TRUE(events.empty());
}

TEST_F(IntroViewsTest, BadgesFollowEachSidesController) {
  GamepadInput::Instance();
  Frame();
  // The place in this list is the device number used in the cases: 0 and 1 are the Joy-Con halves,
  // 2 the Xbox pad and 3 a name that is not recognised.
  for (const char* name : {"Joy-Con (L)", "Joy-Con (R)", "Xbox pad", "mystery box"}) {
    kit::InputManager::AttachDevice(std::make_shared<kit::InputDevice>(name));
  }
  Frame();
  const struct {
    int device;  // -1: the side has no record
    bool computer;
    const char* badge;
    bool badgeShown;
  } cases[] = {
      {0, false, VersusPanel::kFirstBadge, true},  {1, false, VersusPanel::kFirstBadge, true},
      // A controller not recognised, or none (keyboard, touch): no picture, so no badge.
      {2, false, VersusPanel::kSecondBadge, true}, {3, false, "before", false},
      {-1, false, "before", false},                {2, true, VersusPanel::kSecondBadge, false},
  };
  for (const auto& c : cases) {
    // Needed on each round: the case without a record follows one that set device 3 and would
    // still find it.
    ControllerAssignments::Clear();
    if (c.device >= 0) ControllerAssignments::Set(0, ControllerAssignments::kGameControllerKind, c.device);
    auto panel = Panel();
    // A path set beforehand tells a badge that was left alone from one that was given a picture.
    panel->left.badge->SetPath("before");
    panel->FillSide(panel->left, {"ann", "name_ann", c.computer}, ControllerAssignments::FindBySide(0));
    EXPECT_EQ(panel->left.badge->GetPath(), c.badge) << c.device;
    EXPECT_EQ(panel->left.badge->gameObject()->activeSelf(), c.badgeShown) << c.device;
  }
}

TEST_F(IntroViewsTest, TheVersusPanelFillsNamedSidesRaisesItsEventsAndPlacesDescriptions) {
  auto panel = Panel();
  // An empty text means that the fighter has no description; both fighters set up below have one.
  panel->descriptions = [](const std::string& portrait) {
    return portrait == "ann" || portrait == "bot" ? "desc_" + portrait : std::string();
  };
  panel->timings = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f};
  panel->Setup({"ann", "name_ann", false}, {"bot", "name_bot", true});
  // Five times 0.1, then 0.2 and 0.1.
  EXPECT_FLOAT_EQ(panel->GetDuration(), 0.8f);
  EXPECT_TRUE(panel->left.nameObject->activeSelf());
  EXPECT_EQ(panel->left.nameLabel->get_Alias(), "name_ann");
  EXPECT_TRUE(panel->computerMark->activeSelf());
  // The person's described side moves up, the computer's stays; both show the text.
  EXPECT_EQ(panel->left.panel->transform()->localPosition().y, VersusPanel::kDescribedY);
  // Being described is not enough to move a side: the computer's panel keeps its height though it
  // shows its text.
  EXPECT_EQ(panel->right.panel->transform()->localPosition().y, 0.0f);
  EXPECT_EQ(panel->right.extraLabel->get_Alias(), "desc_bot");
  EXPECT_TRUE(panel->right.extraLabel->gameObject()->activeSelf());
  Frames(40);
  // 40 frames are 0.67 seconds, before the second event; at 60 frames, 1.0 second, the duration of
  // 0.8 is over and both have come.
  EXPECT_EQ(events, (std::vector<std::string>{"first"}));
  Frames(20);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
  // A side without a name alias is hidden and keeps its old name.
  panel->FillSide(panel->left, {"cy", "", false}, nullptr);
  EXPECT_FALSE(panel->left.panel->activeSelf());
  EXPECT_EQ(panel->left.nameLabel->get_Alias(), "name_ann");
}

// The code-built prefabs have every part the views animate and fill; a plain name is shown as
// it stands, an alias through the language.
TEST_F(IntroViewsTest, TheBuiltPrefabsAnimateTheBannerAndFillBothVersusSides) {
  // Comes before the first template lookup, since it registers the prefabs looked up below.
  IntroPrefabs::Register();
  auto canvas = UiObject("Canvas");
  auto bannerObject =
      engine::Object::Instantiate(engine::Prefabs::Template(IntroPrefabs::kIntroBannerPrefab), canvas->transform(), false);
  ASSERT_TRUE(bannerObject);
  auto banner = bannerObject->GetComponent<FightIntroBanner>();
  ASSERT_TRUE(banner);
  VersusFighter plain{"player", "Grunt", true};
  // With this flag the name is put into the label as text and its alias stays empty, so "Grunt" is
  // not looked up in the language.
  plain.plainName = true;
  banner->Setup({"player", "name_ann", false}, plain);
  EXPECT_TRUE(banner->IsAnimated());
  EXPECT_EQ(banner->leftName->get_Alias(), "name_ann");
  EXPECT_EQ(banner->rightName->get_Alias(), "");
  EXPECT_EQ(banner->rightName->GetText(), "Grunt");
  // The 12 extra frames, 0.2 seconds, make up for the rounding down and for the gap that the total
  // leaves out.
  Frames(static_cast<int>(banner->GetTotalDuration() * 60.0f) + 12);
  EXPECT_TRUE(banner->IsFinished());
  EXPECT_FLOAT_EQ(banner->rightPortrait->transform()->localPosition().x, IntroPrefabs::kPortraitTargetX);

  for (const char* prefab : {IntroPrefabs::kVersusPanelPrefab, IntroPrefabs::kFightVersusPanelPrefab}) {
    auto panelObject = engine::Object::Instantiate(engine::Prefabs::Template(prefab), canvas->transform(), false);
    ASSERT_TRUE(panelObject) << prefab;
    // Both prefabs are reached through VersusPanel, so the same checks hold for the plain panel
    // and the fight one.
    auto panel = panelObject->GetComponent<VersusPanel>();
    ASSERT_TRUE(panel) << prefab;
    panel->FirstEvent.Add(engine::Delegate<void()>([this]() { events.push_back("first"); }));
    panel->Setup({"player", "name_ann", false}, plain);
    EXPECT_TRUE(panel->left.panel->activeSelf()) << prefab;
    EXPECT_EQ(panel->right.nameLabel->GetText(), "Grunt") << prefab;
    EXPECT_TRUE(panel->computerMark->activeSelf()) << prefab;
    // The right side is the computer's, so it shows the computer mark and no badge.
    EXPECT_FALSE(panel->right.badge->gameObject()->activeSelf()) << prefab;
  }
  EXPECT_TRUE(engine::Object::FindObjectOfType<FightVersusPanel>());
  Frames(150);
  // One "first" from each of the two panels; the banner above has no listener and adds nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first"}));
}

// The event is raised with the default id of -1 as well as with a set one, and the listener gets
// no argument, so it has to read the id from the relay.
TEST_F(IntroViewsTest, AClickRelayRaisesItsEvent) {
  auto relay = UiObject("Relay")->AddComponent<ClickRelay>();
  EXPECT_EQ(relay->id, -1);
  int raised = 0;
  relay->Raised.Add(engine::Delegate<void()>([&raised]() { ++raised; }));
  relay->OnClick();
  relay->id = 5;
  relay->OnClick();
  EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace riposte
