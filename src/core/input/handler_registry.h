#pragma once
// The input command dispatcher: 24 commands bound to keys and controller buttons, polled every
// frame and delivered as pressed, released, axis and axis-released to four handler tables. A
// command reaches only the handlers of the highest priority present; InputBlock occupies a
// level so a popup takes all input from the screens below. One component per process on its
// own host, kept across scene loads. Main thread.
#include <array>
#include <string_view>
#include <vector>

#include "generic/handler_table.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace riposte {

// 0 confirm, 1 cancel, 2, 3 the other face buttons, 4-7 d-pad right, left, up, down, 8-11 and
// 12-15 the same for the left and right stick, 16, 17 stick presses, 18-21 left bumper, left
// trigger, right bumper, right trigger, 22 back, 23 start.
struct InputCommands {
  static constexpr int kCount = 24;
  // The directions 4 to 15 repeat while held.
  static constexpr bool IsRepeating(int command) { return command >= 4 && command <= 15; }
};

enum class InputSource : int { Injected = 0, Keyboard = 1, Controller = 2 };

struct InputPriority {
  static constexpr int kNormal = 0;
};

struct KeyBinding {
  int command;
  std::vector<int> keys;
};

struct PadBinding {
  int command;
  int button;  // ButtonAction
};
using ControlBinding = PadBinding;

// Which commands are held, per device; a press is dropped while another command of its group
// is held on the same device.
class HeldTracker {
 public:
  // The two groups (a setting): horizontal and vertical directions of d-pad and sticks.
  static constexpr std::array<int, 6> kGroupOne = {4, 5, 8, 9, 12, 13};
  static constexpr std::array<int, 6> kGroupTwo = {6, 7, 10, 11, 14, 15};
  // 1, 2, or 0 for none.
  static int GroupOf(int command);

  bool IsHeld(int device, int command) const;
  bool GroupHeld(int device, int command) const;
  void SetHeld(int device, int command);
  // False (and nothing changes) for a device without a row.
  bool Clear(int device, int command);
  void Reset() { rows_.clear(); }

 private:
  std::vector<std::array<bool, InputCommands::kCount>> rows_;
};

class HandlerRegistry : public engine::MonoBehaviour {
 public:
  using CommandTable = HandlerTable<int, int, int>;      // source, device, command
  using AxisTable = HandlerTable<int, int, int, float>;  // source, device, command, value
  using CommandHandler = CommandTable::Handler;
  using AxisHandler = AxisTable::Handler;

  static constexpr std::string_view kHostName = "HandlerRegistry";
  static constexpr float kRepeatSeconds = 0.2f;

  HandlerRegistry();

  static engine::Ref<HandlerRegistry> Instance();
  static void EnsureCreated();
  // The live registry without making one (null when none is up).
  static engine::Ref<HandlerRegistry> Existing();
  static void ResetForTests();

  CommandTable& GetTable1() { return pressed_; }
  CommandTable& GetTable2() { return released_; }
  AxisTable& GetTable3() { return axis_; }
  CommandTable& GetTable4() { return axis_released_; }

  // Device -1: any controller.
  bool IsPressed(int command, int device) const;
  bool IsReleased(int command, int device) const;
  // A glyph code's command dispatched with source 0, never repeating; codes without one ignored.
  void InjectPress(int glyph_code, int device);
  void InjectRelease(int glyph_code, int device);
  // The names the hint buttons and popups use; device -1 is every controller.
  bool IsActionPressed(int command) const { return IsPressed(command, -1); }
  bool IsActionReleased(int command) const { return IsReleased(command, -1); }
  void PressFromCode(int glyph_code, int device) { InjectPress(glyph_code, device); }
  void ReleaseFromCode(int glyph_code, int device) { InjectRelease(glyph_code, device); }
  static void ResetSource();
  static InputSource LastSource();

  const std::vector<KeyBinding>& KeyBindings() const { return key_bindings_; }
  const std::vector<PadBinding>& PadBindings() const { return pad_bindings_; }
  const std::vector<ControlBinding>& ControlBindings() const { return pad_bindings_; }
  float RepeatTimer() const { return repeat_timer_; }

  void Update() override;
  void OnDestroy() override;

  // The dispatch steps.
  void RaisePressed(InputSource source, int device, int command, bool repeating);
  void RaiseReleased(InputSource source, int device, int command);

 private:
  static bool KeyTriggered(const KeyBinding& binding);
  static bool KeyReleased(const KeyBinding& binding);
  static bool PadTriggered(const PadBinding& binding, int device);

  float repeat_timer_ = 0.0f;
  std::vector<KeyBinding> key_bindings_;
  std::vector<PadBinding> pad_bindings_;
  CommandTable pressed_;
  CommandTable released_;
  AxisTable axis_;
  CommandTable axis_released_;
  HeldTracker held_;
};

// Blocking levels 1 to 3: a level's do-nothing handlers in all four tables at that priority.
class InputBlock {
 public:
  static void Block(int level);
  static void Unblock(int level);
  static bool IsBlocked(int level);
  // Names other callers use.
  static void PushInputLayer(int level) { Block(level); }
  static void PopInputLayer(int level) { Unblock(level); }
};

}  // namespace riposte
