#include "profile/data_folder.h"

#include <gtest/gtest.h>

#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "profile/storage/local_storage.h"
#include "tests/support/data_files_fixture.h"

namespace riposte {
namespace {

namespace names = profile_names;

class DataFolderTest : public testing::DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    InitPaths();
    DataFolder::ResetForTests();
  }
  void TearDown() override {
    DataFolder::ResetForTests();
    DataFilesTest::TearDown();
  }
  std::string Old(std::string_view name) { return (std::filesystem::path(DataFolder::GetOldLayoutPath()) / name).string(); }
  void WriteSigned(const std::string& path, std::string_view text) {
    WriteFile(path, text);
    WriteFile(LocalStorage::SignaturePath(path), "SIGNED ON ANOTHER DEVICE........");
  }
};

TEST_F(DataFolderTest, WithoutMigrationOnlyTheReadyFlagIsSet) {
  WriteSigned(Old(names::kUserFile), "<UserData/>");
  EXPECT_FALSE(DataFolder::IsReady());
  DataFolder::Reset(false);
  EXPECT_TRUE(DataFolder::IsReady());
  EXPECT_FALSE(std::filesystem::exists(GameData::GetUserFilePath()));
}

TEST_F(DataFolderTest, OldFilesAreCopiedReSignedAndTheOldLayoutCleared) {
  WriteSigned(Old(names::kUserStorageFile), "stored bytes");
  WriteSigned(Old(names::kUserFile), "<UserData/>");
  WriteSigned(Old(names::kBackupFile), "<broken");   // does not parse: not moved
  WriteFile(Old("unsigned.xml"), "<x/>");
  DataFolder::Reset(true);
  EXPECT_EQ(ReadFile(GameData::GetUserStorageFilePath()), "stored bytes");
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserStorageFilePath()));
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_FALSE(std::filesystem::exists(GameData::GetBackupFilePath()));
  EXPECT_FALSE(std::filesystem::exists(Old(names::kUserFile)));
  EXPECT_TRUE(std::filesystem::exists(Old("unsigned.xml")));  // not one of ours
}

TEST_F(DataFolderTest, AFolderHoldingOnlyABackupSignatureCountsAsMigrated) {
  WriteSigned(Old(names::kUserFile), "<UserData/>");
  DataFolder::WritePlaceholderSignature(GameData::GetBackupFilePath());
  EXPECT_EQ(ReadFile(LocalStorage::SignaturePath(GameData::GetBackupFilePath())),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`");
  EXPECT_FALSE(DataFolder::Migrate());
  EXPECT_TRUE(std::filesystem::exists(Old(names::kUserFile)));
}

TEST_F(DataFolderTest, FileTests) {
  const std::string path = (root() / "f.xml").string();
  EXPECT_FALSE(DataFolder::ExistsOrSigned(path));
  DataFolder::WritePlaceholderSignature(path);
  EXPECT_TRUE(DataFolder::HasSignature(path));
  EXPECT_TRUE(DataFolder::ExistsOrSigned(path));
  EXPECT_FALSE(DataFolder::ExistsWithSignature(path));
  WriteFile(path, "<a/>");
  EXPECT_TRUE(DataFolder::ExistsWithSignature(path));
  EXPECT_FALSE(DataFolder::CanMove((root() / "f.txt").string()));
}

}  // namespace
}  // namespace riposte
