// A backup a newer game made is never offered for a restore: started online against the
// in-process game server, which holds a backup of version 99.0, the start-up's backup check
// downloads it and asks the player to update instead, in English and in German; keeping the
// current game there restores nothing. The alert is the platform's own, drawn over the game: its
// picture is checked, and the player's click on the keep button where the picture shows it is the
// answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner_options.h"
#include "device/native_dialog.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"
#include "platform/native/native_alert.h"
#include "profile/backup_archive.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/progress_sync.h"
#include "tests/app/runner_walk_fixture.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"

namespace riposte::app {
namespace {

struct Language {
  const char* code;
  const char* name;
  const char* title;
};

class BackupUpdateRunnerTest : public testing::RunnerWalkTest, public ::testing::WithParamInterface<Language> {};

TEST_P(BackupUpdateRunnerTest, ABackupOfANewerGameAsksForTheUpdateFromTheStartUp) {
  const std::string language = GetParam().code;
  const std::string archive = (tempDir() / "newer.backup").string();
  {
    const auto bytes = BackupArchive::Write({{"user_data.xml", "<UserData><UserSettings user=\"9\"/></UserData>"}});
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  }
  const std::string script = (tempDir() / "backup.txt").string();
  std::ofstream(script) << "backup " << archive << " version 99.0 level 12 time 1772000000\n";
  native::NativeAlerts::ResetForTests();
  const auto choose = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "walk language", [&] {
    if (!Localization::IsInitialised()) return;
    const auto current = Localization::CurrentLanguage();
    if (!current || current->Code != language) Localization::ChangeLanguage(Localization::FindLanguage(language), false);
  });
  native::AlertRecord asked;
  std::string expectedTitle, expectedKeep;
  bool clicked = false, kept = false;
  long long drawnSince = -1;
  std::string progressFile;
  steps_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 1, "backup update", [&] {
    if (kept) return;
    if (clicked) {
      engine::InputDriver::SetMouseButton(0, false);
      // Answered: the alert's host and its overlay are gone.
      kept = !engine::Object::FindObjectOfType<NativePopup>() && !native::NativeAlerts::overlay();
      return;
    }
    const native::AlertRecord alert = native::NativeAlerts::current();
    if (alert.title.empty() || !native::NativeAlerts::overlay()) return;
    if (drawnSince < 0) drawnSince = engine::Time::frameCount();
    if (engine::Time::frameCount() < drawnSince + 2) return;
    asked = alert;
    expectedTitle = Localization::Get(ProgressSync::kUpdateTitle);
    expectedKeep = Localization::Get(ProgressSync::kUpdateKeep);
    engine::Canvas::ForceUpdateCanvases();
    riposte::testing::ExpectFrameLooksLikeGolden("tests/app/golden/backup_update_" + language + ".png");
    // The player keeps the game he has, pressing the button where the picture shows its caption.
    for (const auto& t : engine::ScreenCapture::lastTexts()) {
      if (t.text != expectedKeep || t.pixels == 0) continue;
      engine::InputDriver::SetMousePosition(0.5f * static_cast<float>(t.x0 + t.x1),
                                            0.5f * static_cast<float>(t.y0 + t.y1));
      engine::InputDriver::SetMouseButton(0, true);
      clicked = true;
    }
    ASSERT_TRUE(clicked) << "the picture shows no \"" << expectedKeep << "\"";
    progressFile = ProgressSync::get_FilePath();
  });
  RunnerOptions options;
  options.online = true;
  options.nickname = "Keeper_1";
  options.server_script = script;
  options.max_frames = 1500;
  RunOnWalkClock(std::move(options));
  engine::FramePhases::Remove(choose);

  ASSERT_TRUE(clicked) << "no alert came";
  ASSERT_TRUE(kept) << "the click did not answer the alert";
  EXPECT_EQ(asked.title, GetParam().title);
  EXPECT_EQ(asked.title, expectedTitle);
  EXPECT_NE(asked.message.find("12"), std::string::npos) << asked.message;
  ASSERT_EQ(asked.buttons.size(), 2u);
  EXPECT_EQ(asked.buttons[1], expectedKeep);
  // Only the update was asked: no restore offer came before or after it.
  for (const native::AlertRecord& alert : native::NativeAlerts::shown()) {
    EXPECT_EQ(alert.title, expectedTitle) << alert.message;
  }
  EXPECT_FALSE(std::filesystem::exists(progressFile)) << "the newer game's progress is not kept";
}

INSTANTIATE_TEST_SUITE_P(Languages, BackupUpdateRunnerTest,
                         ::testing::Values(Language{"en", "English", "Update needed"},
                                           Language{"de", "German", "Update nötig"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace riposte::app
