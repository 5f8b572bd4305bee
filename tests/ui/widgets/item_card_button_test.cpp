/*
 * Checks a card button: the names and visibility it takes from its entry, its fades and shakes,
 * and the sprite names it builds. Each test makes its own card with a canvas group and a name tag.
 * Fades and shakes run as a tween that the card exposes, so tests can see whether one was started,
 * replaced or skipped. Played sounds are read from the sound facade's shared list, which has to be
 * reset before counting.
 */
#include "ui/internal/widgets/item_card_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sound/sound_facade.h"
#include "platform/engine/game_object.h"
#include "tests/platform/ui/ui_fixture.h"

namespace riposte {
namespace {

// An entry with fixed answers. Name and key are separate, so a test can tell which goes to the
// object and which to the tag.
class Entry : public ItemCardEntry {
 public:
  Entry(std::string name, std::string key, bool visible) : name_(std::move(name)), key_(std::move(key)), visible_(visible) {}
  std::string GetName() const override { return name_; }
  std::string GetKey() const override { return key_; }
  bool IsVisible() const override { return visible_; }

 private:
  std::string name_, key_;
  bool visible_;
};

class ItemCardButtonTest : public engine::testing::UiTest {
 protected:
  // The canvas group sits on the card's own object and receives the alpha; the tag is a child.
  engine::Ref<ItemCardButton> Make() {
    auto rect = MakeRect("card", canvasRect());
    auto card = rect->gameObject()->AddComponent<ItemCardButton>();
    card->canvasGroup = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    auto tag = MakeRect("tag", rect);
    card->nameTag = tag->gameObject()->AddComponent<NamedElement>();
    return card;
  }
  // Counts the shake sound by name, so other sounds in the recent list do not matter.
  static int SoundsPlayed() {
    int n = 0;
    for (const auto& e : SoundFacade::RecentList()) n += e.first == ItemCardButton::kShakeSound ? 1 : 0;
    return n;
  }
};

TEST_F(ItemCardButtonTest, AnEntryNamesTheCardAndItsVisibilityGatesHiding) {
  auto card = Make();
  card->SetEntry(std::make_shared<Entry>("sword", "sword#7", false));
  EXPECT_EQ(card->gameObject()->name(), "sword");
  EXPECT_EQ(card->nameTag->Name(), "sword#7");
  struct Case {
    bool visible;
    bool hidden;
    bool active;
  };
  // A card is active only when its entry is visible and it is not hidden; the four rows cover each
  // combination.
  const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
  for (const Case& c : cases) {
    card->SetEntry(std::make_shared<Entry>("sword", "sword#7", c.visible));
    card->SetHidden(c.hidden);
    EXPECT_EQ(card->gameObject()->activeSelf(), c.active) << c.visible << c.hidden;
  }
}

TEST_F(ItemCardButtonTest, FadingAnInactiveCardSetsTheAlphaAtOnceClamped) {
  auto card = Make();
  card->gameObject()->SetActive(false);
  card->FadeTo(1.7f, 0.5f);  // approximately the current 1: nothing changes
  EXPECT_EQ(card->Alpha(), 1.0f);
  // Clamped to 0 and applied at once, because an inactive card gets no tween.
  card->FadeTo(-0.4f, 0.5f);
  EXPECT_EQ(card->Alpha(), 0.0f);
  EXPECT_EQ(card->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(card->ActiveTween());
  card->gameObject()->SetActive(true);
  card->FadeTo(1.0f, 0.5f);
  ASSERT_TRUE(card->ActiveTween());
  // The fade takes 0.5 s, or 30 frames, so 40 are enough to finish it.
  Frames(40);
  EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), 1.0f);
}

TEST_F(ItemCardButtonTest, EachShakePlaysItsSoundAndTheSecondTakesOverTheTween) {
  SoundFacade::ResetForTests();
  auto card = Make();
  card->Shake(3.0f, 4.0f);
  // The handle is kept to show that the second shake ends this tween and does not run beside it.
  auto first = card->ActiveTween();
  ASSERT_TRUE(first);
  card->Shake(0.0f, -1.0f);
  EXPECT_NE(card->ActiveTween(), first);
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(SoundsPlayed(), 2);
  Frames(40);
  // Whatever the shakes' strength, the card comes back to its resting place, within a small
  // tolerance.
  EXPECT_NEAR(card->transform()->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(ItemCardButtonTest, SpriteNamesComeFromTheChosenSet) {
  auto card = Make();
  // The last argument picks the set: false takes the first three names, true the other three. With
  // hdred the result begins card_offhd, with blue it begins card_off, and the set's dim name
  // follows.
  EXPECT_EQ(card->SetSprites("hdred", "dim", "down", "blue", "bdim", "bdown", false), "card_offhd_dim");
  EXPECT_EQ(card->HighlightedSpriteName(), "card_offhd_dim");
  EXPECT_EQ(card->SetSprites("hdred", "dim", "down", "blue", "bdim", "bdown", true), "card_off_bdim");
  card->SetLocked(true);
  EXPECT_FALSE(card->interactable());
  // Locking turns interaction off but leaves the sprite swap in place.
  EXPECT_EQ(card->transition(), engine::Selectable::Transition::SpriteSwap);
}

}  // namespace
}  // namespace riposte
