// Controller icons, on-screen control hints and the hint bar that follows one device.
#include "ui/widgets/control_hint.h"

#include <gtest/gtest.h>

#include <map>

#include "core/input/gamepad_kinds.h"
#include "core/input/handler_registry.h"
#include "core/input/input_device_watcher.h"
#include "generic/type_codes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/widgets/control_hint_group.h"
#include "ui/widgets/control_icon.h"

namespace riposte {
namespace {

using engine::Ref;

// Resource path of a picture in the folder the icon templates use, without the suffix for a state.
std::string Picture(const std::string& name) { return std::string(ControlIconTemplates::kPictureFolder) + name; }

class ControlIconTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ControlIconTemplates::Register();
  }
};

TEST_F(ControlIconTest, StatesSwapTheSuffixOnceAndToggleBack) {
  auto icon = ControlIcon::Create(0, 0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->gameObject()->name(), "Action1");
  auto image = icon->GetComponent<ResolutionImage>();
  const std::string normal = Picture("Action1") + ControlIconStyle::kNormalSuffix;
  const std::string alternate = Picture("Action1") + ControlIconStyle::kAlternateSuffix;
  EXPECT_EQ(image->GetPath(), normal);
  icon->SetState(1);
  EXPECT_EQ(image->GetPath(), alternate);
  icon->Refresh();
  icon->Refresh();  // suffixes never pile up
  EXPECT_EQ(image->GetPath(), alternate);
  // Toggling twice from state 1 leads through 0 and back.
  icon->ToggleState();
  icon->ToggleState();
  EXPECT_EQ(image->GetPath(), alternate);
  icon->SetState(7);  // any state but 0 is the alternate look
  EXPECT_EQ(image->GetPath(), alternate);
  // From 7 the toggle goes to 0, not to 1: a state other than 0 counts as switched.
  icon->ToggleState();
  EXPECT_EQ(icon->State(), 0);
  EXPECT_EQ(image->GetPath(), normal);
  // A stick draws on its children.
  auto stick = ControlIcon::Create(5, 1);
  // The state passed to Create must reach the child as well: state 1 gives it the alternate
  // suffix.
  ASSERT_TRUE(stick);
  auto glyph = stick->transform()->Find("Glyph")->gameObject()->GetComponent<ResolutionImage>();
  EXPECT_EQ(glyph->GetPath(), Picture("LeftStick") + ControlIconStyle::kAlternateSuffix);
}

TEST_F(ControlIconTest, ColourGroupsTintOppositeWays) {
  auto press = ControlIcon::Create(7, 1);
  auto back = ControlIcon::Create(9, 1);
  auto pointer = ControlIcon::Create(500, 0);
  ASSERT_TRUE(press && back && pointer);
  // The press icon carries its tint on the child Ring, the other two on their own graphic. In
  // state 1 the ring is dark and code 9 light; state 0 swaps both. The pointer is dark already in
  // state 0.
  auto ring = press->transform()->Find("Ring")->gameObject()->GetComponent<engine::Image>();
  EXPECT_EQ(ring->color(), ControlIconStyle::Dark());
  EXPECT_EQ(back->GetComponent<engine::Graphic>()->color(), ControlIconStyle::Light());
  EXPECT_EQ(pointer->GetComponent<engine::Graphic>()->color(), ControlIconStyle::Dark());
  press->SetState(0);
  back->SetState(0);
  EXPECT_EQ(ring->color(), ControlIconStyle::Light());
  EXPECT_EQ(back->GetComponent<engine::Graphic>()->color(), ControlIconStyle::Dark());
  EXPECT_TRUE(pointer->IsSpecial());
  EXPECT_FALSE(back->IsSpecial());
}

TEST_F(ControlIconTest, CodesOutsideTheGroupsKeepTheirLookAndUnknownCodesGetNoIcon) {
  EXPECT_FALSE(ControlIcon::Create(16, 0));
  EXPECT_FALSE(ControlIcon::Create(120, 0));
  for (int code : {16, 120}) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("odd");
    auto image = go->AddComponent<ResolutionImage>();
    image->SetPath("odd");
    image->set_color(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Built by hand, such an icon can still be toggled, but neither path nor colour may change.
    auto icon = go->AddComponent<ControlIcon>();
    icon->code = code;
    icon->ToggleState();
    EXPECT_EQ(image->GetPath(), "odd") << code;
    EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f)) << code;
  }
}

TEST_F(ControlIconTest, CodeImageTurnsTheSharedArrowAndHidesItsObject) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("arrow");
  // The image sits on the parent and the code component on a child, so hiding the component's
  // object does not hide the picture.
  auto holder = engine::GameObject::CreateWith<engine::RectTransform>("holder", go->transform());
  auto codeImage = holder->AddComponent<ControlCodeImage>();
  codeImage->image = go->AddComponent<ResolutionImage>();
  codeImage->SetCode(104);
  EXPECT_EQ(codeImage->image->GetPath(), Picture(TypeCodes::GetIconName(104)));
  // The picture alone does not tell the direction: code 104 is the arrow turned by 90 degrees
  // about z.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FALSE(holder->activeSelf());
  // Without an image nothing happens, the object stays.
  auto bare = engine::GameObject::CreateWith<engine::RectTransform>("bare");
  bare->AddComponent<ControlCodeImage>()->SetCode(0);
  EXPECT_TRUE(bare->activeSelf());
}

// Adds simulated actions to the icon fixture: held_ answers the hints' queries, and the two
// counters are shared by every hint that Make creates in a test.
class ControlHintTest : public ControlIconTest {
 protected:
  void TearDown() override {
    PopupBase::ClearForTests();
    ControlIconTest::TearDown();
  }

  // A hint with a button and an icon parent, active, under the parent when given.
  Ref<ControlHint> Make(std::vector<int32_t> codes, bool allCodes,
                        const Ref<engine::Transform>& parent = nullptr) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("hint", parent);
    // The hint is filled in while inactive so that it first becomes active with its codes, query
    // and listeners in place.
    go->SetActive(false);
    auto hint = go->AddComponent<ControlHint>();
    hint->actionQuery = [this](int action, bool down) { return held_[action] == down; };
    hint->button = go->AddComponent<UiElement>();
    hint->button->set_targetGraphic(go->AddComponent<engine::Image>());
    hint->codes = std::move(codes);
    hint->allCodes = allCodes;
    hint->PressedEvent().Add(this, [this] { ++pressed_; });
    hint->ReleasedEvent().Add(this, [this] { ++released_; });
    go->SetActive(true);
    return hint;
  }
  // The action of a code as the registry would deliver it, on a device.
  void Down(ControlHint& hint, int code, int device = 0) {
    // The map is keyed by action, not by code, and is updated first because the hint queries it
    // while handling the call.
    held_[TypeCodes::ToControlCode(code)] = true;
    hint.OnActionPressed(2, device, TypeCodes::ToControlCode(code));
  }
  void Up(ControlHint& hint, int code, int device = 0) {
    held_[TypeCodes::ToControlCode(code)] = false;
    hint.OnActionReleased(2, device, TypeCodes::ToControlCode(code));
  }

  std::map<int, bool> held_;
  int pressed_ = 0;
  int released_ = 0;
};

TEST_F(ControlHintTest, AllCodesNeedsEveryActionAndTheOtherModeAnyOne) {
  struct Step {
    bool down;
    int code;
    bool pressedAfter;
  };
  // With all codes, code 1 completes the press and the first release ends it. With any code, the
  // press starts at code 0 and survives its release because code 1 is still held. Either way one
  // pressed and one released event result.
  struct Case {
    const char* what;
    bool allCodes;
    std::vector<Step> steps;
    int pressedEvents;
    int releasedEvents;
  } cases[] = {
      {"all codes", true, {{true, 0, false}, {true, 1, true}, {false, 0, false}, {false, 1, false}}, 1, 1},
      {"any code", false, {{true, 0, true}, {true, 1, true}, {false, 0, true}, {false, 1, false}}, 1, 1},
  };
  for (const Case& c : cases) {
    held_.clear();
    pressed_ = released_ = 0;
    auto hint = Make({0, 1}, c.allCodes);
    for (const Step& s : c.steps) {
      if (s.down) Down(*hint, s.code); else Up(*hint, s.code);
      EXPECT_EQ(hint->IsPressed(), s.pressedAfter) << c.what << " code " << s.code;
    }
    // The second press of the any-code case raised no second event.
    EXPECT_EQ(pressed_, c.pressedEvents) << c.what;
    EXPECT_EQ(released_, c.releasedEvents) << c.what;
    engine::Object::DestroyImmediate(hint->gameObject());
  }
}

TEST_F(ControlHintTest, AHintWithoutCodes) {
  auto chord = Make({}, true);
  Down(*chord, 0);
  EXPECT_TRUE(chord->IsPressed());  // every one of no codes is down
  Up(*chord, 0);
  EXPECT_TRUE(chord->IsPressed());  // and none is up
  auto any = Make({}, false);
  Down(*any, 0);
  EXPECT_FALSE(any->IsPressed());
  any->Click();  // does nothing
  // The one press is the chord's; the hint in the other mode raised none, not even through Click.
  EXPECT_EQ(pressed_, 1);
}

TEST_F(ControlHintTest, ClickRaisesTheActionsThroughTheRegistryForDeviceZero) {
  std::vector<std::pair<int, int>> seen;  // device, action
  auto registry = HandlerRegistry::Instance();
  const auto listener = HandlerRegistry::CommandHandler(
      this, [&seen](int, int device, int action) { seen.emplace_back(device, action); });
  registry->GetTable1().Add(listener, 0);

  // Outside any bar: device 0; the pointer code is skipped by the chord.
  auto chord = Make({0, 500, 2}, true);
  chord->button->onClick().Invoke();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
  // A click does not touch held_, so the query alone would report the actions as up; the hint has
  // to count the actions it raises itself.
  EXPECT_EQ(pressed_, 1);  // its own handler saw the press while raising
  EXPECT_EQ(released_, 1);
  EXPECT_FALSE(chord->IsPressed());
  EXPECT_FALSE(chord->IsRaising());
  engine::Object::DestroyImmediate(chord->gameObject());

  seen.clear();
  auto first = Make({3, 1}, false);
  // In the other mode a click raises just the first code, 3, and leaves 1 out.
  first->Click();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 3}}));
  // The listener refers to the local seen and the registry is shared, so it must be removed before
  // the test returns.
  registry->GetTable1().Remove(listener);
}

TEST_F(ControlHintTest, AnUnknownCodeStopsTouchesAndControllerActionsButAPointerCodeDoesNot) {
  auto hint = Make({0}, false);
  // Kind 0 has no remap for these; the rebuild runs because the kind changes.
  hint->codes = {0, 500};
  hint->SetDeviceKind(0);
  hint->SetDeviceKind(7);
  // The pointer code gets its icon and leaves touches on, unlike the unknown code below.
  EXPECT_TRUE(hint->button->targetGraphic()->raycastTarget());
  EXPECT_EQ(hint->GetIcons().size(), 2u);

  hint->SetCodes({5});  // LeftStick has an icon but no action
  EXPECT_EQ(hint->GetIcons().size(), 1u);
  EXPECT_FALSE(hint->button->targetGraphic()->raycastTarget());
  Down(*hint, 5);
  // Even an action that is held and known does not press a hint whose code has no action.
  held_[0] = true;
  hint->OnActionPressed(2, 0, 0);
  EXPECT_FALSE(hint->IsPressed());

  // No icon for a code: the flag is left as it is.
  engine::Prefabs::ResetForTests();
  // Turned off by hand first, so that finding it on shows that SetCodes sets the flag even when no
  // icon is made.
  hint->button->targetGraphic()->set_raycastTarget(false);
  hint->SetCodes({0});
  EXPECT_TRUE(hint->GetIcons().empty());
  EXPECT_TRUE(hint->button->targetGraphic()->raycastTarget());
}

TEST_F(ControlHintTest, DeviceKindMapsTheCodesAndKeepsLabelPlaces) {
  auto hint = Make({0, 1, 13}, false);
  auto labelObject = engine::GameObject::CreateWith<engine::RectTransform>("Label", hint->transform());
  hint->label = labelObject->AddComponent<LabelAlias>();
  labelObject->transform()->SetAsFirstSibling();
  // A single left Joy-Con shows its own face buttons and has no right bumper.
  hint->SetDeviceKind(101);
  // Three codes become two: kind 101 has nothing for 13, so it is left out of codes and icons
  // alike.
  const std::vector<int32_t> mapped = {105, 103};
  EXPECT_EQ(hint->GetDeviceCodes(), mapped);
  EXPECT_EQ(hint->GetIcons().size(), mapped.size());
  // The icons were rebuilt after the label was put first, and it must still be first.
  EXPECT_EQ(labelObject->transform()->GetSiblingIndex(), 0);
  for (int32_t code : mapped) EXPECT_TRUE(hint->HasCode(code));
  // One match is enough: 99 is not among the codes, 105 is.
  EXPECT_TRUE(hint->HasAnyCode({99, mapped.front()}));
  EXPECT_FALSE(hint->HasAnyCode({99}));

  hint->SetId(12);
  EXPECT_EQ(hint->gameObject()->name(), std::string(ControlHint::kObjectPrefix) + ControlHint::IdName(12));
  hint->SetEnabled(false);
  EXPECT_FALSE(hint->button->interactable());
  Down(*hint, 0);
  EXPECT_FALSE(hint->IsPressed());
}

TEST_F(ControlHintTest, TheBarPassesRealKindsAndItsDeviceToItsHints) {
  auto barObject = engine::GameObject::CreateWith<engine::RectTransform>("bar");
  // The bar is built while inactive, so the layout and its padding exist before it is shown.
  barObject->SetActive(false);
  auto layout = barObject->AddComponent<engine::HorizontalLayoutGroup>();
  layout->set_padding(engine::RectOffset(4, 9, 0, 0));
  auto bar = barObject->AddComponent<ControlHintGroup>();
  auto shown = Make({0}, false, barObject->transform());
  shown->SetId(1);
  auto sleeping = Make({2}, false, barObject->transform());
  sleeping->SetId(2);
  // An inactive hint is still collected by Show but not woken by it.
  sleeping->gameObject()->SetActive(false);

  std::vector<int> kinds;
  bar->KindChanged().Add(this, [&kinds](int kind) { kinds.push_back(kind); });
  bar->Show();
  // Of the left 4 and the right 9 the bar keeps 9, and restores it below for a right alignment.
  EXPECT_EQ(bar->GetPadding(), 9);
  EXPECT_EQ(bar->GetHints().size(), 2u);
  EXPECT_FALSE(sleeping->gameObject()->activeSelf());
  // Device -1: no name, no event.
  InputDeviceWatcher::Raise(0, "Pro Controller", 100);
  EXPECT_TRUE(bar->GetDeviceName().empty());
  EXPECT_TRUE(kinds.empty());

  bar->SetDeviceIndex(0);
  InputDeviceWatcher::Raise(0, "Xbox pad", 0);
  InputDeviceWatcher::Raise(1, "Joy-Con (L)", 101);  // another device
  EXPECT_EQ(bar->GetDeviceName(), "Xbox pad");
  InputDeviceWatcher::Raise(0, "mystery", GamepadKinds::kUnknownKind);
  // The unknown kind changes the bar and raises its event, but the hints keep the last real kind,
  // 0 from the first change.
  EXPECT_EQ(shown->GetDeviceKind(), 0);  // 103 is never passed on
  EXPECT_EQ(bar->GetDeviceKind(), GamepadKinds::kUnknownKind);
  EXPECT_EQ(kinds.back(), GamepadKinds::kUnknownKind);

  // A hint in the bar reacts only to its device, and its click raises for it.
  held_[0] = true;
  // The action is already held, so the two calls differ only in the device, and that alone refuses
  // the first.
  shown->OnActionPressed(2, 1, 0);
  EXPECT_FALSE(shown->IsPressed());
  shown->OnActionPressed(2, 0, 0);
  EXPECT_TRUE(shown->IsPressed());

  bar->SetAlignment(engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(layout->padding().left, 0);
  EXPECT_EQ(layout->padding().right, 0);
  // The centre alignment has zeroed the layout's own padding, so the 9 must come from the value
  // the bar stored earlier.
  bar->SetAlignment(engine::TextAnchor::UpperRight);
  EXPECT_EQ(layout->padding().right, 9);

  // Id 77 belongs to no hint and is passed over; id 2 is woken and id 1 put to sleep.
  bar->ShowOnly({2, 77});
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_TRUE(sleeping->gameObject()->activeSelf());
  bar->ShowOnly({});
  EXPECT_FALSE(sleeping->gameObject()->activeSelf());
  // The search covers inactive hints and needs only one of the codes: 9 is in none, 2 is in the
  // sleeping one.
  EXPECT_EQ(bar->FindEntryByCodes({9, 2}), sleeping);
  EXPECT_FALSE(bar->FindEntry(3));
  bar->SetEntryEnabled(3, false);  // no such hint: nothing
  bar->SetEntryActiveByCode(0, true);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  bar->SetEntryCodes(1, {3});
  EXPECT_TRUE(shown->HasCode(3));
  EXPECT_FALSE(bar->IsEntryBlocked(1));
  EXPECT_FALSE(bar->IsTitleShown());
}

}  // namespace
}  // namespace riposte
