/*
 * Chooses between two pictures by the kind of input device that drives a binding. Start resolves
 * the binding to a device index, subscribes to device changes and feeds the present device through
 * the same handler. OnDestroy undoes the subscription, guarded by subscribed_.
 */
#include "ui/internal/widgets/device_glyph.h"

#include "core/input/gamepad_kinds.h"
#include "core/input/input_device_watcher.h"
#include "platform/engine/number_format.h"
#include "ui/widgets/controller_slots.h"

namespace riposte {

void DeviceGlyph::Start() {
  if (auto slot = ControllerSlots::Current().Find(bindingId)) deviceIndex = slot->deviceIndex;
  if (!subscribed_) {
    InputDeviceWatcher::Watch();
    InputDeviceWatcher::DeviceChanged().Add(this, &DeviceGlyph::OnDeviceChanged);
    subscribed_ = true;
  }
  if (deviceIndex < 0) return;
  const GamepadDeviceRecord device = GamepadKinds::GetDevice(deviceIndex);
  // The event only reports later changes, so the first picture is set by a direct call.
  OnDeviceChanged(deviceIndex, device.name, device.kind);
}

void DeviceGlyph::OnDestroy() {
  if (!subscribed_) return;
  InputDeviceWatcher::DeviceChanged().Remove(this, &DeviceGlyph::OnDeviceChanged);
  subscribed_ = false;
}

void DeviceGlyph::OnDeviceChanged(int index, std::string, int kind) {
  // An unknown kind keeps the picture already shown.
  if (kind == GamepadKinds::kUnknownKind) return;
  if (deviceIndex == -1 || index != deviceIndex) return;
  if (!glyph) return;
  glyph->SetPath(kind == 101 || kind == 102 ? firstPath : secondPath);
}

std::string DeviceGlyph::DumpState() const {
  std::string out = "device=" + engine::FormatInt(deviceIndex);
  if (glyph) out += " glyph=" + glyph->GetPath();
  return out;
}

}  // namespace riposte
