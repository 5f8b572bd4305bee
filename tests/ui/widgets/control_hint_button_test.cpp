// Buttons pressed by controller keys, and the device glyph of a fighter's controller.
#include "ui/internal/widgets/control_hint_button.h"

#include <gtest/gtest.h>

#include <map>

#include "core/input/gamepad_kinds.h"
#include "core/input/handler_registry.h"
#include "core/input/input_device_watcher.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/widgets/controller_slots.h"
#include "ui/internal/widgets/device_glyph.h"

namespace riposte {
namespace {

using engine::Ref;

// Gives the tests a simulated controller: held_ says which keys are down, Press and Release change
// it and call the button's handlers directly, and clicks_ counts the clicks.
class ControlHintButtonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Icon templates for every glyph but the second face button.
    for (int code : {0, 2, 3, 4, 9}) {
      const std::string path = std::string(ControlHint::kPrefabFolder) + GamepadKinds::GlyphName(code);
      // The builder can run after this loop has ended, so it captures the code by value.
      engine::Prefabs::Register(path, GamepadKinds::GlyphName(code), [code](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<ControlIcon>()->code = code;
      });
    }
  }
  void TearDown() override {
    // The slot source sits in shared host settings and would otherwise reach into later tests.
    UiHosts::Modify([](UiHosts& hosts) { hosts.controllerSlots = nullptr; });
    EngineTest::TearDown();
  }

  Ref<ControlHintButton> Make(std::vector<int32_t> actions, bool requireAll = false, int32_t priority = 0) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("hinted");
    // The object stays inactive until actions, mode and priority are set, because enabling is what
    // registers the handlers and must see the final values.
    go->SetActive(false);
    auto button = go->AddComponent<ControlHintButton>();
    // A key never pressed is entered as false by the map's index operator, so it counts as up.
    button->Keys = [this](int key, int, bool down) { return held_[key] == down; };
    button->Actions = std::move(actions);
    button->RequireAll = requireAll;
    button->Priority = priority;
    button->onClick().AddListener([this] { ++clicks_; });
    go->SetActive(true);
    return button;
  }
  void Press(ControlHintButton& b, int key) {
    // The key state changes before the handler is called, since the handler asks Keys which keys
    // are down.
    held_[key] = true;
    b.OnControllerKeyDown(2, 0, key);
  }
  void Release(ControlHintButton& b, int key) {
    held_[key] = false;
    b.OnControllerKeyUp(2, 0, key);
  }
  // A handler built afresh from the same object and method equals the registered one, so the table
  // can be searched without keeping the original.
  static bool Registered(ControlHintButton& b, int& priority) {
    auto& table = HandlerRegistry::Instance()->GetTable1();
    return table.TryGetPriority(
        HandlerRegistry::CommandHandler::Of(&b, &ControlHintButton::OnControllerKeyDown), priority);
  }

  std::map<int, bool> held_;
  int clicks_ = 0;
};

TEST_F(ControlHintButtonTest, HintsFollowTheKeysAndAMissingPrefabIsSkipped) {
  const std::size_t listeners = InputDeviceWatcher::DeviceChanged().Count();
  auto button = Make({0, 1, 2}, false, 7);
  // Device -1: the keys are the actions, no device listener.
  EXPECT_EQ(button->GetKeys(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(InputDeviceWatcher::DeviceChanged().Count(), listeners);
  ASSERT_EQ(button->GetHints().size(), 2u);  // key 1 has no prefab
  EXPECT_EQ(button->GetHints()[0]->gameObject()->name(), GamepadKinds::GlyphName(0));
  // Positions in the hint list are not positions in the key list: key 1 was skipped, so index 1
  // holds key 2.
  EXPECT_EQ(button->GetHints()[1]->GetKeyCode(), 2);
  EXPECT_EQ(button->GetHints()[0]->GetIconIndex(), 1);
  EXPECT_TRUE(button->interactable());
  int priority = -1;
  ASSERT_TRUE(Registered(*button, priority));
  EXPECT_EQ(priority, 7);

  button->SetIconStyle(3);
  EXPECT_EQ(button->GetHints()[1]->GetIconIndex(), 3);

  // A key the action table does not know makes the button unusable.
  auto unknown = Make({4});
  // Code 4 has a template, so its hint is made even though the action table lacks it. Hints and
  // usability are decided apart.
  EXPECT_EQ(unknown->GetHints().size(), 1u);
  EXPECT_FALSE(unknown->interactable());

  // No actions: no handlers and no hints.
  auto empty = Make({});
  EXPECT_TRUE(empty->GetHints().empty());
  EXPECT_FALSE(Registered(*empty, priority));
}

TEST_F(ControlHintButtonTest, ChordAndAnyKeyPressesClickOnRelease) {
  struct Step {
    bool press;
    int key;
    bool pressedAfter;
    int clicksAfter;
  };
  // In the chord, key 0 alone does nothing, key 2 completes the press and the first release ends
  // it with the one click; releasing key 2 adds none. With any key, releasing 0 keeps the press
  // because 2 is still held, and the click comes with the last release.
  struct Case {
    const char* what;
    bool requireAll;
    std::vector<Step> steps;
  } cases[] = {
      {"chord", true, {{true, 0, false, 0}, {true, 2, true, 0}, {false, 0, false, 1}, {false, 2, false, 1}}},
      {"any key", false, {{true, 0, true, 0}, {true, 2, true, 0}, {false, 0, true, 0}, {false, 2, false, 1}}},
  };
  for (const Case& c : cases) {
    held_.clear();
    clicks_ = 0;
    auto button = Make({0, 2}, c.requireAll);
    for (const Step& s : c.steps) {
      if (s.press) Press(*button, s.key); else Release(*button, s.key);
      EXPECT_EQ(button->IsControllerPressed(), s.pressedAfter) << c.what << " key " << s.key;
      Frame();
      EXPECT_EQ(clicks_, s.clicksAfter) << c.what << " key " << s.key;
    }
    // Keys outside the set and other devices are ignored.
    button->SetDeviceIndex(1);
    held_[0] = true;
    // Key 0 is held and in the set, so only its device, 0 instead of 1, can refuse it. The next
    // call has the right device, but key 3 is not in the set.
    button->OnControllerKeyDown(2, 0, 0);
    button->OnControllerKeyDown(2, 1, 3);
    EXPECT_FALSE(button->IsControllerPressed()) << c.what;
    engine::Object::DestroyImmediate(button->gameObject());
  }
}

TEST_F(ControlHintButtonTest, PriorityMovesTheRegistrationOnlyWhileEnabled) {
  auto button = Make({0});
  int priority = -1;
  button->SetPriority(4);
  ASSERT_TRUE(Registered(*button, priority));
  EXPECT_EQ(priority, 4);
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(Registered(*button, priority));
  // While disabled the button just stores the new priority; 9 reaches the table when it is enabled
  // again.
  button->SetPriority(9);
  EXPECT_FALSE(Registered(*button, priority));
  button->gameObject()->SetActive(true);
  ASSERT_TRUE(Registered(*button, priority));
  EXPECT_EQ(priority, 9);
  int upPriority = -1;
  // The release handler is kept in a second table and must move along with the press handler.
  EXPECT_TRUE(HandlerRegistry::Instance()->GetTable2().TryGetPriority(
      HandlerRegistry::CommandHandler::Of(button.get(), &ControlHintButton::OnControllerKeyUp), upPriority));
  EXPECT_EQ(upPriority, 9);
}

TEST_F(ControlHintButtonTest, ADeviceChangeRemapsTheKeysOfThatDeviceOnly) {
  auto button = Make({0, 3});
  button->SetDeviceIndex(0);
  EXPECT_EQ(button->GetDeviceKind(), GamepadKinds::kUnknownKind);  // no device attached
  InputDeviceWatcher::Raise(0, "Joy-Con (L)", 101);
  EXPECT_EQ(button->GetDeviceName(), "Joy-Con (L)");
  std::vector<int> expected;
  // The expected keys come from the same mapping function, so this checks that the button applies
  // it for kind 101, not what the mapping contains.
  GamepadKinds::MapKeys(101, {0, 3}, expected);
  EXPECT_EQ(button->GetKeys(), std::vector<int32_t>(expected.begin(), expected.end()));
  InputDeviceWatcher::Raise(1, "DualShock 4", 1);
  EXPECT_EQ(button->GetDeviceKind(), 101);
  // Back to any controller: the listener goes.
  const std::size_t listeners = InputDeviceWatcher::DeviceChanged().Count();
  button->SetDeviceIndex(-1);
  EXPECT_EQ(InputDeviceWatcher::DeviceChanged().Count(), listeners - 1);
}

class FixedSlots : public ControllerSlots {
 public:
  // Only id 5 has a slot, and its controller is device 1. Binding 6 in the cases thus resolves to
  // nothing.
  std::optional<ControllerSlot> Find(int32_t id) const override {
    if (id != 5) return std::nullopt;
    return ControllerSlot{5, 2, 1};
  }
};

TEST_F(ControlHintButtonTest, DeviceGlyphFollowsItsSlotsController) {
  UiHosts::Modify([](UiHosts& hosts) { hosts.controllerSlots = std::make_shared<FixedSlots>(); });
  struct Case {
    int32_t binding;
    int index;
    int kind;
    std::string path;
  } cases[] = {
      {5, 1, 101, DeviceGlyph::kSingleJoyConPath},
      {5, 1, 102, DeviceGlyph::kSingleJoyConPath},
      {5, 1, 0, DeviceGlyph::kGamepadPath},
      {5, 1, 103, "prefab"},  // not a known controller: unchanged
      {5, 0, 0, "prefab"},    // another device
      {6, 1, 0, "prefab"},    // no slot: unchanged
  };
  for (const Case& c : cases) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("glyph");
    auto glyph = go->AddComponent<DeviceGlyph>();
    glyph->glyph = go->AddComponent<ResolutionImage>();
    // A path that neither device picture uses marks the unchanged case. The binding is set before
    // the frame in which Start runs.
    glyph->glyph->SetPath("prefab");
    glyph->bindingId = c.binding;
    Frame();  // Start
    InputDeviceWatcher::Raise(c.index, "pad", c.kind);
    EXPECT_EQ(glyph->glyph->GetPath(), c.path) << c.binding << " " << c.kind;
    engine::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace riposte
