// The player's settings across two starts of the runner on one home, over the shipped data: a
// first run switches the music off in window 9, turns the vibration on in window 10, then on
// screen 7 sets the sound volume, a vibration level and German; the saved file holds them, and
// the next start shows them from its first frame on both screens. On the fresh profile both
// screens first agree: full volumes and the vibration off.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <pugixml.hpp>

#include "app/runner.h"
#include "app/runner_options.h"
#include "content/saved/settings_store.h"
#include "core/sound/sound_settings.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/object.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/time.h"
#include "profile/game_data.h"
#include "screens/options/option_list.h"
#include "screens/options_screen.h"
#include "screens/windows/settings_windows.h"
#include "tests/app/runner_walk_fixture.h"
#include "ui/text/localization.h"
#include "ui/windows/window_manager.h"

namespace riposte::app {
namespace {

using testing::ClickOn;

constexpr long long kSettingsKeptHubFrame = 400;
constexpr const char* kSettingsPath = "UiRoot/WindowLayer/Windows/SettingsWindow(Clone)";
constexpr const char* kPagePath = "UiRoot/WindowLayer/Windows/SettingsPageWindow(Clone)";

// What the two screens and the sound show.
struct SettingsKeptShown {
  bool musicMuted = false;
  float soundVolume = -1.0f;
  std::string language;
  int vibration = -1;
  std::string window9;  // its state line (music and sound switches)
  std::string window10;  // its labels and sliders
  float optionSound = -1.0f, optionMusic = -1.0f;
  int optionLanguage = -1, optionVibration = -1;
  std::string optionVibrationText;
};

class SettingsKeptTest : public testing::RunnerWalkTest {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
    RunnerWalkTest::TearDown();
  }

  // The clicks that open window 9, then window 10, then (through the pull-down menu) screen 7,
  // from `at`: window 9 is open at `at` + 40, window 10 at `at` + 90, the windows are closed by
  // Read's step 130 so that the pull-down takes the clicks, and screen 7 is open at `at` + 280.
  std::vector<PointerAction> Opening(long long at) {
    return {ClickOn("HubCanvas/Hub/Tabs/Settings", at), ClickOn(std::string(kSettingsPath) + "/FirstButton", at + 60),
            ClickOn("HubCanvas/Hub/PullDown/MenuHandle", at + 160),
            ClickOn("HubCanvas/Hub/PullDown/Content/Entry3", at + 190)};
  }

  void Read(SettingsKeptShown& shown, long long step) {
    if (step == 0) {
      shown.musicMuted = SoundSettings::IsMusicMuted();
      shown.soundVolume = SoundSettings::GetSoundVolume();
      const auto language = Localization::CurrentLanguage();
      shown.language = language ? language->Code : "";
      const auto& settings = GameData::Settings();
      shown.vibration = settings ? settings->GetVibrationLevel() : -1;
    }
    if (step == 40) {
      auto window = engine::Object::FindObjectOfType<SettingsWindow>();
      shown.window9 = window ? window->DumpState() : "(window 9 not open)";
    }
    if (step == 90) {
      auto page = engine::Object::FindObjectOfType<SettingsPageWindow>();
      shown.window10 = page ? page->DumpState() : "(window 10 not open)";
    }
    if (step == 130) WindowManager::Instance().CloseAll();
    if (step == 280) {
      auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
      if (!screen || !screen->soundOption || !screen->musicOption || !screen->languageOption ||
          !screen->controllerOption) {
        return;
      }
      shown.optionSound = screen->soundOption->value;
      shown.optionMusic = screen->musicOption->value;
      shown.optionLanguage = screen->languageOption->selectedIndex;
      shown.optionVibration = screen->controllerOption->selectedIndex;
      shown.optionVibrationText = screen->controllerOption->ShownText();
    }
  }

  int Run(RunnerOptions options) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    const int code = RunGame(options, out);
    std::fclose(out);
    return code;
  }

  std::filesystem::path home_ = std::filesystem::temp_directory_path() /
                                ("riposte-settings-kept-" + std::to_string(::getpid()));
};

TEST_F(SettingsKeptTest, MusicVolumeLanguageAndVibrationAreThereAtTheNextStart) {
  std::filesystem::remove_all(home_);
  const long long at = kSettingsKeptHubFrame;
  RunnerOptions options = WalkOptions();
  options.home_dir = home_.string();

  // The first start: a fresh profile.
  StartWalkClock();
  options.max_frames = at + 480;
  options.pointer_actions = Opening(at);
  options.pointer_actions.insert(options.pointer_actions.begin() + 1,
                                 ClickOn(std::string(kSettingsPath) + "/Body/Music", at + 30));
  options.pointer_actions.push_back(ClickOn(std::string(kPagePath) + "/Body/Store", at + 100));
  SettingsKeptShown fresh;
  std::string userFile;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    if (step == 20) {
      // Before any change: what a fresh profile shows.
      Read(fresh, 0);
    }
    if (step == 90 || step == 130 || step == 280) Read(fresh, step);
    if (step == 281) {
      auto screen = engine::Object::FindObjectOfType<OptionsScreen>();
      if (!screen) return;
      screen->SetSoundVolume(0.4f);
      screen->OnControllerChosen(2);
      screen->SelectLanguage(1);
    }
    if (step == 300) userFile = GameData::GetUserFilePath();
  });
  ASSERT_EQ(Run(options), 0);
  EXPECT_FALSE(fresh.musicMuted);
  EXPECT_FLOAT_EQ(fresh.soundVolume, 1.0f);
  EXPECT_EQ(fresh.language, "en");
  EXPECT_EQ(fresh.vibration, 0);
  // Window 10 before its switch, screen 7 before the changes: the same vibration, off.
  EXPECT_NE(fresh.window10.find("\"Vibration: off\""), std::string::npos) << fresh.window10;
  EXPECT_FLOAT_EQ(fresh.optionSound, 1.0f);
  // The music was switched off in window 9 before screen 7 opened.
  EXPECT_FLOAT_EQ(fresh.optionMusic, 0.0f);
  EXPECT_EQ(fresh.optionVibration, 3) << "window 10's switch turns the vibration on at full";

  // The saved file.
  ASSERT_FALSE(userFile.empty());
  std::ifstream in(userFile, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(saved.c_str())) << userFile;
  const pugi::xml_node settings = document.find_node([](pugi::xml_node n) {
    return std::string(n.name()) == SettingsNames::kElement;
  });
  ASSERT_TRUE(settings) << saved.substr(0, 2000);
  EXPECT_STREQ(settings.attribute(SettingsNames::kLanguage).value(), "de");
  EXPECT_STREQ(settings.attribute(SettingsNames::kVibration).value(), "2");
  const pugi::xml_node sound = settings.child(SettingsNames::kSound);
  EXPECT_STREQ(sound.child(SettingsNames::kMusic).attribute(SettingsNames::kMute).value(), SettingsNames::kMuteOn);
  EXPECT_STREQ(sound.child(SettingsNames::kEffects).attribute(SettingsNames::kMute).value(), SettingsNames::kMuteOff);
  EXPECT_FLOAT_EQ(sound.child(SettingsNames::kEffects).attribute(SettingsNames::kVolume).as_float(), 0.4f);

  // The next start on the same home, as a new process begins.
  engine::FramePhases::Remove(tick_);
  engine::FramePhases::Remove(steps_);
  RunnerWalkTest::TearDown();
  engine::TestResets::RunAll();
  RunnerWalkTest::SetUp();
  StartWalkClock();
  options.max_frames = at + 300;
  options.pointer_actions = Opening(at);
  SettingsKeptShown next;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "walk steps", [&] {
    const long long step = engine::Time::frameCount() - at;
    if (step == -1) Read(next, 0);
    if (step >= 40) Read(next, step);
  });
  ASSERT_EQ(Run(options), 0);
  EXPECT_TRUE(next.musicMuted);
  EXPECT_FLOAT_EQ(next.soundVolume, 0.4f);
  EXPECT_EQ(next.language, "de");
  EXPECT_EQ(next.vibration, 2);
  EXPECT_NE(next.window9.find("music=off"), std::string::npos) << next.window9;
  EXPECT_NE(next.window9.find("sound=on"), std::string::npos) << next.window9;
  EXPECT_NE(next.window10.find("\"Vibration: an\""), std::string::npos) << next.window10;
  EXPECT_NE(next.window10.find("sound=0.4"), std::string::npos) << next.window10;
  EXPECT_FLOAT_EQ(next.optionSound, 0.4f);
  EXPECT_FLOAT_EQ(next.optionMusic, 0.0f);
  EXPECT_EQ(next.optionLanguage, 1);
  EXPECT_EQ(next.optionVibration, 2);
  EXPECT_EQ(next.optionVibrationText, "Mittel");
}

}  // namespace
}  // namespace riposte::app
