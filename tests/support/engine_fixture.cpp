/*
 * SetUp gives each test a manual clock, a log capture and a folder, and TearDown drops the capture
 * and the folder; Frame moves the clock and runs the player loop once. A derived fixture calls
 * this SetUp before its own work, since clock and folder do not exist earlier.
 */
#include "tests/support/engine_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/engine/engine_settings.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/player_prefs.h"

namespace engine::testing {

namespace {
// Together with the process id this keeps folders apart, between tests of one process and between
// programs running at once.
std::atomic<int> next_dir{0};
}

void EngineTest::SetUp() {
  // The engine and the game are empty already (reset_between_tests.cpp).
  clock_ = std::make_shared<ManualClock>();
  Time::SetClock(clock_);
  log_ = std::make_unique<LogCapture>();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? info->name() : "test";
  // A slash would split the name into nested folders.
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised names
  temp_dir_ =
      std::filesystem::temp_directory_path() / ("riposte-test-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(next_dir++) + "-" + name);
  std::filesystem::create_directories(temp_dir_);
  // Everything a test saves stays in its own folder.
  EngineSettings::Current().home_folder = (temp_dir_ / "home").string();
  PlayerPrefs::SetStorageFile((temp_dir_ / "prefs.json").string());
}

void EngineTest::TearDown() {
  log_.reset();
  std::error_code ec;
  // With the error code a failed removal does not throw.
  std::filesystem::remove_all(temp_dir_, ec);
}

void EngineTest::Frame(double dt) {
  clock_->Advance(dt);
  PlayerLoop::RunFrame();
}

void EngineTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

}  // namespace engine::testing
