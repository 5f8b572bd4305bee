#pragma once
// The fight's keys and game controllers: the input commands the game binds (arrows and d-pad,
// the left stick, the face buttons, a bumper and start) played as the touch HUD's stick and
// action buttons, so a player on a keyboard or a pad fights as one on the touch screen does.
// Presses go through the HUD's own handlers (a control switched off for the fight stays off)
// to the current fight controller; start pauses and resumes. While enabled it listens at the
// normal input priority, so a popup that blocks input takes the keys too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

  void OnEnable() override;
  void OnDisable() override;

  // The handler-table entries (source, device, command).
  void OnCommandPressed(int source, int device, int command);
  void OnCommandReleased(int source, int device, int command);

  // The sector a device (source 1 keyboard, 2 controller) now holds; 0 for none.
  int32_t HeldSector(int source, int device) const;

 private:
  struct DeviceState {
    int device = 0;
    int source = 0;
    std::array<bool, 4> held{};  // right, left, up, down
    int32_t sector = 0;
  };
  DeviceState& StateOf(int source, int device);
  void UpdateSector(DeviceState& state);
  void Press(const DeviceState& state, int32_t code);
  void Release(const DeviceState& state, int32_t code);

  std::vector<DeviceState> devices_;
};

}  // namespace riposte
