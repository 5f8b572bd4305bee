/*
 * Follows the game input's device events and reports new or renamed controllers. Watch hooks one
 * handler to four events, and the handler runs Rescan, which compares the device list with the
 * remembered names. Differences are posted to the main-thread queue, where they are logged and
 * raised through DeviceChanged.
 */
#include "core/input/input_device_watcher.h"

#include <map>

#include "core/input/gamepad_input.h"
#include "core/input/gamepad_kinds.h"
#include "foundation/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

struct WatcherState {
  std::map<int, std::string> known;
  engine::Ref<GamepadInput> watched;
};

WatcherState& InputDeviceWatcherState() {
  // Never freed, so the state stays valid while static objects are destroyed at exit.
  static auto* state = new WatcherState;
  return *state;
}

void OnDeviceEvent(GamepadDevice) { InputDeviceWatcher::Rescan(); }

}  // namespace

InputDeviceWatcher::ChangedEvent& InputDeviceWatcher::DeviceChanged() {
  static auto* event = new ChangedEvent;
  return *event;
}

void InputDeviceWatcher::Report(int index, const std::string& name) {
  Raise(index, name, GamepadKinds::KindOf(std::string_view(name)));
}

void InputDeviceWatcher::Raise(int index, const std::string& name, int kind) {
  DeviceChanged().Invoke(index, name, kind);
}

void InputDeviceWatcher::Watch() {
  WatcherState& s = InputDeviceWatcherState();
  engine::Ref<GamepadInput> input = GamepadInput::Instance();
  // Repeated calls on the same input add no second set of handlers; a different input instance is
  // subscribed anew.
  if (!input || s.watched == input) return;
  s.watched = input;
  const engine::Delegate<void(GamepadDevice)> handler(&OnDeviceEvent);
  input->DeviceAttached.Add(handler);
  input->DeviceDetached.Add(handler);
  input->DeviceNotice3.Add(handler);
  input->DeviceNotice4.Add(handler);
  Log::Info("Input device watcher: watching the controllers");
}

void InputDeviceWatcher::Rescan() {
  WatcherState& s = InputDeviceWatcherState();
  const std::vector<GamepadDevice>& devices = GamepadInput::Devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // An empty slot keeps its remembered name, so a device that returns to its index under the
    // same name is not reported again.
    if (!devices[i]) continue;
    const int index = static_cast<int>(i);
    const std::string& name = devices[i]->Name();
    auto it = s.known.find(index);
    if (it != s.known.end() && it->second == name) continue;
    // Recorded before the post, so another event arriving before the queue runs does not report
    // the same change twice.
    s.known[index] = name;
    const int kind = GamepadKinds::KindOf(std::string_view(name));
    engine::MainThreadQueue::Post([index, name, kind] {
      Log::Info("Input device " + engine::FormatInt(index) + ": " + name + " (kind " + engine::FormatInt(kind) + ")");
      Raise(index, name, kind);
    });
  }
}

void InputDeviceWatcher::ResetForTests() {
  InputDeviceWatcherState().known.clear();
  InputDeviceWatcherState().watched = nullptr;
}

}  // namespace riposte
