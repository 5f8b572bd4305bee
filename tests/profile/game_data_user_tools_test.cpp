// The developer's tools on the saved user files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "data/bundle_index.h"
#include "device/build_config.h"
#include "profile/game_data.h"
#include "storage/local_storage.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

// Debug mode is on by default here, since outside it a read gives an empty text and an import is
// refused. A successful delete or import marks AppRoot as terminated, so that mark is cleared
// around each test.
class UserToolsTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
    BuildConfig::SetDebugMode(true);
    AppRoot::ResetForTests();
  }
  // Debug mode and the termination mark are static and would otherwise carry over into the next
  // test.
  void TearDown() override {
    BuildConfig::SetDebugMode(false);
    AppRoot::ResetForTests();
    ProfileFilesTest::TearDown();
  }
  // An ofstream does not create missing folders, so the parent path is made first. Binary mode
  // keeps the bytes exactly as given, which the text comparisons rely on.
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Puts down the user file with its signature, the backup and the third file, so that a test can
  // tell which of them a tool removed and which it kept.
  static void WriteAllThree() {
    Write(GameData::GetUserFilePath(), "<UserData><Users/></UserData>");
    Write(LocalStorage::SignaturePath(GameData::GetUserFilePath()), "sig");
    Write(GameData::GetBackupFilePath(), "<UserData><Users/></UserData>");
    Write(GameData::GetThirdFilePath(), "<Third/>");
  }
};

// A missing file and a file read outside debug mode both give an empty text, so a caller cannot
// tell the two apart by the result.
TEST_F(UserToolsTest, ReadWithAndWithoutAFile) {
  fs::remove(GameData::GetUserFilePath());
  EXPECT_EQ(GameData::ReadUserDataText(), "");
  Write(GameData::GetUserFilePath(), "<UserData a='1'/>");
  EXPECT_EQ(GameData::ReadUserDataText(), "<UserData a='1'/>");
  BuildConfig::SetDebugMode(false);
  EXPECT_EQ(GameData::ReadUserDataText(), "");
}

TEST_F(UserToolsTest, DeleteRemovesTheFilesAndQuitsAlsoWithNone) {
  WriteAllThree();
  Write(GameData::GetUserStorageFilePath(), "storage");
  // The cached-data store's index and a downloaded file in its folder.
  const std::string cached = FilePaths::GetCachePath() + "downloaded.bin";
  Write(CachedDataStore::FilePath(), "<index/>");
  Write(cached, "bytes");
  EXPECT_TRUE(GameData::DeleteUserData());
  EXPECT_FALSE(fs::exists(CachedDataStore::FilePath()));
  EXPECT_FALSE(fs::exists(cached));
  // The cache folder is emptied but stays in place.
  EXPECT_TRUE(fs::is_directory(FilePaths::GetCachePath()));
  EXPECT_FALSE(fs::exists(GameData::GetUserFilePath()));
  EXPECT_FALSE(fs::exists(LocalStorage::SignaturePath(GameData::GetUserFilePath())));
  EXPECT_FALSE(fs::exists(GameData::GetBackupFilePath()));
  EXPECT_FALSE(fs::exists(GameData::GetUserStorageFilePath()));
  EXPECT_TRUE(AppRoot::Terminated());

  // Without this the second Terminated() check would pass on the quit of the first deletion. The
  // user files are already gone by now, and the deletion still has to succeed.
  AppRoot::ResetForTests();
  Write(cached, "bytes");
  EXPECT_TRUE(GameData::DeleteUserData());
  EXPECT_TRUE(AppRoot::Terminated());
  EXPECT_FALSE(fs::exists(cached));
}

// With true as second argument the text must parse and have the expected root. A cut-off document,
// plain text and a foreign root are each refused before any of the files is touched, and the log
// names the user file's path.
TEST_F(UserToolsTest, ABrokenImportKeepsEveryFileAndRunsOn) {
  for (const char* text : {"<UserData><Users>", "not xml at all", "<OtherRoot/>"}) {
    SCOPED_TRACE(text);
    WriteAllThree();
    const std::string before = Read(GameData::GetUserFilePath());
    EXPECT_FALSE(GameData::ImportUserData(text, true));
    EXPECT_EQ(Read(GameData::GetUserFilePath()), before);
    EXPECT_TRUE(fs::exists(LocalStorage::SignaturePath(GameData::GetUserFilePath())));
    EXPECT_TRUE(fs::exists(GameData::GetBackupFilePath()));
    EXPECT_TRUE(fs::exists(GameData::GetThirdFilePath()));
    EXPECT_FALSE(AppRoot::Terminated());
    EXPECT_TRUE(log().Contains(GameData::GetUserFilePath()));
  }
}

TEST_F(UserToolsTest, ImportReplacesTheFilesAndQuits) {
  WriteAllThree();
  EXPECT_TRUE(GameData::ImportUserData("<UserData><Users><User id='x'/></Users></UserData>", true));
  // The input has id='x' in single quotes and the file holds it in double quotes: the text was
  // parsed and written out again, not copied.
  EXPECT_NE(Read(GameData::GetUserFilePath()).find("id=\"x\""), std::string::npos);
  EXPECT_FALSE(fs::exists(GameData::GetBackupFilePath()));
  EXPECT_FALSE(fs::exists(GameData::GetThirdFilePath()));
  EXPECT_TRUE(AppRoot::Terminated());

  // Raw: as it stands, without a signature.
  AppRoot::ResetForTests();
  WriteAllThree();
  EXPECT_TRUE(GameData::ImportUserData("raw text", false));
  EXPECT_EQ(Read(GameData::GetUserFilePath()), "raw text");
  EXPECT_FALSE(fs::exists(LocalStorage::SignaturePath(GameData::GetUserFilePath())));
  EXPECT_TRUE(AppRoot::Terminated());

  // Outside debug mode nothing changes.
  AppRoot::ResetForTests();
  WriteAllThree();
  BuildConfig::SetDebugMode(false);
  EXPECT_FALSE(GameData::ImportUserData("<UserData/>", true));
  EXPECT_TRUE(fs::exists(GameData::GetBackupFilePath()));
  EXPECT_FALSE(AppRoot::Terminated());
}

}  // namespace
}  // namespace riposte
