/*
 * Tries out a fighter shown outside a fight: the showcase dresses a loadout with a tried-on item,
 * the shown equipment and a context's offer, builds a fighter from it and plays moves on it. Init
 * comes before a show, and a show before a move is asked of the fighter. After that the frames
 * drive it: they step the fighter while autoStep is on and bring a played move to its end. Offers,
 * products, moves and the debug mode are static, so the fixture resets them after a test.
 */
#include "fight_view/fighter_showcase.h"

#include <gtest/gtest.h>

#include "content/config/showcase_offers.h"
#include "content/items/shop_catalog.h"
#include "device/build_config.h"
#include "fight/loadout/player_loadout.h"
#include "content/moves/move_data.h"
#include "hud_test_support.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/input.h"

namespace riposte {
namespace {

using engine::Ref;

class FighterShowcaseTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The component is made but not initialised; a test that shows a fighter calls Init itself,
    // after setting up a camera or catalogue if it needs one.
    showcase = UiObject("Showcase")->AddComponent<FighterShowcase>();
  }
  void TearDown() override {
    ShowcaseOffers::ResetForTests();
    ShopCatalog::ResetForTests();
    FightStatics::Clear();
    BuildConfig::SetDebugMode(false);
    engine::Input::ResetForTests();
    HudTest::TearDown();
  }
  // The showcase is given no camera directly, so the tag is what makes this one the main camera.
  // It is orthographic with a half height of 5, and x decides whether the limits come out
  // symmetric.
  static Ref<engine::Camera> MainCamera(float x) {
    auto go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({x, 0.0f, -10.0f});
    auto camera = go->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    return camera;
  }
  // Items made here are in no catalogue; they carry just the id that is compared and the category
  // that picks a slot.
  static ShopItemPtr Item(const char* id, const char* category) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    return item;
  }
  Ref<FighterShowcase> showcase;
};

// Two items differ only when both slots hold one and their ids differ; the variant slots count
// for the player's loadout kind alone.
TEST_F(FighterShowcaseTest, EquipmentDiffersOnlyWhereBothSlotsHoldAnotherItem) {
  // The shown equipment is written directly, without a show, so that the comparison is tested
  // alone. Its variant1 is the counterpart of variantSlot1 in a player's loadout.
  showcase->shownEquipment.slotA = Item("blade", "weapon");
  showcase->shownEquipment.variant1 = Item("charm_a", "set");
  struct Case {
    const char* weapon;  // nullptr: the slot is empty
    const char* variant;
    bool player;
    bool differs;
  } cases[] = {
      {nullptr, nullptr, false, false},   // an empty slot never differs
      {"blade", nullptr, false, false},   // the same item
      {"spear", nullptr, false, true},    // another item
      {"blade", "charm_b", false, false}, // the variant slot of a plain loadout is not looked at
      {"blade", "charm_b", true, true},   // nor is it left out for the player's kind
      {"blade", "charm_a", true, false},
  };
  for (const Case& c : cases) {
    std::shared_ptr<FighterLoadout> loadout =
        c.player ? std::make_shared<PlayerLoadout>() : std::make_shared<FighterLoadout>();
    if (c.weapon) loadout->slotA = Item(c.weapon, "weapon");
    if (c.variant) {
      // A plain loadout fails the cast, so the charm_b of the fourth row is put nowhere. That row
      // proves that the shown charm_a alone makes no difference there.
      if (auto* player = dynamic_cast<PlayerLoadout*>(loadout.get())) player->variantSlot1 = Item(c.variant, "set");
    }
    EXPECT_EQ(showcase->EquipmentDiffers(*loadout), c.differs) << (c.weapon ? c.weapon : "-") << " " << c.player;
  }
  // The empty slot is now on the shown side, the reverse of the first row.
  showcase->shownEquipment = SlotRecord();
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->slotA = Item("spear", "weapon");
  EXPECT_FALSE(showcase->EquipmentDiffers(*loadout)) << "nothing shown, nothing differs";
}

// A show tries its item on in the slot its category names, puts the shown equipment on, and
// the context's offered product into the offer's slot; the loadout's other items stay.
TEST_F(FighterShowcaseTest, AShowPutsOnItsItemTheShownEquipmentAndTheContextsOffer) {
  // The offer names its product by id alone, so the catalogue has to hold helm for the showcase to
  // put it on. Axe, shield and boots are handed over as items and need no entry.
  pugi::xml_document catalogue;
  ASSERT_TRUE(catalogue.load_string(
      "<products><product id='spear' category='weapon'/><product id='helm' category='helmet'/></products>"));
  ASSERT_TRUE(ShopCatalog::Instance().Load(catalogue.document_element()));
  pugi::xml_document offers;
  ASSERT_TRUE(offers.load_string(
      "<showcaseOffers><offer context='shop' slot='helmet' product='helm'/>"
      "<offer context='shop' slot='weapon' product='spear'/><offer slot='weapon' product='spear'/>"
      "</showcaseOffers>"));
  ShowcaseOffers::Load(offers.document_element());
  // The first offer of a context wins. The spear of the second would have competed with the axe
  // for the weapon slot.
  ASSERT_EQ(ShowcaseOffers::All().size(), 1u) << "a second offer of a context and one without a context are left out";

  showcase->Init(0.0f, 0.0f);
  auto loadout = std::make_shared<FighterLoadout>();
  // The four items come from four sources into four different slots: the loadout's own shield, the
  // shown boots, the axe tried on and the offered helm. None hides another, so a missing one
  // points to its source.
  loadout->slotC = Item("shield", "armor");
  showcase->shownEquipment.slotE = Item("boots", "charm");
  showcase->Show(Item("axe", "weapon"), loadout, 0, "shop");
  const LoadoutPtr& shown = showcase->GetLoadout();
  ASSERT_TRUE(shown->slotA && shown->slotC && shown->slotD && shown->slotE);
  EXPECT_EQ(shown->slotA->Id, "axe");
  EXPECT_EQ(shown->slotC->Id, "shield");
  EXPECT_EQ(shown->slotD->Id, "helm");
  EXPECT_EQ(shown->slotE->Id, "boots");
  // Slots that one side leaves empty do not count, so this says that no slot filled on both sides
  // holds two different ids.
  EXPECT_FALSE(showcase->EquipmentDiffers(*shown));

  // Another context has no offer: only the item and the shown equipment.
  auto other = std::make_shared<FighterLoadout>();
  // The earlier show put an axe in slot A and a helm in slot D; both are empty now, so neither a
  // tried-on item nor an offer passes on to the next show.
  showcase->Show(nullptr, other, 0, "hub");
  EXPECT_FALSE(showcase->GetLoadout()->slotD);
  EXPECT_FALSE(showcase->GetLoadout()->slotA);
}

// A move of the catalogue is asked of the main fighter; an unknown name asks nothing of it but
// still plays its second; one move at a time, and its end is reported once.
TEST_F(FighterShowcaseTest, PlayMoveAsksTheCataloguesMove) {
  pugi::xml_document definitions;
  ASSERT_TRUE(definitions.load_string(
      "<fight_definitions><templates/><moves><move name='wave' frames='wave'/></moves><handlers/></fight_definitions>"));
  // The move list is static and must hold wave before PlayMove looks it up by name; TearDown
  // clears it again.
  FightStatics::ReloadFrom(definitions);
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  ASSERT_TRUE(showcase->GetFighter());
  // With stepping off the fighter does not take up the requested move, so it can still be read
  // below. The play itself ends all the same, since its time runs with the frames and not with the
  // fighter's steps.
  showcase->autoStep = false;
  int finished = 0;
  showcase->MoveFinished().Add(engine::Delegate<void()>(showcase.get(), [&finished] { ++finished; }));
  // An empty name is refused and starts nothing, otherwise the next call would be turned down as a
  // second move.
  EXPECT_FALSE(showcase->PlayMove(""));
  EXPECT_TRUE(showcase->PlayMove("bow"));
  EXPECT_FALSE(showcase->GetFighter()->HasPendingMove());
  EXPECT_FALSE(showcase->PlayMove("wave")) << "one move at a time";
  // The play still runs after 30 frames and is over after 70, so its end is looked for on both
  // sides without fixing the exact frame.
  Frames(30);
  EXPECT_TRUE(showcase->IsPlaying());
  Frames(40);
  EXPECT_FALSE(showcase->IsPlaying());
  EXPECT_EQ(finished, 1);
  // A reset frees the showcase for the next move, whether the last one has ended, as here, or is
  // still playing, as further down.
  showcase->ResetFighter();
  EXPECT_TRUE(showcase->PlayMove("wave"));
  ASSERT_TRUE(showcase->GetFighter()->GetRequestedMove());
  EXPECT_EQ(showcase->GetFighter()->GetRequestedMove(), FightStatics::FindMoveByName("wave"));
  EXPECT_EQ(showcase->PlayingMove(), "wave");
  showcase->ResetFighter();
  // 90 frames are more than the 70 that saw the first play end, so a report left over from the
  // reset move would have raised the count to 2.
  Frames(90);
  EXPECT_EQ(finished, 1) << "a reset move is not reported";
}

// The camera and the showcase both stand at x 0, so the limits must be equal and opposite. The
// left one is checked to be below zero first, because two limits of zero would pass the symmetry
// check as well.
TEST_F(FighterShowcaseTest, ACameraCentredOnItGivesSymmetricLimits) {
  MainCamera(0.0f);
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 3, "list");
  ASSERT_TRUE(showcase->GetFighter());
  EXPECT_LT(showcase->LeftLimit(), 0.0f);
  EXPECT_FLOAT_EQ(showcase->LeftLimit(), -showcase->RightLimit());
  EXPECT_EQ(showcase->GetFightState(), 3);
  // The state given to the show has to reach the fighter too, not just the showcase's own copy.
  EXPECT_EQ(showcase->GetFighter()->fightState, 3);
  EXPECT_EQ(showcase->GetLoadout()->auxInt, FighterShowcase::ContextCode("list"));
  EXPECT_FALSE(showcase->GetLoadout()->autoControl) << "no control moves it";
}

TEST_F(FighterShowcaseTest, WithoutACameraTheFighterKeepsItsLimitsAndItIsSaidOnce) {
  // The capture starts before the first show so that no message is missed. Two shows without a
  // camera must give one message between them, and both limits stay at zero.
  engine::LogCapture log;
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_EQ(showcase->LeftLimit(), 0.0f);
  EXPECT_EQ(showcase->RightLimit(), 0.0f);
  std::size_t said = 0;
  for (const auto& entry : log.entries()) said += entry.message.find("no main camera") != std::string::npos;
  EXPECT_EQ(said, 1u);
}

// Being started and being visible are separate: the fighter exists and is stepped, but its display
// root stays inactive as long as it has no move to show.
TEST_F(FighterShowcaseTest, AFighterWithoutAMoveKeepsTheDisplayHidden) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_TRUE(showcase->IsStarted());
  showcase->Step();
  EXPECT_FALSE(showcase->IsDisplayShown());
  ASSERT_TRUE(showcase->GetDisplay());
  EXPECT_FALSE(showcase->GetDisplay()->GetRoot()->activeSelf());
}

// Codes are not unique, so a code cannot be turned back into its text: step and profile share 6,
// clan and raid share 8. An empty or unknown text gives 0.
TEST_F(FighterShowcaseTest, ContextTextsGiveTheirCodesAndOthersZero) {
  const std::pair<const char*, int> cases[] = {{"hub", 2},  {"list", 1},    {"shop", 3},  {"step", 6}, {"profile", 6},
                                               {"clan", 8}, {"raid", 8},    {"preview", 9}, {"", 0},   {"elsewhere", 0}};
  for (const auto& [text, code] : cases) EXPECT_EQ(FighterShowcase::ContextCode(text), code) << text;
}

TEST_F(FighterShowcaseTest, TheStepKeysAreTheDevelopersOnly) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  // A player's Minus changes nothing.
  engine::InputDriver::TapKey(engine::KeyCode::Minus);
  Frames(1);
  EXPECT_TRUE(showcase->autoStep);
  BuildConfig::SetDebugMode(true);
  // Minus switches autoStep over, so two presses bring it back to on. A frame runs after each tap
  // so that the presses are read one at a time.
  for (int i = 0; i < 2; ++i) {
    engine::InputDriver::TapKey(engine::KeyCode::Minus);
    Frames(1);
  }
  EXPECT_TRUE(showcase->autoStep) << "twice: as it was";
  engine::InputDriver::TapKey(engine::KeyCode::Minus);
  Frames(1);
  EXPECT_FALSE(showcase->autoStep);
  // Stopped, Equals steps once a press: one step more.
  ASSERT_TRUE(showcase->GetFighter());
  // The count is taken after stepping has stopped, and two idle frames prove that it stands still
  // before Equals is tried.
  const int before = showcase->StepCount();
  Frames(2);
  EXPECT_EQ(showcase->StepCount(), before) << "stopped: no step";
  engine::InputDriver::TapKey(engine::KeyCode::Equals);
  // Two frames for one press: the second would add another step if the key counted for longer than
  // the frame it went down in.
  Frames(2);
  EXPECT_EQ(showcase->StepCount(), before + 1);
}

// Clear has to drop the list of fighters, the main fighter and the started state together; a main
// fighter left behind would point at one the list no longer holds.
TEST_F(FighterShowcaseTest, ClearReleasesEveryFighter) {
  showcase->Init(0.0f, 0.0f);
  showcase->ShowLoadout(std::make_shared<FighterLoadout>(), 0, "hub");
  EXPECT_EQ(showcase->Fighters().size(), 1u);
  showcase->Clear();
  EXPECT_TRUE(showcase->Fighters().empty());
  EXPECT_FALSE(showcase->GetFighter());
  EXPECT_FALSE(showcase->IsStarted());
}

}  // namespace
}  // namespace riposte
