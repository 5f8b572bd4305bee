#pragma once
// The fight's keys and game controllers: the input commands the game binds (arrows and d-pad,
// the left stick, the face buttons, a bumper and start) played as the touch HUD's stick and
// action buttons, so a player on a keyboard or a pad fights as one on the touch screen does.
// Every frame the controls read each key's and button's own held, went-down and went-up
// state: a press counts in the frame it happens whatever else is held, and one that starts and
// ends inside a frame counts once. The menus' dispatcher with its shared repeat time is not in
// this path. Presses go through the HUD's own handlers (a control switched off for the fight
// stays off) to the current fight controller; start pauses and resumes. A popup that takes the
// input above the normal priority takes the keys too.
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "core/input/handler_registry.h"
#include "fight_view/fight_hud.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace riposte {

// What an input command does in a fight.
struct FightCommandBinding {
  int command;       // InputCommands number
  int control;       // a HUD control code 9..13, or 0 for a direction / the pause
  int dx, dy;        // a direction's part of the stick (right and up positive)
  bool pause;        // start: pause, and resume when paused
  const char* what;  // for the controls a person is shown
};

class FightKeyControls : public engine::MonoBehaviour {
 public:
  // The fight's commands: arrows / d-pad and the left stick move, confirm, cancel, the other two
  // face buttons and the right bumper are the five action buttons, start pauses.
  static const std::vector<FightCommandBinding>& Bindings();
  // The stick sector of a direction (1 up, then clockwise to 8 up-left; 0 for none).
  static int32_t SectorOf(int dx, int dy);
  // The texts of the developer's fight commands: entries 1 to 6, the title, the prefix of an
  // entry line and the captions of its four buttons.
  static constexpr std::array<const char*, 12> kDeveloperCommandTexts = {
      "Win round", "Lose round", "Win fight", "Lose fight", "Full health", "Full power",
      "Fight commands", "Cmd: ", "Run", "Close", "Next", "Back"};

  // The HUD whose handlers the controls go through.
  engine::Ref<FightHud> hud;
  // Where a second controller's presses and releases go (code, pressed): true when a side took
  // them. By default the fight's second side while a local versus has it under input; the HUD,
  // the first player's, gets them otherwise.
  std::function<bool(int32_t, bool)> secondSide;
  static bool ToFightsSecondSide(int32_t code, bool pressed);

  void OnDisable() override;
  // Reads the keyboard and every game controller and plays what changed.
  void Update() override;

  // The sector a device (source 1 keyboard, 2 controller) now holds; 0 for none.
  int32_t HeldSector(int source, int device) const;

  // One command's state on one device this frame.
  struct CommandState {
    bool held = false;  // down at the frame's end
    bool down = false;  // went down in the frame
    bool up = false;    // went up in the frame
  };

 private:
  struct DeviceState {
    int device = 0;
    int source = 0;
    std::array<bool, 4> held{};  // right, left, up, down
    int32_t sector = 0;
    float heldFor = 0.0f;  // seconds since the sector was last raised
    std::array<bool, 5> buttons{};  // codes 9..13 pressed and not yet released
  };
  using Commands = std::array<CommandState, InputCommands::kCount>;
  // A held sector is raised again this often (a finger resting on the stick moves a little),
  // so a walk goes on after a move or a knock-down; it holds no other press back.
  static constexpr float kHeldRepeatSeconds = 0.2f;
  DeviceState& StateOf(int source, int device);
  void Play(DeviceState& state, const Commands& commands, bool receiving);
  void SetSector(DeviceState& state, int32_t sector);
  void ReleaseAll(DeviceState& state);
  void Press(const DeviceState& state, int32_t code);
  void Release(const DeviceState& state, int32_t code);

  std::vector<DeviceState> devices_;
};

}  // namespace riposte
