/*
 * Exercises the GameData singleton: what a reset drops, how a profile reaches its files, and how
 * triggers pass to the installed game services. The save tests share one path: MakeProfile puts a
 * user document in memory and attaches a profile to its User element, SetInt changes the profile,
 * and SaveScheduler::Tick() writes it out. GameData, SaveScheduler and SignedSave keep static
 * state, so the order of steps inside a test matters.
 */
#include "profile/game_data.h"

#include <gtest/gtest.h>

#include "profile/data_folder.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "storage/signed_save.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

class GameDataTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({});
  }
  // The document is loaded first because the profile works on the User node inside it. The
  // returned reference does not keep the profile alive; GameData's own pointer does.
  PlayerProfile& MakeProfile() {
    auto& game = GameData::Instance();
    game.UserDocument().load_string(R"(<UserData><Users><User index="3" id="p1"/></Users></UserData>)");
    auto user = game.UserDocument().child("UserData").child("Users").child("User");
    game.SetCurrentUserElement(user);
    GameData::SetProfile(std::make_shared<PlayerProfile>(user));
    game.GetUserStorage().Load();
    return *GameData::Profile();
  }
};

TEST_F(GameDataTest, ResetDropsTheObjectItsSlotsAndTheirRegistrations) {
  GameData& first = GameData::Instance();
  EXPECT_EQ(&first, &GameData::Instance());
  first.SetLaunchCount(5);
  GameData::SetUserIndex(3);
  PlayerProfile& profile = MakeProfile();
  EXPECT_EQ(profile.GetId(), "p1");
  EXPECT_TRUE(SaveScheduler::IsStarted());
  // Counted while the profile exists, so the later size of before - 1 shows that one registration
  // went with the reset.
  const auto before = SaveScheduler::Objects().size();

  GameData::Reset();
  EXPECT_FALSE(GameData::Exists());
  EXPECT_EQ(GameData::Profile(), nullptr);
  EXPECT_EQ(GameData::Settings(), nullptr);
  EXPECT_FALSE(GameData::HasPrefs());
  EXPECT_FALSE(SaveScheduler::IsStarted());
  EXPECT_EQ(SaveScheduler::Objects().size(), before - 1);
  // Instance() builds a fresh object after the reset: the launch count of 5 is gone and reads -1.
  EXPECT_EQ(GameData::Instance().GetLaunchCount(), -1);
  EXPECT_EQ(GameData::Instance().UserDocument().first_child(), pugi::xml_node());
}

TEST_F(GameDataTest, TheProfileSaveWritesUserFileBackupAndStorageSigned) {
  PlayerProfile& profile = MakeProfile();
  profile.SetInt("coins", 40);
  SaveScheduler::Tick();
  EXPECT_FALSE(profile.IsDirty());
  for (const std::string& path : {GameData::GetUserFilePath(), GameData::GetBackupFilePath(),
                                  GameData::GetUserStorageFilePath()}) {
    EXPECT_TRUE(LocalStorage::VerifyFile(path)) << path;
  }
  EXPECT_EQ(ReadFile(GameData::GetUserFilePath()), ReadFile(GameData::GetBackupFilePath()));
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("coins=\"40\""), std::string::npos);
}

TEST_F(GameDataTest, AFailedUserFileWriteKeepsTheProfileDirtyAndTheOldFile) {
  PlayerProfile& profile = MakeProfile();
  profile.SetInt("coins", 1);
  // Puts coins 1 on disk, so that the failed save below has an older file to leave intact.
  SaveScheduler::Tick();
  // Fails the steps for the user file's path and lets other paths go on. The hook is static and
  // stays in force until it is set back to nullptr; the next Tick then writes coins 2 without a
  // further change, because the failure left the save requested.
  SignedSave::stepHook = [](const std::string& path, SaveStep) {
    return path == GameData::GetUserFilePath() ? StepAction::Fail : StepAction::Continue;
  };
  profile.SetInt("coins", 2);
  SaveScheduler::Tick();
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("coins=\"1\""), std::string::npos);
  SignedSave::stepHook = nullptr;
  SaveScheduler::Tick();
  EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("coins=\"2\""), std::string::npos);
}

TEST_F(GameDataTest, TriggersGoThroughTheGameServices) {
  // Asked before Scripts is installed, so the later true for the same kind can only come from the
  // installed object.
  EXPECT_FALSE(GameData::FireTrigger(49));
  struct Scripts : GameServices {
    bool FireTrigger(int kind) override { return kind == 49; }
    void RunPendingScripts() override { ++runs; }
    int runs = 0;
  };
  auto scripts = std::make_shared<Scripts>();
  InstallTestGameServices(scripts);
  EXPECT_TRUE(GameData::FireTrigger(49));
  GameData::RunPendingScripts();
  EXPECT_EQ(scripts->runs, 1);
}

}  // namespace
}  // namespace riposte
