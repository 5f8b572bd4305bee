/*
 * Turns polled key and button state into calls on four handler tables. Update polls presses, then
 * releases, then axes, then axis releases. Presses go through RaisePressed, which consults and
 * marks held_, and releases through RaiseReleased, which clears it. The repeat timer gates the
 * press part alone. Injected presses and releases enter at the same two functions without any
 * polling. The live component and the last source sit in function-local statics, so the static
 * calls reach them without an object.
 */
#include "core/input/handler_registry.h"

#include <algorithm>

#include "core/input/gamepad_input.h"
#include "core/input/key_input.h"
#include "foundation/log.h"
#include "generic/type_codes.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace riposte {
namespace {

engine::Ref<HandlerRegistry>& HandlerRegistryCurrent() {
  static engine::Ref<HandlerRegistry> instance;
  return instance;
}

// Kept outside the component, so the last source outlives a destroyed registry until something
// resets it.
InputSource& Source() {
  static InputSource source = InputSource::Injected;
  return source;
}

// One do-nothing handler per level and table kind; they only occupy the level.
template <int Level>
void BlockCommand(int, int, int) {}
template <int Level>
void BlockAxis(int, int, int, float) {}
template <int Level>
void BlockAxisReleased(int, int, int) {}

struct LevelHandlers {
  // Serves both the pressed and the released table, which take the same three arguments.
  HandlerRegistry::CommandHandler command;
  HandlerRegistry::AxisHandler axis;
  HandlerRegistry::CommandHandler axis_released;
};

// Each level has its own template instances, so a level's handlers can be found and removed
// without touching another level's. Levels outside 1 to 3 give null, which the callers treat as
// nothing to do.
const LevelHandlers* HandlersOf(int level) {
  static const LevelHandlers levels[3] = {
      {&BlockCommand<1>, &BlockAxis<1>, &BlockAxisReleased<1>},
      {&BlockCommand<2>, &BlockAxis<2>, &BlockAxisReleased<2>},
      {&BlockCommand<3>, &BlockAxis<3>, &BlockAxisReleased<3>}};
  return level >= 1 && level <= 3 ? &levels[level - 1] : nullptr;
}

// Axis command -> AxisAction: 6 and 7 swapped so that 6 is the left trigger.
int AxisActionOf(int axis_command) {
  if (axis_command == 6) return 7;
  if (axis_command == 7) return 6;
  return axis_command;
}

}  // namespace

int HeldTracker::GroupOf(int command) {
  if (std::find(kGroupOne.begin(), kGroupOne.end(), command) != kGroupOne.end()) return 1;
  if (std::find(kGroupTwo.begin(), kGroupTwo.end(), command) != kGroupTwo.end()) return 2;
  return 0;
}

bool HeldTracker::IsHeld(int device, int command) const {
  if (device < 0 || device >= static_cast<int>(rows_.size())) return false;
  if (command < 0 || command >= InputCommands::kCount) return false;
  return rows_[static_cast<size_t>(device)][static_cast<size_t>(command)];
}

// The command's own flag counts too: with 4 held, this is true for 4 as well as for 8.
// RaisePressed therefore also asks IsHeld to tell a repeat from a rival.
bool HeldTracker::GroupHeld(int device, int command) const {
  const int group = GroupOf(command);
  if (group == 0) return false;
  const auto& members = group == 1 ? kGroupOne : kGroupTwo;
  return std::any_of(members.begin(), members.end(),
                     [&](int c) { return IsHeld(device, c); });
}

void HeldTracker::SetHeld(int device, int command) {
  if (device < 0 || command < 0 || command >= InputCommands::kCount) return;
  // Rows grow on the first press of a higher device index. A first press on device 2 makes three
  // rows, with 0 and 1 all false.
  if (device >= static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(device) + 1);
  rows_[static_cast<size_t>(device)][static_cast<size_t>(command)] = true;
}

// The result tells whether the device has a row, not whether the command was held. An out-of-range
// command on a known device changes nothing and still gives true.
bool HeldTracker::Clear(int device, int command) {
  if (device < 0 || device >= static_cast<int>(rows_.size())) return false;
  if (command >= 0 && command < InputCommands::kCount) {
    rows_[static_cast<size_t>(device)][static_cast<size_t>(command)] = false;
  }
  return true;
}

// The order is the polling order and settles ties: 5 stands before 4, so when both go down in one
// frame, 5 marks the group held and 4 is dropped. Commands 8 to 17 have no key and come from
// controllers or injection. Keep one entry per command, since IsPressed and IsReleased look at the
// first match only.
HandlerRegistry::HandlerRegistry()
    : key_bindings_{{0, {13, 271}}, {1, {27}},  {2, {45}},  {3, {43, 270}}, {5, {276}},
                    {4, {275}},     {6, {273}}, {7, {274}}, {18, {91}}, {20, {93}},
                    {19, {59}},     {21, {39}}, {22, {98}}, {23, {32}}},
      pad_bindings_{{0, 0},   {1, 1},   {2, 2},   {3, 3},   {5, 6},   {4, 7},
                    {6, 4},   {7, 5},   {9, 11},  {8, 12},  {10, 9},  {11, 10},
                    {13, 16}, {12, 17}, {14, 14}, {15, 15}, {16, 8},  {17, 13},
                    {18, 18}, {20, 19}, {19, 20}, {21, 21}, {22, 23}, {23, 22}} {}

engine::Ref<HandlerRegistry> HandlerRegistry::Instance() {
  EnsureCreated();
  return HandlerRegistryCurrent();
}

engine::Ref<HandlerRegistry> HandlerRegistry::Existing() {
  return HandlerRegistryCurrent();
}

// Does nothing while a registry is up. After OnDestroy has cleared the reference, the next call
// builds a new one with empty tables and no held commands.
void HandlerRegistry::EnsureCreated() {
  if (HandlerRegistryCurrent()) return;
  engine::Ref<engine::GameObject> host = engine::GameObject::Create(std::string(kHostName));
  HandlerRegistryCurrent() = host->AddComponent<HandlerRegistry>();
  engine::Object::DontDestroyOnLoad(host);
}

void HandlerRegistry::ResetForTests() {
  if (HandlerRegistryCurrent())
    engine::Object::DestroyImmediate(HandlerRegistryCurrent()->gameObject());
  HandlerRegistryCurrent() = nullptr;
  Source() = InputSource::Injected;
}

void HandlerRegistry::OnDestroy() {
  // The comparison keeps the destruction of some other instance from clearing the reference to the
  // live one.
  if (HandlerRegistryCurrent().get() == this) HandlerRegistryCurrent() = nullptr;
}

void HandlerRegistry::ResetSource() { Source() = InputSource::Injected; }
InputSource HandlerRegistry::LastSource() { return Source(); }

// Repeating commands read the key's state, so they trigger on each poll while it is down. The
// others read the down edge and trigger once per push. Any one key of the binding is enough.
bool HandlerRegistry::KeyTriggered(const KeyBinding& binding) {
  const bool repeating = InputCommands::IsRepeating(binding.command);
  return std::any_of(binding.keys.begin(), binding.keys.end(), [repeating](int key) {
    return repeating ? KeyInput::GetKey(key) : KeyInput::GetKeyDown(key);
  });
}

// One key going up is enough, even if another key of the same binding is still down.
bool HandlerRegistry::KeyReleased(const KeyBinding& binding) {
  return std::any_of(binding.keys.begin(), binding.keys.end(),
                     [](int key) { return KeyInput::GetKeyUp(key); });
}

bool HandlerRegistry::PadTriggered(const PadBinding& binding, int device) {
  return InputCommands::IsRepeating(binding.command)
             ? GamepadInput::IsPressed(device, binding.button)
             : GamepadInput::WasPressed(device, binding.button);
}

// Reads the input directly, past the held groups, the repeat timer and the blocking levels. The
// keyboard is asked first whatever the device, so a bound key answers true even for device 2. A
// direction stays true for as long as it is down.
bool HandlerRegistry::IsPressed(int command, int device) const {
  const auto key = std::find_if(key_bindings_.begin(), key_bindings_.end(),
                                [command](const KeyBinding& b) { return b.command == command; });
  if (key != key_bindings_.end() && KeyTriggered(*key)) return true;
  const auto pad = std::find_if(pad_bindings_.begin(), pad_bindings_.end(),
                                [command](const PadBinding& b) { return b.command == command; });
  if (pad == pad_bindings_.end()) return false;
  if (device >= 0) return PadTriggered(*pad, device);
  for (int d = 0; d < GamepadInput::DeviceCount(); ++d) {
    if (PadTriggered(*pad, d)) return true;
  }
  return false;
}

bool HandlerRegistry::IsReleased(int command, int device) const {
  const auto key = std::find_if(key_bindings_.begin(), key_bindings_.end(),
                                [command](const KeyBinding& b) { return b.command == command; });
  if (key != key_bindings_.end() && KeyReleased(*key)) return true;
  const auto pad = std::find_if(pad_bindings_.begin(), pad_bindings_.end(),
                                [command](const PadBinding& b) { return b.command == command; });
  if (pad == pad_bindings_.end()) return false;
  if (device >= 0) return GamepadInput::WasReleased(device, pad->button);
  for (int d = 0; d < GamepadInput::DeviceCount(); ++d) {
    if (GamepadInput::WasReleased(d, pad->button)) return true;
  }
  return false;
}

void HandlerRegistry::RaisePressed(InputSource source, int device, int command, bool repeating) {
  const bool group_held = held_.GroupHeld(device, command);
  const bool held = held_.IsHeld(device, command);
  // Drops a rival direction but lets a held one repeat. With 4 held, a press of 8 finds its group
  // held and itself not, and returns before it is marked or changes the source; 4 is held itself,
  // so it passes. Commands in no group always pass.
  if (!held && group_held) return;
  held_.SetHeld(device, command);
  // Set before the handlers run, so LastSource already names this source inside them.
  Source() = source;
  pressed_.Invoke(static_cast<int>(source), device, command);
  if (repeating) repeat_timer_ = kRepeatSeconds;
}

void HandlerRegistry::RaiseReleased(InputSource source, int device, int command) {
  Source() = source;
  released_.Invoke(static_cast<int>(source), device, command);
  // Cleared after the handlers, which therefore run with the command still marked held. The
  // release is delivered even if its press was dropped or the device has no row; the latter is
  // logged.
  if (!held_.Clear(device, command)) {
    Log::Error("Input release on a device that never pressed: " + engine::FormatInt(device));
  }
}

void HandlerRegistry::InjectPress(int glyph_code, int device) {
  const int command = TypeCodes::ToControlCode(glyph_code);
  if (command < 0) return;
  // Passing false leaves the repeat timer alone even for a direction, so an injected press does
  // not delay polled ones. The group rule still applies.
  RaisePressed(InputSource::Injected, device, command, false);
}

void HandlerRegistry::InjectRelease(int glyph_code, int device) {
  const int command = TypeCodes::ToControlCode(glyph_code);
  if (command < 0) return;
  RaiseReleased(InputSource::Injected, device, command);
}

void HandlerRegistry::Update() {
  const int devices = GamepadInput::DeviceCount();
  // While the timer runs, no press is polled, and the frame that takes it to zero or below does
  // not poll either. With frames of 0.125 s, 0.2 goes to 0.075, then to -0.05, and the third frame
  // polls again. A timer set during a scan does not cut that scan short.
  if (repeat_timer_ > 0.0f) {
    repeat_timer_ -= engine::Time::deltaTime();
  } else {
    for (const KeyBinding& b : key_bindings_) {
      if (KeyTriggered(b)) {
        // The keyboard reports as device 0, so it shares a row of held commands with the first
        // controller, and a key can hold back that controller's directions.
        RaisePressed(InputSource::Keyboard, 0, b.command, InputCommands::IsRepeating(b.command));
      }
    }
    for (int d = 0; d < devices; ++d) {
      for (const PadBinding& b : pad_bindings_) {
        if (PadTriggered(b, d)) {
          RaisePressed(InputSource::Controller, d, b.command,
                       InputCommands::IsRepeating(b.command));
        }
      }
    }
  }
  // Releases are polled even while the repeat timer runs. The up edge would otherwise be missed,
  // and the command would stay held and keep blocking its group.
  for (const KeyBinding& b : key_bindings_) {
    if (KeyReleased(b)) RaiseReleased(InputSource::Keyboard, 0, b.command);
  }
  for (int d = 0; d < devices; ++d) {
    for (const PadBinding& b : pad_bindings_) {
      if (GamepadInput::WasReleased(d, b.button)) RaiseReleased(InputSource::Controller, d, b.command);
    }
  }
  for (int d = 0; d < devices; ++d) {
    for (int axis = 0; axis < GamepadInput::kAxisActions; ++axis) {
      // The swapped number is used only to read the device. Handlers get the unswapped one: for
      // axis 6, the value of action 7 is read and delivered as 6.
      const int action = AxisActionOf(axis);
      if (GamepadInput::AxisIsPressed(d, action)) {
        Source() = InputSource::Controller;
        axis_.Invoke(static_cast<int>(InputSource::Controller), d, axis,
                     GamepadInput::AxisValue(d, action));
      }
    }
  }
  for (int d = 0; d < devices; ++d) {
    for (int axis = 0; axis < GamepadInput::kAxisActions; ++axis) {
      if (GamepadInput::AxisWasReleased(d, AxisActionOf(axis))) {
        Source() = InputSource::Controller;
        axis_released_.Invoke(static_cast<int>(InputSource::Controller), d, axis);
      }
    }
  }
}

// The level doubles as the priority, so 1 to 3 all rank above kNormal. The registry is created if
// none is up.
void InputBlock::Block(int level) {
  const LevelHandlers* h = HandlersOf(level);
  if (!h) return;
  HandlerRegistry& r = *HandlerRegistry::Instance();
  r.GetTable1().Add(h->command, level);
  r.GetTable2().Add(h->command, level);
  r.GetTable3().Add(h->axis, level);
  r.GetTable4().Add(h->axis_released, level);
}

void InputBlock::Unblock(int level) {
  const LevelHandlers* h = HandlersOf(level);
  if (!h) return;
  HandlerRegistry& r = *HandlerRegistry::Instance();
  r.GetTable1().Remove(h->command);
  r.GetTable2().Remove(h->command);
  r.GetTable3().Remove(h->axis);
  r.GetTable4().Remove(h->axis_released);
}

// One table still holding the level's handler is enough for true. Asking also creates the registry
// if there is none, except for a level outside 1 to 3.
bool InputBlock::IsBlocked(int level) {
  const LevelHandlers* h = HandlersOf(level);
  if (!h) return false;
  HandlerRegistry& r = *HandlerRegistry::Instance();
  return r.GetTable1().Contains(h->command) || r.GetTable2().Contains(h->command) ||
         r.GetTable3().Contains(h->axis) || r.GetTable4().Contains(h->axis_released);
}

}  // namespace riposte
