#pragma once
// The controller glyph of a fighter's input device: the first picture for the single Joy-Con
// kinds (101, 102), the second for every other controller; kind 103 (not a known controller)
// never changes it. A binding id without a slot keeps the prefab's picture.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "ui/images/resolution_image.h"

namespace riposte {

class DeviceGlyph : public engine::MonoBehaviour {
 public:
  // Below the resource root, as the image names its sprite.
  static constexpr const char* kSingleJoyConPath = "ui/glyphs/device_joycon";
  static constexpr const char* kGamepadPath = "ui/glyphs/device_gamepad";

  engine::Ref<ResolutionImage> glyph;
  int32_t bindingId = -1;
  int32_t deviceIndex = -1;
  std::string firstPath = kSingleJoyConPath;
  std::string secondPath = kGamepadPath;

  void Start() override;
  void OnDestroy() override;
  void OnDeviceChanged(int index, std::string name, int kind);
  std::string DumpState() const override;

 private:
  bool subscribed_ = false;
};

}  // namespace riposte
