/*
 * Tests how user files are moved from an old or legacy layout into the data folder, and how texts
 * of the older XML layout are rewritten on the way. The move tests plant files with or without a
 * signature, run DataFolder::Reset or DataFolder::Migrate, then check the contents at the GameData
 * paths, the new signature and what is left of the sources. Planted signatures are not computed
 * from their files, so one that verifies afterwards was made by the move. Platform, services,
 * legacy base path and start time are process-wide, so a test that depends on one sets it first.
 */
#include "profile/data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/startup/loader_screen.h"
#include "foundation/date_time.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "profile/game_services.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "storage/local_storage.h"
#include "tests/support/data_files_fixture.h"
#include "tests/support/failing_writes.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

// Keeps the platform found at the start and puts it back afterwards, since tests switch it to
// reach the Android rules; services a test installed are dropped too. The base fixture is set up
// first and torn down last.
class DataFolderTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    platform_ = engine::EngineSettings::Current().platform;
  }
  void TearDown() override {
    engine::EngineSettings::Current().platform = platform_;
    InstallTestGameServices(nullptr);
    DataFilesTest::TearDown();
  }
  engine::RuntimePlatform platform_{};
  std::string Old(std::string_view name) { return (std::filesystem::path(DataFolder::GetOldLayoutPath()) / name).string(); }
  // Writes the file and a fixed 32-character signature beside it. The move only needs the
  // signature to be there: this one belongs to no content, yet files carrying it are moved.
  void WriteSigned(const std::string& path, std::string_view text) {
    WriteFile(path, text);
    WriteFile(LocalStorage::SignaturePath(path), "SIGNED ON ANOTHER DEVICE........");
  }
};

// The old user file is present and signed, so its absence from the data folder shows that a reset
// without migration did not take it.
TEST_F(DataFolderTest, WithoutMigrationOnlyTheReadyFlagIsSet) {
  WriteSigned(Old(profile_n::kUserFile), "<UserData/>");
  EXPECT_FALSE(DataFolder::IsReady());
  DataFolder::Reset(false);
  EXPECT_TRUE(DataFolder::IsReady());
  EXPECT_FALSE(std::filesystem::exists(GameData::GetUserFilePath()));
}

TEST_F(DataFolderTest, OldFilesAreCopiedReSignedAndTheOldLayoutCleared) {
  // These bytes are not XML and still get moved, while the unparsable backup below does not: the
  // parse check does not apply to the storage file.
  WriteSigned(Old(profile_n::kUserStorageFile), "stored bytes");
  WriteSigned(Old(profile_n::kUserFile), "<UserData/>");
  WriteSigned(Old(profile_n::kBackupFile), "<broken");  // does not parse: not moved
  WriteFile(Old("unsigned.xml"), "<x/>");
  DataFolder::Reset(true);
  EXPECT_EQ(ReadFile(GameData::GetUserStorageFilePath()), "stored bytes");
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserStorageFilePath()));
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_FALSE(std::filesystem::exists(GameData::GetBackupFilePath()));
  EXPECT_FALSE(std::filesystem::exists(Old(profile_n::kUserFile)));
  EXPECT_TRUE(std::filesystem::exists(Old("unsigned.xml")));  // not one of ours
}

// A user file that cannot be copied (the disk fills up half-way) keeps the whole old layout:
// nothing of it is cleared, the copies made are taken back, and the next start moves it all.
TEST_F(DataFolderTest, AMoveThatFailsHalfWayKeepsTheOldLayoutForTheNextStart) {
  // The 8000 bytes exceed the 4000-byte limit set below, while the 11-byte user file and its
  // signature fit. One file can therefore be copied before the other fails.
  const std::string stored(8000, 's');
  WriteSigned(Old(profile_n::kUserFile), "<UserData/>");
  WriteSigned(Old(profile_n::kUserStorageFile), stored);
  {
    // The limit ends with this block, so the second Migrate further down can write the whole file.
    riposte::testing::FileSizeLimit limit(4000);
    EXPECT_FALSE(DataFolder::Migrate());
  }
  EXPECT_EQ(ReadFile(Old(profile_n::kUserFile)), "<UserData/>");
  EXPECT_EQ(ReadFile(Old(profile_n::kUserStorageFile)), stored);
  EXPECT_TRUE(DataFolder::HasSignature(Old(profile_n::kUserStorageFile)));
  // Neither a copy nor a signature may stay behind. A lone backup signature already makes Migrate
  // decline, as a later test shows, so leftovers could block the retry.
  for (const std::string& moved : {GameData::GetUserFilePath(), GameData::GetUserStorageFilePath()}) {
    EXPECT_FALSE(DataFolder::ExistsOrSigned(moved)) << moved;
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "could not all be moved"));

  EXPECT_TRUE(DataFolder::Migrate());
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_EQ(ReadFile(GameData::GetUserStorageFilePath()), stored);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserStorageFilePath()));
  EXPECT_FALSE(std::filesystem::exists(Old(profile_n::kUserStorageFile)));
}

// After a migration every file written before the start goes, except in the data folder.
TEST_F(DataFolderTest, AMigrationClearsWhatWasWrittenBeforeTheStart) {
  namespace fs = std::filesystem;
  const fs::path persistent = DataFolder::GetPersistentPath();
  const fs::path cache = DataFolder::GetCachePath();
  WriteSigned(Old(profile_n::kUserFile), "<UserData/>");
  WriteFile((persistent / "stale.bin").string(), "old");
  WriteFile((persistent / "nested" / "stale.bin").string(), "old");
  WriteFile((cache / "stale.cache").string(), "old");
  WriteFile((fs::path(DataFolder::GetPath()) / "keep.bin").string(), "old but ours");
  // Modification times decide what is cleared, so the files are dated back by hand rather than
  // relying on when the test wrote them.
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::path& p : {persistent / "stale.bin", persistent / "nested" / "stale.bin", cache / "stale.cache",
                            fs::path(DataFolder::GetPath()) / "keep.bin", fs::path(Old("unsigned.xml"))}) {
    // Only unsigned.xml does not exist yet at this point; the other four were written above.
    if (!fs::exists(p)) WriteFile(p.string(), "old");
    fs::last_write_time(p, anHourAgo);
  }
  // The start time is the cutoff: files dated an hour earlier go, and fresh.bin, dated a minute
  // later, stays. The margins keep clock and file time resolution from deciding the result.
  LoaderScreen::SetStartTime(DateTime::UtcNow());
  WriteFile((persistent / "fresh.bin").string(), "written by this start");
  fs::last_write_time(persistent / "fresh.bin", fs::file_time_type::clock::now() + std::chrono::minutes(1));

  DataFolder::Reset(true);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_FALSE(fs::exists(persistent / "stale.bin"));
  EXPECT_FALSE(fs::exists(persistent / "nested" / "stale.bin"));
  EXPECT_FALSE(fs::exists(cache / "stale.cache"));
  // The same kind of file survived the earlier reset, where it had just been written and the test
  // set no start time. Here its age removes it, not its name.
  EXPECT_FALSE(fs::exists(Old("unsigned.xml")));
  EXPECT_TRUE(fs::exists(persistent / "fresh.bin"));
  EXPECT_TRUE(fs::exists(fs::path(DataFolder::GetPath()) / "keep.bin"));
  // The start time is static, so it is put back to the default or it would act as the cutoff in
  // later tests.
  LoaderScreen::SetStartTime(DateTime());
}

TEST_F(DataFolderTest, TheLegacyLayoutIsSearchedWhenTheOldOneHasNothing) {
  namespace fs = std::filesystem;
  // The legacy base is a sibling of the persistent folder. No file is planted in the old layout,
  // so the search has to go on to this one.
  const fs::path base = fs::path(DataFolder::GetPersistentPath()).parent_path() / "legacy";
  DataFolder::SetLegacyBasePath(base.string());
  // Android is where the legacy layout is also cleared.
  engine::EngineSettings::Current().platform = engine::RuntimePlatform::Android;
  const std::string legacy =
      (fs::path(DataFolder::GetLegacyLayoutPath()) / profile_n::kUserFile).string();
  WriteSigned(legacy, "<UserData/>");
  EXPECT_TRUE(DataFolder::Migrate());
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_FALSE(fs::exists(legacy)) << "the legacy copy is removed with its signature";
  EXPECT_FALSE(fs::exists(LocalStorage::SignaturePath(legacy)));
}

// Counts the calls, so a test can tell one clearing of the notifications from none or several.
class NotificationServices : public GameServices {
 public:
  void ClearNotifications() override { ++cleared; }
  int cleared = 0;
};

// Which layouts a reset searches: the old one only when migration is asked for, the legacy one
// then or on Android at every start; the legacy layout is cleared on Android only.
TEST_F(DataFolderTest, TheMigrateFlagAndThePlatformChooseTheLayoutsSearched) {
  namespace fs = std::filesystem;
  // inOld and inLegacy say where a signed user file is planted. The planted text names its layout
  // in a from attribute, which is compared with moved to tell which copy arrived.
  struct Case {
    const char* what;
    bool migrate;
    bool android;
    bool inOld, inLegacy;
    const char* moved;  // "old", "legacy" or "" (nothing)
    bool legacyCleared;
  };
  const Case cases[] = {
      {"a normal start elsewhere: nothing", false, false, true, true, "", false},
      {"a normal start on Android: the legacy layout", false, true, true, true, "legacy", true},
      {"migrate: the old layout first", true, false, true, true, "old", false},
      {"migrate, nothing old: the legacy layout", true, false, false, true, "legacy", false},
      {"migrate on Android, nothing old: legacy, cleared", true, true, false, true, "legacy", true},
      {"migrate with nothing anywhere", true, true, false, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row must start from nothing: the ready state is reset and the folders are removed,
    // otherwise a user file moved by the previous row would still be at the destination.
    DataFolder::ResetForTests();
    std::error_code ec;
    fs::remove_all(DataFolder::GetPath(), ec);
    fs::remove_all(DataFolder::GetOldLayoutPath(), ec);
    const fs::path base = fs::path(DataFolder::GetPersistentPath()).parent_path() / "legacy";
    fs::remove_all(base, ec);
    DataFolder::SetLegacyBasePath(base.string());
    engine::EngineSettings::Current().platform =
        c.android ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
    // A new object per row starts the count at zero, and the pointer kept here lets the row read
    // it after the reset.
    auto services = std::make_shared<NotificationServices>();
    InstallTestGameServices(services);
    const std::string legacy =
        (fs::path(DataFolder::GetLegacyLayoutPath()) / profile_n::kUserFile).string();
    if (c.inOld) WriteSigned(Old(profile_n::kUserFile), "<UserData from=\"old\"/>");
    if (c.inLegacy) WriteSigned(legacy, "<UserData from=\"legacy\"/>");

    DataFolder::Reset(c.migrate);
    EXPECT_TRUE(DataFolder::IsReady());
    const std::string moved = c.moved;
    if (moved.empty()) {
      EXPECT_FALSE(fs::exists(GameData::GetUserFilePath()));
      EXPECT_EQ(services->cleared, 0);
    } else {
      EXPECT_NE(ReadFile(GameData::GetUserFilePath()).find("from=\"" + moved + "\""), std::string::npos);
      EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath())) << "signed anew";
      EXPECT_EQ(services->cleared, 1) << "the notifications are cleared once";
    }
    // In the third row the old copy is moved on a platform other than Android, so the legacy file
    // has to remain. In the second row, on Android, it has to be gone.
    if (c.inLegacy) EXPECT_EQ(fs::exists(legacy), !c.legacyCleared);
    // A migration clears the old layout's user files, whichever layout they came from.
    if (c.inOld) EXPECT_EQ(fs::exists(Old(profile_n::kUserFile)), moved.empty());
  }
}

// Migrate takes even a signature without its file as a sign that the data folder is in use, and
// leaves the old layout untouched.
TEST_F(DataFolderTest, AFolderHoldingOnlyABackupSignatureCountsAsMigrated) {
  WriteSigned(Old(profile_n::kUserFile), "<UserData/>");
  DataFolder::WritePlaceholderSignature(GameData::GetBackupFilePath());
  // The placeholder is the 32 characters with codes 65 to 96, as long as the signature WriteSigned
  // plants.
  EXPECT_EQ(ReadFile(LocalStorage::SignaturePath(GameData::GetBackupFilePath())),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`");
  EXPECT_FALSE(DataFolder::Migrate());
  EXPECT_TRUE(std::filesystem::exists(Old(profile_n::kUserFile)));
}

constexpr std::string_view kOldLayout =
    "<?xml version=\"1.0\"?>\n<UserData version=\"1\">\n  <Users>\n    <User index=\"0\" id=\"a\" />\n"
    "  </Users>\n</UserData>\n";
// Against kOldLayout, Users becomes UserList in both tags, converted is put before version, and a
// LaunchCounter of 0 goes directly before the list. Line breaks and indentation stay, so the
// comparison can be byte for byte.
constexpr std::string_view kConverted =
    "<?xml version=\"1.0\"?>\n<UserData converted=\"True\" version=\"1\">\n  <LaunchCounter value=\"0\" />"
    "<UserList>\n    <User index=\"0\" id=\"a\" />\n  </UserList>\n</UserData>\n";

// The text is edited in place and the result tells whether it changed; on false it must equal the
// input exactly.
TEST(ConvertXmlTextTest, RewritesOnlyTextsOfTheOlderLayout) {
  struct Case {
    const char* what;
    std::string in;
    bool converted;
    std::string out;  // the text afterwards
  };
  const std::string current = "<UserData version=\"1\"><LaunchCounter value=\"3\" /><UserList /></UserData>";
  // The spellings userlist and LAUNCHCOUNTER still stop the rewrite, so the newer elements are
  // recognised in either case. The new attribute is anchored on version, so a text without it is
  // left alone. With the unclosed User, the rewrite would not parse and the input is kept.
  const Case cases[] = {
      {"older layout", std::string(kOldLayout), true, std::string(kConverted)},
      {"an empty old list", "<UserData version=\"1\"><Users/></UserData>", true,
       "<UserData converted=\"True\" version=\"1\"><LaunchCounter value=\"0\" /><UserList/></UserData>"},
      {"current layout stays as stored", current, false, current},
      {"old list beside a current one", "<UserData version=\"1\"><Users/><userlist/></UserData>", false,
       "<UserData version=\"1\"><Users/><userlist/></UserData>"},
      {"old list beside a launch counter", "<UserData version=\"1\"><LAUNCHCOUNTER/><Users/></UserData>", false,
       "<UserData version=\"1\"><LAUNCHCOUNTER/><Users/></UserData>"},
      {"no version to anchor on", "<UserData><Users/></UserData>", false, "<UserData><Users/></UserData>"},
      {"result does not parse", "<UserData version=\"1\"><Users><User></UserData>", false,
       "<UserData version=\"1\"><Users><User></UserData>"},
      {"empty", "", false, ""},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(DataFolder::ConvertXmlText(text), c.converted) << c.what;
    EXPECT_EQ(text, c.out) << c.what;
  }
}

// The user file is rewritten in the old folder and then moved, so the destination holds the
// converted text. The backup already has a UserList and arrives unchanged.
TEST_F(DataFolderTest, AnOldLayoutFileIsConvertedBeforeItIsMoved) {
  WriteSigned(Old(profile_n::kUserFile), kOldLayout);
  WriteSigned(Old(profile_n::kBackupFile), "<UserData version=\"1\"><UserList/></UserData>");
  DataFolder::Reset(true);
  EXPECT_EQ(ReadFile(GameData::GetUserFilePath()), kConverted);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath())) << "signed anew after the conversion";
  EXPECT_EQ(ReadFile(GameData::GetBackupFilePath()), "<UserData version=\"1\"><UserList/></UserData>");
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetBackupFilePath()));
}

// Runs the same file through three states: without a signature it is refused, with one it is
// converted, and once converted it is refused again because it now holds the newer elements.
TEST_F(DataFolderTest, ConversionNeedsTheFileAndItsSignature) {
  engine::LogCapture log;
  WriteFile(Old(profile_n::kUserFile), kOldLayout);
  EXPECT_FALSE(DataFolder::ConvertFile(DataFolder::GetOldLayoutPath(), profile_n::kUserFile));
  EXPECT_EQ(ReadFile(Old(profile_n::kUserFile)), kOldLayout);
  WriteFile(LocalStorage::SignaturePath(Old(profile_n::kUserFile)),
            "SIGNED ON ANOTHER DEVICE........");
  ASSERT_TRUE(DataFolder::ConvertFile(DataFolder::GetOldLayoutPath(), profile_n::kUserFile));
  EXPECT_EQ(ReadFile(Old(profile_n::kUserFile)), kConverted);
  // The previous signature was for the old text, so the conversion replaces it with the
  // placeholder; a later move signs the file properly.
  EXPECT_EQ(ReadFile(LocalStorage::SignaturePath(Old(profile_n::kUserFile))),
            DataFolder::PlaceholderSignature());
  EXPECT_FALSE(DataFolder::ConvertFile(DataFolder::GetOldLayoutPath(), profile_n::kUserFile))
      << "done once";
}

// Walks one path through its states. A signature alone satisfies HasSignature and ExistsOrSigned,
// but ExistsWithSignature needs the file as well.
TEST_F(DataFolderTest, FileTests) {
  const std::string path = (root() / "f.xml").string();
  EXPECT_FALSE(DataFolder::ExistsOrSigned(path));
  DataFolder::WritePlaceholderSignature(path);
  EXPECT_TRUE(DataFolder::HasSignature(path));
  EXPECT_TRUE(DataFolder::ExistsOrSigned(path));
  EXPECT_FALSE(DataFolder::ExistsWithSignature(path));
  WriteFile(path, "<a/>");
  EXPECT_TRUE(DataFolder::ExistsWithSignature(path));
  // No f.txt was ever written, so there is nothing to move.
  EXPECT_FALSE(DataFolder::CanMove((root() / "f.txt").string()));
}

}  // namespace
}  // namespace riposte
