#pragma once
// The event the interface follows to show the glyphs of the controller in use: raised with
// (device index, device name, device kind) when the game input assigns or renames the device at
// an index. On every device event of the game input the list is scanned: a new index, or a known
// one under a new name, is reported once, on a later frame (the main-thread queue). Subscribers
// add a handler while shown and remove it when hidden. Main thread.
#include <string>

#include "platform/engine/event.h"

namespace riposte {

class InputDeviceWatcher {
 public:
  using ChangedEvent = engine::Event<int, std::string, int>;

  static ChangedEvent& DeviceChanged();
  // Raises DeviceChanged with the kind the name stands for.
  static void Report(int index, const std::string& name);
  static void Raise(int index, const std::string& name, int kind);

  // Subscribes to the game input's four device events (once; the input is created if needed).
  static void Watch();
  // Compares the device list with the names seen before and posts the changes.
  static void Rescan();
  static void ResetForTests();
};

// The name other callers use.
using GamepadAssignments = InputDeviceWatcher;

}  // namespace riposte
