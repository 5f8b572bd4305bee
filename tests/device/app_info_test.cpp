/*
 * Checks how the device class, platform name, editor state and packed colour follow from the
 * process-wide engine settings. The tests write those settings and then ask AppInfo. The class is
 * kept once it has been detected, so a test that changes the screen must detect again, and the
 * fixture clears AppInfo's state around each test.
 */
#include "device/internal/app_info.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_settings.h"

namespace riposte {
namespace {

using engine::DeviceType;
using engine::EngineSettings;
using engine::RuntimePlatform;

class AppInfoTest : public ::testing::Test {
 protected:
  // The engine services are reset first, so AppInfo starts from default settings and no remembered
  // class.
  void SetUp() override {
    engine::ResetServicesForTests();
    AppInfo::ResetForTests();
  }
  void TearDown() override { AppInfo::ResetForTests(); }

  static int ClassOf(DeviceType type, RuntimePlatform platform, int w, int h, float dpi) {
    auto& s = EngineSettings::Current();
    s.device_type = type;
    s.platform = platform;
    s.screen_width = w;
    s.screen_height = h;
    s.screen_dpi = dpi;
    // Without this call a second case would get the class kept from the first.
    AppInfo::DetectDeviceClass();
    return AppInfo::GetDeviceClass();
  }
};

TEST_F(AppInfoTest, DeviceClasses) {
  struct Case {
    DeviceType type;
    RuntimePlatform platform;
    int w, h;
    float dpi;
    DeviceClass expected;
  };
  const auto H = DeviceType::Handheld;
  // The diagonal in pixels over the dpi decides: 2048x1536 is 2560 pixels, and 2560 / 264 is about
  // 9.7. The limit of 6.5 counts as a tablet. NaN fails the comparison and falls to Phone. The
  // Linux row is a phone at 26.7 inches, so size counts only on the mobile platforms.
  const Case cases[] = {
      {H, RuntimePlatform::IPhonePlayer, 2048, 1536, 264.0f, DeviceClass::Tablet},  // 9.7 in
      {H, RuntimePlatform::IPhonePlayer, 750, 1334, 326.0f, DeviceClass::Phone},    // 4.7 in
      {H, RuntimePlatform::Android, 650, 0, 100.0f, DeviceClass::Tablet},           // exactly 6.5
      {H, RuntimePlatform::Android, 1280, 720, 0.0f, DeviceClass::Tablet},  // infinite diagonal
      {H, RuntimePlatform::Android, 0, 0, 0.0f, DeviceClass::Phone},        // NaN diagonal
      {H, RuntimePlatform::LinuxPlayer, 2048, 1536, 96.0f, DeviceClass::Phone},
      {DeviceType::Desktop, RuntimePlatform::IPhonePlayer, 2048, 1536, 264.0f,
       DeviceClass::Desktop},
      {DeviceType::Console, RuntimePlatform::Switch, 1280, 720, 96.0f, DeviceClass::Console},
      {DeviceType::Unknown, RuntimePlatform::Android, 1280, 720, 96.0f, DeviceClass::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassOf(c.type, c.platform, c.w, c.h, c.dpi), static_cast<int>(c.expected))
        << c.w << "x" << c.h << " at " << c.dpi;
  }
}

TEST_F(AppInfoTest, ClassIsKeptUntilDetectedAgain) {
  auto& s = EngineSettings::Current();
  s.device_type = DeviceType::Handheld;
  s.platform = RuntimePlatform::IPhonePlayer;
  s.screen_width = 2048;
  s.screen_height = 1536;
  s.screen_dpi = 264.0f;
  // Nothing has detected yet, so this first question does it and fixes the answer.
  EXPECT_TRUE(AppInfo::IsTablet());
  s.screen_width = 750;
  s.screen_height = 1334;
  s.screen_dpi = 326.0f;
  EXPECT_TRUE(AppInfo::IsTablet());
  AppInfo::DetectDeviceClass();
  EXPECT_TRUE(AppInfo::IsPhone());
}

TEST_F(AppInfoTest, PlatformNamesAndEditorCheck) {
  auto& s = EngineSettings::Current();
  for (auto p :
       {RuntimePlatform::OSXEditor, RuntimePlatform::OSXPlayer, RuntimePlatform::WindowsPlayer,
        RuntimePlatform::WindowsEditor, RuntimePlatform::IPhonePlayer, RuntimePlatform::Android}) {
    s.platform = p;
    EXPECT_FALSE(AppInfo::PlatformName().empty()) << static_cast<int>(p);
  }
  s.platform = RuntimePlatform::LinuxPlayer;
  // A platform without a name gives an empty string, not an error.
  EXPECT_EQ(AppInfo::PlatformName(), "");

  EXPECT_FALSE(AppInfo::IsEditorNotPlaying());
  s.platform = RuntimePlatform::WindowsEditor;
  s.is_playing = false;
  EXPECT_TRUE(AppInfo::IsEditorNotPlaying());
  // Both conditions are needed: an editor platform and play mode off.
  s.is_playing = true;
  EXPECT_FALSE(AppInfo::IsEditorNotPlaying());
}

TEST_F(AppInfoTest, PackRgbTruncates) {
  // The fraction is cut, not rounded: 0.5 * 255 is 127.5 and becomes 127, or 0x7F. Red takes the
  // top byte.
  EXPECT_EQ(AppInfo::PackRgb(1.0f, 0.5f, 0.0f), 0xFF7F00);
  EXPECT_EQ(AppInfo::PackRgb(0.0f, 0.0f, 1.0f), 0xFF);
  EXPECT_EQ(AppInfo::PackRgb(0.1f, 0.2f, 0.3f), (25 << 16) | (51 << 8) | 76);
}

}  // namespace
}  // namespace riposte
