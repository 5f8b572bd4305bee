/*
 * Exercises the selector widgets, the info box and the pop-up label through their public fields
 * and methods on a test canvas. The selector tests build a control with its label and arrows, step
 * or select, then read back the index, the alias and the values passed to their callbacks. Where
 * an effect takes time, as with the arrow's nudge or a pop-up's end, the test runs a number of
 * frames before it looks. Widgets that read their parts on being enabled are built inactive and
 * switched on last.
 */
#include "ui/widgets/selectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

using engine::Ref;

class SelectorsTest : public engine::testing::UiTest {
 protected:
  void TearDown() override {
    // The host is shared between tests, so a seen-texts object left here would change the badges
    // of later ones.
    UiHosts::Modify([](UiHosts& hosts) { hosts.seenTexts = nullptr; });
    UiTest::TearDown();
  }
  template <class T>
  Ref<T> MakeSelector() {
    auto root = MakeRect("Selector", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80});
    // Inactive while label and arrows are assigned, because the control places its arrows when it
    // is switched on and needs all three by then.
    root->gameObject()->SetActive(false);
    auto control = root->gameObject()->template AddComponent<T>();
    control->label = MakeRect("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60})
                         ->gameObject()
                         ->template AddComponent<LabelAlias>();
    control->leftArrow = MakeRect("Left", root);
    control->rightArrow = MakeRect("Right", root);
    root->gameObject()->SetActive(true);
    return control;
  }
};

TEST_F(SelectorsTest, ArrowsStandAtTheEdgesOfTheLabel) {
  auto control = MakeSelector<SelectorControl>();
  // The label is 200 wide and centred on the root, so its edges lie at -100 and 100.
  EXPECT_FLOAT_EQ(control->leftArrow->localPosition().x, -100.0f);
  EXPECT_FLOAT_EQ(control->rightArrow->localPosition().x, 100.0f);
}

TEST_F(SelectorsTest, OptionCyclerWrapsAndNudgesTheArrowOfItsDirection) {
  auto cycler = MakeSelector<OptionCycler>();
  cycler->optionLabel = cycler->label;
  cycler->options = {"option_a", "option_b", "option_c"};
  std::vector<int32_t> shown;
  cycler->indicator = [&](int32_t i) { shown.push_back(i); };
  // One step back from index 0 wraps to the last of the three options, index 2.
  cycler->Step(-1);
  EXPECT_EQ(cycler->index, 2);
  EXPECT_EQ(cycler->optionLabel->get_Alias(), "option_c");
  // After a few frames the nudge is under way: the arrow of the step's direction has grown while
  // the other keeps its scale.
  Frames(3);
  EXPECT_GT(cycler->leftArrow->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(cycler->rightArrow->localScale().x, 1.0f);
  Frames(20);  // the yoyo comes back
  EXPECT_NEAR(cycler->leftArrow->localScale().x, 1.0f, 1e-4f);
  // A step of 3 over three options ends where it began, 2 + 3 = 5 and 5 mod 3 = 2. The indicator
  // is still called, which is why 2 appears twice in the list checked below.
  cycler->Step(3);
  EXPECT_EQ(cycler->index, 2);
  cycler->Step(1);
  EXPECT_EQ(cycler->index, 0);
  Frames(3);
  EXPECT_GT(cycler->rightArrow->localScale().x, 1.0f);
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 2, 0}));
}

TEST_F(SelectorsTest, ValueStepperClampsToTheUnitRange) {
  auto stepper = MakeSelector<ValueStepper>();
  float value = 0.9f;
  std::vector<float> displayed;
  stepper->getValue = [&] { return value; };
  stepper->setValue = [&](float v) { value = v; };
  stepper->display = [&](float v) { displayed.push_back(v); };
  // 0.9 + 0.3 goes past the top and is held at 1. The next step, 1 - 1.5 = -0.5, is held at 0. The
  // setter receives the value after clamping.
  stepper->Step(0.3f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  stepper->Step(-1.5f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  stepper->Set(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  stepper->Set(7.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // Only the two Step calls reach display. Set clamps and stores the value, but leaves the display
  // to its caller.
  EXPECT_EQ(displayed, (std::vector<float>{1.0f, 0.0f}));
}

TEST_F(SelectorsTest, EntriesSelectTheFirstOfAnIdAndNothingForAnUnknownOne) {
  auto control = MakeSelector<SelectorControl>();
  // Two entries share id 3 so that the test can tell which one a lookup picks: the first, at index
  // 1.
  control->entries = {{1, "a"}, {3, "first"}, {3, "second"}};
  int selections = 0;
  control->Event3().Add(control.get(), [&] { ++selections; });
  control->SelectById(3);
  EXPECT_EQ(control->SelectedIndex(), 1);
  EXPECT_EQ(control->Selected()->alias, "first");
  // An unknown id keeps the old selection and raises no event, so the counter stays at 1.
  control->SelectById(9);
  EXPECT_EQ(control->SelectedIndex(), 1);
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(EntryControl::HasId(3)(ControlEntry{3, ""}));
  EXPECT_FALSE(EntryControl::HasId(3)(ControlEntry{4, ""}));
  // The control's lookup keeps the id of the last selection, found or not.
  EXPECT_EQ(control->lookup.id, 9);
  EXPECT_TRUE(control->lookup.HasId(ControlEntry{9, ""}));
}

// Knows a single key as seen. With no such object in the hosts, the label treats its text as
// unseen.
class SeenOnly : public SeenTexts {
 public:
  bool HasSeen(const std::string& key) const override { return key == "seen_key"; }
};

TEST_F(SelectorsTest, TheSeenBadgeShowsUntilTheTextIsSeen) {
  for (bool seen : {false, true}) {
    UiHosts::Modify([&](UiHosts& hosts) { hosts.seenTexts = seen ? std::make_shared<SeenOnly>() : nullptr; });
    auto root = MakeRect("Seen", canvasRect());
    root->gameObject()->SetActive(false);
    auto label = root->gameObject()->AddComponent<SeenBadgeLabel>();
    label->label = MakeRect("Label", root)->gameObject()->AddComponent<LabelAlias>();
    label->badge = MakeRect("Badge", root)->gameObject();
    label->seenKey = "seen_key";
    label->seenAlias = "menu_seen";
    label->unseenAlias = "menu_new";
    label->entries = {{0, "zero"}, {2, "two"}};
    // The label reads the key, the aliases and the host when it is enabled, so all of them must be
    // set before this line. The checks follow without a frame in between.
    root->gameObject()->SetActive(true);
    EXPECT_EQ(label->badge->activeSelf(), !seen);
    EXPECT_EQ(label->label->get_Alias(), seen ? "menu_seen" : "menu_new");
    // While the text is unseen, selecting id 0 has no effect and the index stays at -1. Id 2 can
    // be selected in both cases and sits at index 1, since the index counts entries and not ids.
    label->Select(0);
    EXPECT_EQ(label->SelectedIndex(), seen ? 0 : -1);
    label->Select(2);
    EXPECT_EQ(label->SelectedIndex(), 1);
  }
}

TEST_F(SelectorsTest, AnAliasBodyIsWrappedAndATextWithASeparatorIsNot) {
  const struct {
    std::string body;
    std::string shown;
  } cases[] = {
      {"hint_body", "^hint_body^"},
      {"two words", "two words"},
      {std::string("joined") + Localization::kWordJoiner + "text", std::string("joined") + Localization::kWordJoiner + "text"},
      {"line\nbreak", "line\nbreak"},
      {"^already^", "^already^"},
  };
  // Only a body without a space, line break, word joiner or caret is taken for an alias and put
  // between carets. Any other body passes through unchanged, so one that already has its carets is
  // not wrapped twice.
  for (const auto& c : cases) EXPECT_EQ(InfoBox::BodyTemplate(c.body), c.shown) << c.body;
}

TEST_F(SelectorsTest, TheInfoBoxSizesItselfToItsTextsAndFlipsOnce) {
  auto root = MakeRect("Info", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
  auto box = root->gameObject()->AddComponent<InfoBox>();
  box->rect = root;
  box->backdrop = MakeRect("Back", root)->gameObject();
  box->title = MakeRect("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 50})->gameObject()->AddComponent<LabelAlias>();
  box->body = MakeRect("Body", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {380, 50})->gameObject()->AddComponent<LabelAlias>();
  box->tail = MakeRect("Tail", root);
  box->tail->set_anchoredPosition({0.0f, -24.0f});
  // The box measures itself during this call, so its rect and labels have to be assigned before
  // it.
  box->SetContent("hint_title", "Some words here", 30, 24, engine::TextAnchor::UpperLeft);
  EXPECT_EQ(box->body->get_Alias(), "Some words here");
  EXPECT_EQ(box->body->GetBaseFontSize(), 24);
  // The height is the sum of what the two texts ask for plus 24, and so depends on the font. The
  // width stays at the 400 given to the root.
  const float expected = box->title->preferredHeight() + box->body->preferredHeight() + 24.0f;
  EXPECT_FLOAT_EQ(root->sizeDelta().y, expected);
  EXPECT_FLOAT_EQ(root->sizeDelta().x, 400.0f);
  box->Flip();
  // The children were made as backdrop, title, body and tail, so the title starts at index 1 and
  // the body at 2. Flipping turns the box by half a circle and swaps these two.
  EXPECT_EQ(box->body->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(box->title->transform()->GetSiblingIndex(), 2);
  EXPECT_NEAR(root->localEulerAngles().z, 180.0f, 1e-3f);
  // Flip is not a toggle. The second call changes nothing, so a single Unflip is enough to restore
  // the order.
  box->Flip();  // already flipped
  box->Unflip();
  EXPECT_EQ(box->title->transform()->GetSiblingIndex(), 1);
  EXPECT_FALSE(box->flipped);
  // A negative width means keep the present one, so the box stays 400 wide while the height
  // becomes 300.
  box->Show(-1.0f, 300.0f);
  EXPECT_FLOAT_EQ(root->sizeDelta().x, 400.0f);
  EXPECT_FLOAT_EQ(root->sizeDelta().y, 300.0f);
  EXPECT_TRUE(root->gameObject()->activeSelf());
}

TEST_F(SelectorsTest, APopUpGoesOnTheFirstKeyOrWhenItsTimeIsUp) {
  // The prefab registry is reached through static calls and may still hold this name if the test
  // runs again in the same process, so it registers only once.
  if (!engine::Prefabs::IsRegistered("test/popup_label")) {
    engine::Prefabs::Register("test/popup_label", "Popup", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      auto popup = root.AddComponent<PopupLabel>();
      popup->body = engine::GameObject::CreateWith<engine::RectTransform>("Body", root.transform())
                        ->AddComponent<LabelAlias>();
    });
  }
  auto prefab = engine::Resources::Load<engine::GameObject>("test/popup_label");
  // The 10 and 20 are the position and the 5 is the lifetime, long enough that the key, not the
  // time, ends this pop-up.
  auto keyed = PopupLabel::Spawn(prefab, canvasRect(), 10.0f, 20.0f, 0.0f, 5.0f, -1.0f, -1.0f);
  ASSERT_TRUE(keyed);
  EXPECT_FLOAT_EQ(keyed->transform()->position().x, 10.0f);
  EXPECT_FLOAT_EQ(keyed->lifetime, 5.0f);
  keyed->SetText("Saved");
  EXPECT_EQ(keyed->body->GetText(), "Saved");
  // Without a key the pop-up lives on, which makes the tap below the cause of its end.
  Frames(3);
  EXPECT_TRUE(keyed);
  engine::InputDriver::TapKey(engine::KeyCode::Space);
  Frames(2);
  EXPECT_FALSE(keyed);

  auto timed = PopupLabel::Spawn(prefab, canvasRect(), 0.0f, 0.0f, 0.0f, 0.5f, -1.0f, -1.0f);
  // A lifetime of 0.5 is still running after these 20 frames and over after 20 more. No key is
  // pressed here, so time alone removes the pop-up.
  Frames(20);
  EXPECT_TRUE(timed);
  Frames(20);
  EXPECT_FALSE(timed);
}

}  // namespace
}  // namespace riposte
