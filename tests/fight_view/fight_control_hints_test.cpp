/*
 * Sets up two hint bars and a real FightController, then checks which hints FightControlHints
 * leaves active for a one-player and a two-player fight. The tests go through Open, which builds
 * the bars under the names FightControlHints publishes, then the hints object, then the
 * controller, and calls Bind last. The bars are never handed over directly, so the name is the
 * only link between them and the hints. Results are read back from each entry's own active flag.
 */
#include "fight_view/internal/fight_control_hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "fight/controller/fight_controller.h"
#include "fight/fighter/controller_assignments.h"
#include "hud_test_support.h"
#include "ui/widgets/control_hint.h"

namespace riposte {
namespace {

using engine::Ref;

class FightControlHintsTest : public testing::HudTest {
 protected:
  void TearDown() override {
    // The fight is exited while the controller still exists. A test that already reset the pointer
    // skips this step.
    if (controller) controller->ExitFight();
    controller.reset();
    // Assignments are static, so the device set for side 1 in one test would otherwise still be
    // there in the next.
    ControllerAssignments::Clear();
    HudTest::TearDown();
  }
  // A bar with the four hints and the name line (its extra object and one icon-list object).
  Ref<ControlHintGroup> Bar(const char* name) {
    auto go = UiObject(name);
    auto bar = go->AddComponent<ControlHintGroup>();
    // Ids 700 to 703 are the hints and 704 is the name line. All five get a label and an extra
    // object, so ExtraShown can read extra without a null check.
    for (int32_t id = 700; id <= 704; ++id) {
      auto hintObject = UiObject("hint", go->transform());
      auto hint = hintObject->AddComponent<ControlHint>();
      hint->SetId(id);
      hint->label = UiObject("Label", hintObject->transform())->AddComponent<LabelAlias>();
      hint->extra = UiObject("Extra", hintObject->transform());
    }
    return bar;
  }
  void Open(int kind, bool secondPlayer, FightControlHints::OfferCheck offers = nullptr) {
    player = Bar(FightControlHints::kPlayerHintsName);
    opponent = Bar(FightControlHints::kOpponentHintsName);
    hints = UiObject("FightControlHints")->AddComponent<FightControlHints>();
    hints->offers = std::move(offers);
    auto first = testing::MakeLoadout(true);
    first->nameText = "Ann";
    auto second = testing::MakeLoadout(false);
    second->nameText = "Bo";
    second->secondPlayer = secondPlayer;
    controller = std::make_unique<FightController>(testing::MakeSetup(kind), first, std::vector<LoadoutPtr>{second},
                                                   std::make_shared<testing::RecordingPresenter>());
    hints->Bind(controller.get());
  }
  static bool Shown(const Ref<ControlHintGroup>& bar, int32_t id) {
    // A missing entry counts as not shown. activeSelf is the entry's own flag and ignores its
    // parents, so an entry can read as shown while its bar is not.
    auto hint = bar->FindEntry(id);
    return hint && hint->gameObject()->activeSelf();
  }
  static bool ExtraShown(const Ref<ControlHintGroup>& bar, int32_t id) { return bar->FindEntry(id)->extra->activeSelf(); }

  Ref<ControlHintGroup> player, opponent;
  Ref<FightControlHints> hints;
  std::unique_ptr<FightController> controller;
};

TEST_F(FightControlHintsTest, AOnePlayerFightHidesTheNameLinesAndShowsOffersOnlyWhenThereAreSome) {
  for (const bool offers : {false, true}) {
    // The check answers true for list 1 alone. In the second pass that turns on 703, while 702
    // stays hidden in both.
    Open(1, false, [offers](int list) { return offers && list == 1; });
    EXPECT_FALSE(player->IsShown());
    EXPECT_FALSE(opponent->IsShown());
    EXPECT_FALSE(Shown(player, 704));
    EXPECT_FALSE(Shown(opponent, 704));
    EXPECT_FALSE(Shown(player, 702));
    EXPECT_EQ(Shown(player, 703), offers);
    hints->ShowHints();  // no fight screen runs a two-player fight
    EXPECT_TRUE(player->IsShown());
    EXPECT_FALSE(opponent->IsShown());
    hints->HideHints();
    EXPECT_FALSE(player->IsShown());
    // Open runs again in the next pass and makes bars with the same names, so this pass must end
    // its fight and destroy its objects at once.
    controller->ExitFight();
    controller.reset();
    for (Ref<PopupBase> popup : {Ref<PopupBase>(player), Ref<PopupBase>(opponent), Ref<PopupBase>(hints)}) {
      engine::Object::DestroyImmediate(popup->gameObject());
    }
  }
}

TEST_F(FightControlHintsTest, TheTwoPlayerFightNamesBothAndFollowsTheSecondPlayer) {
  // The assignment is made before Open so that it is already in place when Bind runs.
  ControllerAssignments::Set(1, ControllerAssignments::kGameControllerKind, 3);
  Open(18, false);
  EXPECT_EQ(player->GetDeviceIndex(), -1);  // no controller for side 0
  EXPECT_EQ(opponent->GetDeviceIndex(), 3);
  EXPECT_TRUE(Shown(player, 704));
  EXPECT_EQ(player->FindEntry(704)->label->get_Alias(), "Ann");
  EXPECT_EQ(opponent->FindEntry(704)->label->get_Alias(), "Bo");
  EXPECT_TRUE(Shown(player, 702));
  EXPECT_TRUE(Shown(player, 703));
  // Without a second player the opponent's hints go and its name line shows the extra object.
  for (int32_t id = 700; id <= 703; ++id) EXPECT_FALSE(Shown(opponent, id)) << id;
  EXPECT_TRUE(ExtraShown(opponent, 704));
  // A second player takes over: the bar's change event refreshes it.
  controller->GetOpponentDefinition().secondPlayer = true;
  opponent->KindChanged().Invoke(0);
  for (int32_t id = 700; id <= 703; ++id) EXPECT_TRUE(Shown(opponent, id)) << id;
  EXPECT_FALSE(ExtraShown(opponent, 704));
  // Unbound, the bar's changes reach it no more.
  hints->Unbind();
  controller->GetOpponentDefinition().secondPlayer = false;
  opponent->KindChanged().Invoke(0);
  // With the flag back at false a refresh would have hidden 700, as it did at the start, so seeing
  // it still shown proves the handler is gone.
  EXPECT_TRUE(Shown(opponent, 700));
}

}  // namespace
}  // namespace riposte
