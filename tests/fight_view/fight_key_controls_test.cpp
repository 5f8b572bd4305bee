#include "fight_view/fight_key_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/input/handler_registry.h"
#include "hud_test_support.h"

namespace riposte {
namespace {

class FightKeyControlsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    registry = HandlerRegistry::Instance();
    controls = engine::GameObject::Create("Keys")->AddComponent<FightKeyControls>();
  }
  engine::Ref<HandlerRegistry> registry;
  engine::Ref<FightKeyControls> controls;
};

constexpr int kKeys = static_cast<int>(InputSource::Keyboard);
constexpr int kPad = static_cast<int>(InputSource::Controller);
// Commands: 4 right, 5 left, 6 up, 7 down (arrows, d-pad), 8-11 the same on the left stick.
constexpr int kRight = 4, kLeft = 5, kUp = 6, kDown = 7, kStickUp = 10;


// The directions held together make the stick's sectors (1 up, clockwise to 8); what one
// device holds is its own.
TEST_F(FightKeyControlsTest, HeldDirectionsAreTheSticksSectorsPerDevice) {
  struct Step {
    bool down;
    int source, device, command;
    int keysSector, padSector;  // after the step
  };
  const std::vector<Step> steps = {
      {true, kKeys, 0, kRight, 3, 0},   {true, kKeys, 0, kUp, 2, 0},
      {true, kPad, 1, kStickUp, 2, 1},  {false, kKeys, 0, kRight, 1, 1},
      {true, kKeys, 0, kLeft, 8, 1},    {false, kKeys, 0, kUp, 7, 1},
      {true, kKeys, 0, kDown, 6, 1},    {false, kKeys, 0, kLeft, 5, 1},
      {true, kKeys, 0, kRight, 4, 1},   {false, kPad, 1, kStickUp, 4, 0},
      {false, kKeys, 0, kDown, 3, 0},   {false, kKeys, 0, kRight, 0, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    if (s.down) {
      registry->RaisePressed(static_cast<InputSource>(s.source), s.device, s.command, true);
    } else {
      registry->RaiseReleased(static_cast<InputSource>(s.source), s.device, s.command);
    }
    EXPECT_EQ(controls->HeldSector(kKeys, 0), s.keysSector) << "step " << n;
    EXPECT_EQ(controls->HeldSector(kPad, 1), s.padSector) << "step " << n;
  }
}

// Switched off, the controls let go of what was held and hear no more commands; back on,
// they do again. A popup that blocks input takes the commands from them.
TEST_F(FightKeyControlsTest, OffOrBlockedTheControlsHoldNothing) {
  registry->RaisePressed(InputSource::Keyboard, 0, kRight, true);
  ASSERT_EQ(controls->HeldSector(kKeys, 0), 3);
  controls->set_enabled(false);
  EXPECT_EQ(controls->HeldSector(kKeys, 0), 0);
  registry->RaiseReleased(InputSource::Keyboard, 0, kRight);
  registry->RaisePressed(InputSource::Keyboard, 0, kUp, true);
  EXPECT_EQ(controls->HeldSector(kKeys, 0), 0);
  controls->set_enabled(true);
  registry->RaiseReleased(InputSource::Keyboard, 0, kUp);
  registry->RaisePressed(InputSource::Keyboard, 0, kDown, true);
  EXPECT_EQ(controls->HeldSector(kKeys, 0), 5);
  registry->RaiseReleased(InputSource::Keyboard, 0, kDown);
  InputBlock::Block(1);
  registry->RaisePressed(InputSource::Keyboard, 0, kLeft, true);
  EXPECT_EQ(controls->HeldSector(kKeys, 0), 0);
  InputBlock::Unblock(1);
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
