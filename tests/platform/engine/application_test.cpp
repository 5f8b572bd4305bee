/*
 * Tests the engine's application-level services: quit and URL requests, platform and paths, screen
 * size and the device clock. Each reads or writes static state, much of it through the mutable
 * EngineSettings::Current(), so the fixture resets the services around every test.
 */
#include "platform/engine/application.h"

#include <gtest/gtest.h>

#include "platform/engine/device_clock.h"
#include "platform/engine/screen.h"
#include "platform/engine/system_info.h"

namespace {

using engine::Application;
using engine::EngineSettings;
using engine::RuntimePlatform;

// Resets on both sides: before, so a test doesn't inherit state from whatever ran earlier, and
// after, so it leaves none behind.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetServicesForTests(); }
  void TearDown() override { engine::ResetServicesForTests(); }
};

TEST_F(ApplicationTest, QuitAndOpenURLOnlyRecord) {
  EXPECT_FALSE(Application::quitRequested());
  Application::OpenURL("https://example.org/a");
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://example.org/a"}));
  // The reset clears both the quit flag and the list of opened URLs.
  Application::ResetForTests();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(ApplicationTest, PlatformAndPathsFollowTheSettings) {
  struct Case {
    RuntimePlatform platform;
    int number;
    bool mobile;
    bool editor;
  };
  const Case cases[] = {
      {RuntimePlatform::OSXEditor, 0, false, true},
      {RuntimePlatform::OSXPlayer, 1, false, false},
      {RuntimePlatform::WindowsPlayer, 2, false, false},
      {RuntimePlatform::WindowsEditor, 7, false, true},
      {RuntimePlatform::IPhonePlayer, 8, true, false},
      {RuntimePlatform::Android, 11, true, false},
      {RuntimePlatform::Switch, 32, false, false},
  };
  for (const auto& c : cases) {
    EngineSettings::Current().platform = c.platform;
    EXPECT_EQ(static_cast<int>(Application::platform()), c.number);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.number;
    EXPECT_EQ(Application::isEditor(), c.editor) << c.number;
    // The number written as text parses back to the same platform, so a platform can be given by
    // number as well as by name.
    EXPECT_EQ(engine::ParseRuntimePlatform(std::to_string(c.number)), c.platform);
  }
  EXPECT_EQ(engine::ParseRuntimePlatform("android"), RuntimePlatform::Android);
  // A number that belongs to no known platform gives nullopt rather than an invalid enum value.
  EXPECT_EQ(engine::ParseRuntimePlatform("5"), std::nullopt);

  // Held by reference, so these assignments change the live settings. Paths are derived from them
  // on each call, and an explicit persistent_data_path overrides the one built from home_folder.
  auto& s = EngineSettings::Current();
  s.home_folder = "/h";
  s.data_path = "/data";
  EXPECT_EQ(Application::persistentDataPath(), "/h/persistent");
  EXPECT_EQ(Application::temporaryCachePath(), "/h/cache");
  EXPECT_EQ(Application::streamingAssetsPath(), "/data/StreamingAssets");
  s.persistent_data_path = "/elsewhere";
  EXPECT_EQ(Application::persistentDataPath(), "/elsewhere");
}

TEST_F(ApplicationTest, ScreenResolutionIsRecordedAndApplied) {
  engine::Screen::SetResolution(800, 600, false);
  engine::Screen::SetResolution(0, 600, false, 60);  // refused size, still recorded
  // The refused request leaves the earlier 800 by 600 in place, yet it is counted as the second
  // entry in the list.
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);
  EXPECT_FALSE(engine::Screen::fullScreen());
  ASSERT_EQ(engine::Screen::resolutionRequests().size(), 2u);
  EXPECT_EQ(engine::Screen::resolutionRequests()[1].preferred_refresh_rate, 60);
  EXPECT_EQ(engine::Screen::safeArea().width, 800.0f);
  // The size in effect lives in the settings, so resetting them also undoes the resolution change.
  EngineSettings::ResetToDefaults();
  EXPECT_EQ(engine::Screen::width(), 1280);
}

TEST_F(ApplicationTest, DeviceClockCanBeFixedMovedAndZoned) {
  using engine::DeviceClock;
  // 2019-03-01 12:00:00 UTC
  const int64_t noon = DeviceClock::kUnixEpochTicks + 1551441600LL * DeviceClock::kTicksPerSecond;
  DeviceClock::SetFixedUtcTicks(noon);
  DeviceClock::SetFixedOffsetSeconds(-5 * 3600);
  // At 10,000,000 ticks per second, 1.5 s is 15,000,000 ticks. The local time below adds the
  // offset of -5 hours on top.
  DeviceClock::AdvanceSeconds(1.5);
  EXPECT_EQ(DeviceClock::UtcNowTicks(), noon + 15'000'000);
  EXPECT_EQ(DeviceClock::LocalNowTicks(),
            noon + 15'000'000 - 5 * 3600 * DeviceClock::kTicksPerSecond);

  DeviceClock::UseSystem();
  int64_t a = DeviceClock::UtcNowTicks();
  DeviceClock::AdvanceSeconds(3600);  // the phone's clock set an hour ahead
  int64_t b = DeviceClock::UtcNowTicks();
  // Real time passes between the two readings, so the difference is at least the hour added and is
  // allowed up to one second more.
  EXPECT_GE(b - a, 3600 * DeviceClock::kTicksPerSecond);
  EXPECT_LT(b - a, 3601 * DeviceClock::kTicksPerSecond);
  EXPECT_GT(a, noon);
}

}  // namespace
