#include "fight_view/fight_key_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/input/key_input.h"
#include "hud_test_support.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;
using engine::InputDriver;
using engine::KeyCode;

// Keys and pads played through a HUD's stick and buttons; what reaches them is written down as
// "+3" (pressed) or "-9" (released), with the device when it is not the keyboard.
class FightKeyControlsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    HandlerRegistry::EnsureCreated();
    GamepadInput::EnsureCreated();
    KeyInput::EnsureCreated();
    auto root = UiObject("Hud");
    hud = root->AddComponent<FightHud>();
    hud->stick = UiObject("Stick", root->transform())->AddComponent<TouchStick>();
    hud->panel = UiObject("Panel", root->transform())->AddComponent<FightButtonPanel>();
    hud->stick->Held.Add(engine::Delegate<void(const ControlEvent&)>([this](const ControlEvent& e) { Note('=', e); }));
    for (auto* event : {&hud->stick->Pressed, &hud->panel->Pressed}) {
      event->Add(engine::Delegate<void(const ControlEvent&)>([this](const ControlEvent& e) { Note('+', e); }));
    }
    for (auto* event : {&hud->stick->Released, &hud->panel->Released}) {
      event->Add(engine::Delegate<void(const ControlEvent&)>([this](const ControlEvent& e) { Note('-', e); }));
    }
    controls = root->AddComponent<FightKeyControls>();
    controls->hud = hud;
    Frame();
    seen.clear();
  }
  void TearDown() override {
    InputDriver::ReleaseAll();
    HudTest::TearDown();
  }
  void Note(char what, const ControlEvent& e) {
    std::string s(1, what);
    s += engine::FormatInt(e.code);
    if (e.DeviceKind() == 2) s += "@pad" + engine::FormatInt(e.DeviceNumber());
    seen.push_back(s);
  }
  // One frame; what reached the HUD in it.
  std::vector<std::string> Step() {
    seen.clear();
    Frame();
    return seen;
  }

  engine::Ref<FightHud> hud;
  engine::Ref<FightKeyControls> controls;
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

// A one-shot press counts in its own frame whatever is held, right after a direction is let go,
// beside another press, and when it starts and ends inside the frame.
TEST_F(FightKeyControlsTest, EveryPressCountsInItsFrameWhateverIsHeld) {
  struct Key {
    KeyCode key;
    enum { Down, Up, Tap } how;
  };
  struct Frame_ {
    std::vector<Key> keys;
    Seen expected;
  };
  const std::vector<Frame_> frames = {
      {{{KeyCode::RightArrow, Key::Down}}, {"+3"}},
      {{{KeyCode::Return, Key::Down}}, {"+9"}},  // while right is held
      {{{KeyCode::Return, Key::Up}}, {"-9"}},
      {{{KeyCode::Return, Key::Tap}}, {"+9", "-9"}},  // down and up inside one frame
      {{{KeyCode::UpArrow, Key::Down}}, {"-3", "+2"}},
      {{{KeyCode::Escape, Key::Down}, {KeyCode::Return, Key::Down}}, {"+9", "+10"}},  // together
      {{{KeyCode::Escape, Key::Up}, {KeyCode::Return, Key::Up}}, {"-9", "-10"}},
      {{{KeyCode::RightArrow, Key::Up}, {KeyCode::UpArrow, Key::Up}}, {"-2"}},
      {{{KeyCode::Minus, Key::Tap}}, {"+11", "-11"}},  // the frame right after the release
      {{{KeyCode::LeftArrow, Key::Tap}}, {"+7", "-7"}},  // a direction tapped inside a frame
      {{}, {}},
  };
  int n = 0;
  for (const Frame_& f : frames) {
    ++n;
    for (const Key& k : f.keys) {
      if (k.how == Key::Tap) {
        InputDriver::TapKey(k.key);
      } else {
        InputDriver::SetKey(k.key, k.how == Key::Down);
      }
    }
    EXPECT_EQ(Step(), f.expected) << "frame " << n;
  }
  EXPECT_EQ(controls->HeldSector(1, 0), 0);
}

// A held direction is raised again every 0.2 s (12 frames), as the stick's held event is, and
// holds no other press back: every tap in between counts in its frame.
TEST_F(FightKeyControlsTest, AHeldDirectionRepeatsAndBlocksNothing) {
  InputDriver::SetKey(KeyCode::LeftArrow, true);
  EXPECT_EQ(Step(), (Seen{"+7"}));
  int repeats = 0;
  for (int i = 0; i < 30; ++i) {
    if (i % 5 == 2) InputDriver::TapKey(KeyCode::Return);
    Seen expected = i % 5 == 2 ? Seen{"+9", "-9"} : Seen{};
    const Seen got = Step();
    if (!got.empty() && got.front() == "=7") {
      ++repeats;
      expected.insert(expected.begin(), "=7");
    }
    EXPECT_EQ(got, expected) << "frame " << i;
  }
  EXPECT_EQ(repeats, 2) << "raised again about every 12 frames";
  InputDriver::SetKey(KeyCode::LeftArrow, false);
  InputDriver::SetKey(KeyCode::RightBracket, true);
  EXPECT_EQ(Step(), (Seen{"-7", "+13"}));
}

// A game controller plays the same path with its own device; the keyboard's stick is its own.
TEST_F(FightKeyControlsTest, AControllerPlaysTheSamePathOnItsOwnDevice) {
  auto pad = std::make_shared<kit::InputDevice>("Pad");
  kit::InputManager::AttachDevice(pad);
  Frame();
  seen.clear();
  pad->SetValue(kit::InputControlType::DPadRight, 1.0f);
  InputDriver::SetKey(KeyCode::UpArrow, true);
  EXPECT_EQ(Step(), (Seen{"+1", "+3@pad0"}));
  pad->SetValue(kit::InputControlType::Action1, 1.0f);
  EXPECT_EQ(Step(), (Seen{"+9@pad0"}));
  EXPECT_EQ(controls->HeldSector(2, 0), 3);
  EXPECT_EQ(controls->HeldSector(1, 0), 1);
  pad->SetValue(kit::InputControlType::Action1, 0.0f);
  pad->SetValue(kit::InputControlType::DPadRight, 0.0f);
  EXPECT_EQ(Step(), (Seen{"-3@pad0", "-9@pad0"}));
  // A controller that leaves lets go of what it held.
  pad->SetValue(kit::InputControlType::DPadLeft, 1.0f);
  EXPECT_EQ(Step(), (Seen{"+7@pad0"}));
  kit::InputManager::DetachDevice(pad);
  EXPECT_EQ(Step(), (Seen{"-7@pad0"}));
}

// With a second side to take them (a local versus) the second controller's presses go to it
// and never through the first player's HUD; the keyboard and the first controller stay the HUD's.
// Without one (no versus) the second controller plays the HUD like any other.
TEST_F(FightKeyControlsTest, ASecondControllerPlaysTheSecondSideWhenOneTakesIt) {
  auto first = std::make_shared<kit::InputDevice>("First");
  auto second = std::make_shared<kit::InputDevice>("Second");
  kit::InputManager::AttachDevice(first);
  kit::InputManager::AttachDevice(second);
  Frame();
  seen.clear();
  Seen side;
  bool taking = true;
  controls->secondSide = [&](int32_t code, bool pressed) {
    if (taking) side.push_back((pressed ? "+" : "-") + engine::FormatInt(code));
    return taking;
  };
  second->SetValue(kit::InputControlType::DPadRight, 1.0f);
  first->SetValue(kit::InputControlType::Action1, 1.0f);
  InputDriver::SetKey(KeyCode::UpArrow, true);
  EXPECT_EQ(Step(), (Seen{"+1", "+9@pad0"}));
  EXPECT_EQ(side, (Seen{"+3"}));
  second->SetValue(kit::InputControlType::DPadRight, 0.0f);
  second->SetValue(kit::InputControlType::Action1, 1.0f);
  EXPECT_EQ(Step(), Seen{});
  EXPECT_EQ(side, (Seen{"+3", "-3", "+9"}));
  // No side takes them: the HUD hears the second controller too.
  taking = false;
  second->SetValue(kit::InputControlType::Action1, 0.0f);
  second->SetValue(kit::InputControlType::DPadLeft, 1.0f);
  EXPECT_EQ(Step(), (Seen{"+7@pad1", "-9@pad1"}));
  kit::InputManager::DetachDevice(second);
  kit::InputManager::DetachDevice(first);
}

// Outside a local versus no fight side takes a controller's presses.
TEST_F(FightKeyControlsTest, WithoutAVersusNoSecondSideTakesAPress) {
  EXPECT_FALSE(FightKeyControls::ToFightsSecondSide(3, true));
  EXPECT_FALSE(FightKeyControls::ToFightsSecondSide(3, false));
}

// Switched off, or under a popup that blocks input, the controls let go of what was held and
// play nothing; back, they play what is held then.
TEST_F(FightKeyControlsTest, OffOrBlockedTheControlsHoldNothing) {
  InputDriver::SetKey(KeyCode::RightArrow, true);
  InputDriver::SetKey(KeyCode::Return, true);
  EXPECT_EQ(Step(), (Seen{"+3", "+9"}));
  seen.clear();
  controls->set_enabled(false);
  EXPECT_EQ(seen, (Seen{"-3", "-9"}));
  EXPECT_EQ(Step(), Seen{});
  controls->set_enabled(true);
  EXPECT_EQ(Step(), (Seen{"+3"})) << "a held direction is the stick's again; a held button waits for its next press";
  InputBlock::Block(1);
  EXPECT_EQ(Step(), (Seen{"-3"}));
  InputDriver::TapKey(KeyCode::Escape);
  EXPECT_EQ(Step(), Seen{});
  InputBlock::Unblock(1);
  EXPECT_EQ(Step(), (Seen{"+3"}));
}

// Every command the fight uses is bound once, the action buttons to the HUD's five codes.
TEST(FightKeyBindingsTest, EachCommandHasOneUseAndTheButtonsAreTheHudsFive) {
  std::vector<int> commands, buttons;
  for (const FightCommandBinding& b : FightKeyControls::Bindings()) {
    EXPECT_EQ(std::count(commands.begin(), commands.end(), b.command), 0) << b.command;
    commands.push_back(b.command);
    if (b.control != 0) buttons.push_back(b.control);
    EXPECT_TRUE(b.control != 0 || b.pause || b.dx != 0 || b.dy != 0) << b.command << " does nothing";
  }
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<int>{9, 10, 11, 12, 13}));
  EXPECT_EQ(FightKeyControls::SectorOf(0, 0), 0);
  EXPECT_EQ(FightKeyControls::SectorOf(-1, -1), 6);
}

}  // namespace
}  // namespace riposte
