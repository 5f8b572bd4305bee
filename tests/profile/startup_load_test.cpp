#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/rules/rule_state.h"
#include "content/saved/settings_store.h"
#include "core/startup/startup_state.h"
#include "platform/engine/device_clock.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "storage/signed_save.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/saved_file_read.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"
#include "tests/support/failing_writes.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

class StartupLoadTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
  }
  // One process: load, optionally change and save, then the restart's reset.
  GameData& Start() {
    GameData::Reset();
    GameData::Instance().LoadAll();
    return GameData::Instance();
  }
  static std::string Coins() {
    return GameData::Instance().CurrentUser().attribute("coins").value();
  }
  static void SaveCoins(const char* coins) {
    GameData::Instance().CurrentUser().attribute("coins").set_value(coins);
    GameData::Profile()->RequestSave(true);
  }
};

TEST_F(StartupLoadTest, AFirstStartCreatesTheProfileAndTheNextStartReloadsIt) {
  GameData& first = Start();
  ASSERT_NE(GameData::Profile(), nullptr);
  EXPECT_TRUE(first.DataLoaded());
  EXPECT_EQ(first.GetLaunchCount(), 1);
  EXPECT_EQ(Coins(), "500");
  EXPECT_TRUE(DamagedFiles::IsEmpty());
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "damaged"));  // a first start is silent
  ASSERT_NE(GameData::Settings(), nullptr);
  SaveCoins("777");
  for (const auto& path : {GameData::GetUserFilePath(), GameData::GetBackupFilePath(),
                           GameData::GetUserStorageFilePath()}) {
    EXPECT_TRUE(LocalStorage::VerifyFile(path)) << path;
  }

  GameData& second = Start();
  EXPECT_EQ(second.GetLaunchCount(), 2);
  EXPECT_EQ(Coins(), "777");
  EXPECT_EQ(second.UserDocument()
                .child(profile_n::kRoot)
                .child(profile_n::kUserList)
                .select_nodes("User")
                .size(),
            1u);
}

TEST_F(StartupLoadTest, TheNewUsersItemsFindTheirProductsAndTheirStats) {
  Start();
  ASSERT_NE(GameData::Profile(), nullptr);
  const auto equipped = GameData::Profile()->GetInventory().GetEquippedItems();
  ASSERT_FALSE(equipped.empty());
  for (const auto& record : equipped) {
    ASSERT_NE(record->Definition(), nullptr) << record->Id();
    EXPECT_EQ(record->Definition()->Id, record->Id());
  }
  const auto blade = ShopCatalog::Instance().FindById("blade");
  ASSERT_NE(blade, nullptr);
  int32_t power = 0;
  EXPECT_TRUE(blade->Stats.Apply("power", power, true, false));
  EXPECT_GT(power, 0) << "the product's fight stats are read with it";
  const auto charm = ShopCatalog::Instance().FindById("leech_charm");
  ASSERT_NE(charm, nullptr);
  EXPECT_EQ(charm->FightDefinitions.size(), 1u) << "and its perk, with the rules it runs";
}

TEST_F(StartupLoadTest, TheUserIsChosenByIndexGroupAndActiveFlag) {
  const char* kDoc = R"(<UserData><UserSettings user="%s" group="1"/><UserList>
      <User index="1" group="1" active="False" id="off"/>
      <User index="1" group="0" id="other group"/>
      <User index="1" group="1" id="chosen"><UserOptions a="1"/></User>
      <User index="1" group="1" id="second match"/>
      <User index="0" group="1" id="zero"/>
    </UserList></UserData>)";
  struct Case {
    const char* current;
    const char* id;
  };
  for (const Case& c : {Case{"1", "chosen"}, Case{"-5", "zero"}, Case{"3", ""}}) {
    std::string doc(kDoc);
    doc.replace(doc.find("%s"), 2, c.current);
    WriteFile(GameData::GetUserFilePath(), doc);
    fs::remove(GameData::GetBackupFilePath());
    Start();
    ASSERT_NE(GameData::Profile(), nullptr) << c.current;
    EXPECT_EQ(GameData::Profile()->GetId(), c.id) << c.current;
    EXPECT_FALSE(GameData::Instance().CurrentUser().child(profile_n::kUserOptions));
  }
  // The unmatched index got a new user from the template, with that index.
  EXPECT_EQ(GameData::Instance().CurrentUser().attribute("index").as_int(), 3);
}

TEST_F(StartupLoadTest, ADamagedUserFileGivesWayToTheBackupAndIsKeptAside) {
  Start();
  SaveCoins("321");
  const std::string damaged_cases[] = {"", "<UserData><Broken", "<UserData/>", "<Other><UserList/></Other>"};
  int number = 0;
  for (const std::string& damaged : damaged_cases) {
    WriteFile(GameData::GetUserFilePath(), damaged);
    Start();
    EXPECT_EQ(Coins(), "321") << damaged;
    // Each set-aside keeps its own number: none replaces an earlier one.
    const std::string aside = GameData::GetUserFilePath() + std::string(profile_n::kCorruptSuffix) +
                              (number == 0 ? "" : "." + std::to_string(number));
    ++number;
    EXPECT_EQ(ReadFile(aside), damaged);
    SaveCoins("321");  // the next save repairs the main file
    EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  }
}

// Two copies and neither parsing: damaged or cut. Without the player's word the start-up stops,
// says where the files are and moves nothing; with it, both are set aside, named, and a new
// profile starts.
TEST_F(StartupLoadTest, WhenNeitherCopyHoldsThePlayerIsToldBeforeANewProfileStarts) {
  Start();
  SaveCoins("321");
  const std::string main = GameData::GetUserFilePath();
  const std::string backup = GameData::GetBackupFilePath();
  const std::string saved = ReadFile(main);
  struct Case {
    const char* what;
    std::string main, backup;
  };
  const Case cases[] = {
      {"both damaged", "garbage", "more garbage"},
      {"both cut", saved.substr(0, saved.size() / 2), saved.substr(0, saved.size() / 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool consent : {false, true}) {
      for (const auto& name : testing::NamesIn(fs::path(main).parent_path().string())) {
        if (name.find(".corrupt") != std::string::npos) fs::remove(fs::path(main).parent_path() / name);
      }
      WriteFile(main, c.main);
      WriteFile(backup, c.backup);
      const auto before = testing::NamesIn(fs::path(main).parent_path().string());
      StartupState::ResetForTests();
      StartupState::SetNewProfileOnDamage(consent);
      GameData::Reset();
      if (!consent) {
        try {
          GameData::Instance().LoadAll();
          ADD_FAILURE() << "the start-up went on";
        } catch (const StartupException& e) {
          EXPECT_NE(std::string(e.what()).find("the saved progress could not be read"), std::string::npos);
          EXPECT_NE(std::string(e.what()).find(fs::path(main).filename().string()), std::string::npos) << e.what();
        }
        EXPECT_TRUE(StartupState::ProgressUnreadable());
        EXPECT_EQ(testing::NamesIn(fs::path(main).parent_path().string()), before);
        EXPECT_EQ(ReadFile(main), c.main);
        EXPECT_EQ(ReadFile(backup), c.backup);
        continue;
      }
      GameData::Instance().LoadAll();
      ASSERT_NE(GameData::Profile(), nullptr);
      EXPECT_EQ(Coins(), "500");
      EXPECT_EQ(ReadFile(main + std::string(profile_n::kCorruptSuffix)), c.main);
      EXPECT_EQ(ReadFile(backup + std::string(profile_n::kCorruptSuffix)), c.backup);
      EXPECT_NE(StartupState::ProgressNotice().find(fs::path(main).filename().string() +
                                                    std::string(profile_n::kCorruptSuffix)),
                std::string::npos)
          << StartupState::ProgressNotice();
    }
  }
  StartupState::ResetForTests();
}

// Copies that parse but fail their signatures (an edit made to both, or the main one cut) are
// used as read, newer first: registered as damaged and logged, never a reason to stop.
TEST_F(StartupLoadTest, CopiesThatParseButFailTheirSignaturesAreUsedAndRegisteredAsDamaged) {
  Start();
  SaveCoins("321");
  const std::string main = GameData::GetUserFilePath();
  const std::string backup = GameData::GetBackupFilePath();
  const std::string saved = ReadFile(main);
  std::string edited = saved;
  edited.replace(edited.find("321"), 3, "99999");
  std::string older = saved;
  older.replace(older.find("321"), 3, "111");
  const struct {
    const char* what;
    std::string main, backup, coins;
  } cases[] = {
      {"both edited, the main copy first", edited, older, "99999"},
      {"the main copy cut, the backup edited", saved.substr(0, saved.size() / 2), older, "111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(main, c.main);
    WriteFile(backup, c.backup);
    StartupState::ResetForTests();
    DamagedFiles::ResetForTests();
    Start();
    EXPECT_FALSE(StartupState::ProgressUnreadable());
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_FALSE(DamagedFiles::IsEmpty());
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "The saved progress is used though its signature does not hold"));
  }
  StartupState::ResetForTests();
}

// The saving process killed, or the write failed, at every step of every file of the save:
// the next start finds the old profile or the new one, never none or a template user.
TEST_F(StartupLoadTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewProfile) {
  const std::string files[] = {GameData::GetUserFilePath(), GameData::GetBackupFilePath(),
                               GameData::GetUserStorageFilePath()};
  const SaveStep steps[] = {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                            SaveStep::RenameSignature, SaveStep::SyncFolder};
  Start();
  SaveCoins("100");
  for (StepAction action : {StepAction::Stop, StepAction::Fail}) {
    for (const auto& file : files) {
      for (SaveStep step : steps) {
        SCOPED_TRACE(file + " " + std::to_string(static_cast<int>(step)) + " " +
                     std::to_string(static_cast<int>(action)));
        Start();
        const std::string before = Coins();
        // A finished save first: the killed one overwrites the temporaries that save kept.
        SaveCoins(before.c_str());
        SignedSave::stepHook = [&](const std::string& path, SaveStep at) {
          return path == file && at == step ? action : StepAction::Continue;
        };
        try {
          SaveCoins(before == "100" ? "200" : "100");
        } catch (const std::exception&) {
        }
        SignedSave::stepHook = nullptr;
        Start();
        const std::string after = Coins();
        EXPECT_TRUE(after == "100" || after == "200") << after;
        EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
        EXPECT_TRUE(DamagedFiles::IsEmpty());
        SaveCoins(after.c_str());
      }
    }
  }
}

// A main file that still parses but does not verify (one digit changed, another device's
// file) gives way to a backup that does, and is set aside; the backup is never overwritten
// with the unverified content.
TEST_F(StartupLoadTest, AVerifiedBackupWinsOverAMainFileWhoseSignatureFails) {
  Start();
  SaveCoins("321");
  const std::string main = GameData::GetUserFilePath();
  const std::string saved = ReadFile(main);
  std::string changed = saved;
  changed.replace(changed.find("321"), 3, "999");
  WriteFile(main, changed);
  Start();
  EXPECT_EQ(Coins(), "321");
  EXPECT_EQ(ReadFile(main + std::string(profile_n::kCorruptSuffix)), changed);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetBackupFilePath()));
}

// A saved file that is there but cannot be read is not damage: the start-up stops with the
// file and the error, and the backup never stands in for a main file it cannot read (the next
// save would replace it). Nothing is renamed or made. (As root, permissions do not refuse a read: a folder in the
// file's place stands for any read error.)
TEST_F(StartupLoadTest, ASavedFileThatCannotBeReadIsNeverTakenForDamage) {
  Start();
  SaveCoins("321");
  GameData::Reset();
  const std::string user = GameData::GetUserFilePath();
  const std::string backup = GameData::GetBackupFilePath();
  const std::string storage = GameData::GetUserStorageFilePath();
  const std::string folder = fs::path(user).parent_path().string();
  struct Case {
    std::vector<std::string> unreadable;
    std::string named;  // the file the stop names; empty when the backup carries on
  };
  const Case cases[] = {
      {{user}, user},
      {{LocalStorage::SignaturePath(user)}, LocalStorage::SignaturePath(user)},
      {{backup}, ""},
      {{user, backup}, user},
      {{user, LocalStorage::SignaturePath(backup)}, user},
      {{storage}, storage},
      {{LocalStorage::SignaturePath(storage)}, LocalStorage::SignaturePath(storage)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unreadable.front() + (c.unreadable.size() > 1 ? " and another" : ""));
    for (const std::string& name : c.unreadable) {
      fs::rename(name, name + ".kept");
      fs::create_directory(name);
    }
    const auto before = testing::NamesIn(folder);
    GameData::Reset();
    try {
      GameData::Instance().LoadAll();
      EXPECT_TRUE(c.named.empty()) << "the start-up went on";
      EXPECT_EQ(Coins(), "321");
    } catch (const SavedFileError& e) {
      EXPECT_FALSE(c.named.empty()) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.named + " (Is a directory)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(testing::NamesIn(folder), before);
    for (const std::string& name : c.unreadable) {
      fs::remove(name);
      fs::rename(name + ".kept", name);
    }
  }
  Start();
  EXPECT_EQ(Coins(), "321");
}

// A link at the user file's name is never read or written through: it is set aside, the
// backup is loaded and what the link pointed at stays as it was.
TEST_F(StartupLoadTest, ALinkAtTheUserFileIsSetAsideAndNeverFollowed) {
  Start();
  SaveCoins("321");
  const std::string main = GameData::GetUserFilePath();
  const std::string outside = (fs::path(main).parent_path().parent_path() / "outside.xml").string();
  fs::copy_file(main, outside);
  const std::string outside_bytes = ReadFile(outside);
  fs::remove(main);
  fs::create_symlink(outside, main);
  Start();
  EXPECT_EQ(Coins(), "321");
  EXPECT_TRUE(fs::is_symlink(main + std::string(profile_n::kCorruptSuffix)));
  SaveCoins("400");
  EXPECT_FALSE(fs::is_symlink(main));
  EXPECT_EQ(ReadFile(outside), outside_bytes);
  EXPECT_TRUE(LocalStorage::VerifyFile(main));
}

// Without a game server the clock is the device's: the energy clock saved is a real time, and
// energy spent in one run comes back in the next as the refill interval says.
TEST_F(StartupLoadTest, EnergySpentInOneRunRefillsInTheNextOnTheDeviceClock) {
  RuleState::SetMaxEnergy(5);
  RuleState::SetEnergyRefillSeconds(600);
  const std::int64_t start = 1'767'225'600;  // 2026-01-01, UTC
  auto pin = [](std::int64_t unix_seconds) {
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          unix_seconds * engine::DeviceClock::kTicksPerSecond);
  };
  pin(start);
  Start();
  auto profile = GameData::Profile();
  ASSERT_NE(profile, nullptr);
  profile->SetEnergy(5);
  ASSERT_TRUE(profile->AddEnergy(-3));
  GameData::OnClockTick();
  profile->RequestSave(true);
  const std::int64_t saved = std::atoll(GameData::Instance().CurrentUser().attribute("energyTime").value());
  EXPECT_EQ(saved, start) << "a real time, not an unset clock";
  // Twenty-one minutes later: two points back, the third under way.
  pin(start + 21 * 60);
  Start();
  GameData::OnClockTick();
  EXPECT_EQ(GameData::Profile()->GetEnergy(), 4);
  pin(start + 60 * 60);
  GameData::OnClockTick();
  EXPECT_EQ(GameData::Profile()->GetEnergy(), 5);
  engine::DeviceClock::UseSystem();
  RuleState::ResetForTests();
}

}  // namespace
}  // namespace riposte
