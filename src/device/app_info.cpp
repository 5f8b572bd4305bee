/*
 * Sorts the running device into one of the DeviceClass values and answers small questions about
 * the platform. The class is worked out on the first query and kept as an int in a file-level
 * variable, which the tablet and phone tests then read through GetDeviceClass. Platform names and
 * colour packing keep no state.
 */
#include "device/internal/app_info.h"

#include "platform/engine/application.h"
#include "platform/engine/mathf.h"
#include "platform/engine/screen.h"
#include "platform/engine/system_info.h"

namespace riposte {

namespace {

// Undetermined marks that detection has not run yet; GetDeviceClass tests for it.
int device_class = static_cast<int>(DeviceClass::Undetermined);

}  // namespace

void AppInfo::DetectDeviceClass() {
  using engine::DeviceType;
  switch (engine::SystemInfo::deviceType()) {
    case DeviceType::Desktop:
      device_class = static_cast<int>(DeviceClass::Desktop);
      return;
    case DeviceType::Console:
      device_class = static_cast<int>(DeviceClass::Console);
      return;
    case DeviceType::Unknown:
      device_class = static_cast<int>(DeviceClass::Unknown);
      return;
    default:
      break;
  }
  // Phone is stored before measuring, so it stands for other platforms and for a diagonal that
  // compares false, such as NaN.
  device_class = static_cast<int>(DeviceClass::Phone);
  auto platform = engine::Application::platform();
  if (platform != engine::RuntimePlatform::Android &&
      platform != engine::RuntimePlatform::IPhonePlayer) {
    return;
  }
  // Pixels over dots per inch give inches: 2048 x 1536 at 264 dpi is about 7.8 x 5.8, a diagonal
  // near 9.7.
  const float dpi = engine::Screen::dpi();
  const float x = static_cast<float>(engine::Screen::width()) / dpi;
  const float y = static_cast<float>(engine::Screen::height()) / dpi;
  // A dpi of 0 makes the diagonal infinite (a tablet), or NaN with a 0 x 0 screen (a phone).
  const float diagonal = engine::Mathf::Sqrt(x * x + y * y);
  if (diagonal >= kTabletDiagonalInches) device_class = static_cast<int>(DeviceClass::Tablet);
}

int AppInfo::GetDeviceClass() {
  if (device_class == static_cast<int>(DeviceClass::Undetermined)) DetectDeviceClass();
  return device_class;
}

bool AppInfo::IsTablet() {
  return GetDeviceClass() == static_cast<int>(DeviceClass::Tablet);
}

bool AppInfo::IsPhone() {
  return GetDeviceClass() == static_cast<int>(DeviceClass::Phone);
}

bool AppInfo::IsEditorNotPlaying() {
  return engine::Application::isEditor() && !engine::Application::isPlaying();
}

// A platform without a case here gives an empty string.
std::string AppInfo::PlatformName() {
  using engine::RuntimePlatform;
  switch (engine::Application::platform()) {
    case RuntimePlatform::OSXEditor:
      return "OSXEditor";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::Android:
      return "Android";
    default:
      return {};
  }
}

// Components are expected in 0 to 1, as nothing clamps them; fractions are cut off: (1, 0.5, 0)
// becomes 255, 127, 0 and packs to 0xFF7F00.
int AppInfo::PackRgb(float r, float g, float b) {
  const int R = static_cast<int>(r * 255.0f);
  const int G = static_cast<int>(g * 255.0f);
  const int B = static_cast<int>(b * 255.0f);
  return R * 65536 + G * 256 + B;
}

void AppInfo::ResetForTests() {
  device_class = static_cast<int>(DeviceClass::Undetermined);
}

}  // namespace riposte
