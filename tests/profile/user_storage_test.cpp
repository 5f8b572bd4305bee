/*
 * Checks the user storage against real files in the test's data folder. A storage object loads its
 * file on the first access to a value, and its setters save at once, so most tests write through
 * one object and read back through a second one to prove that the value reached the disk. Others
 * plant a file first and watch how the load treats it: a file whose signature does not match is
 * reported but used, while unreadable content is set aside and replaced. The file on disk is
 * enciphered and signed.
 */
#include "profile/user_storage.h"

#include <gtest/gtest.h>

#include "device/device_info.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/profile_names.h"
#include "storage/signed_save.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace profile_n = profile_names;

class UserStorageTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({});
  }
  static std::string Path() { return GameData::GetUserStorageFilePath(); }
  // Enciphers the text but adds no matching signature, so a load of this file goes through the
  // damage report and still takes the values.
  static void WriteStored(std::string_view xml) {
    WriteFile(Path(), UserStorage::EncodeText(xml));
  }
};

TEST_F(UserStorageTest, AFirstLoadAssignsALoginIdAndSavesASignedFile) {
  {
    UserStorage storage;
    const auto id = storage.GetUserId();
    ASSERT_TRUE(id.has_value());
    EXPECT_FALSE(id->empty());
    EXPECT_FALSE(log().Contains(engine::LogType::Error, *id));  // never logged
  }
  // Only GetUserId was called above, so the first load must have written and signed the file by
  // itself.
  EXPECT_TRUE(LocalStorage::VerifyFile(Path()));
  // Enciphered on disk, and the next process reads the same id back.
  EXPECT_EQ(ReadFile(Path()).find(profile_n::kStorageRoot), std::string::npos);
  UserStorage first, again;
  EXPECT_EQ(first.GetUserId(), again.GetUserId());
}

TEST_F(UserStorageTest, ANewLoginIdIsTheDeviceIdElseAFreshLowerCaseGuid) {
  const std::string device = DeviceInfo::GetDeviceId();
  ASSERT_FALSE(device.empty());
  EXPECT_EQ(GameData::NewUserId(), device);
  // An id that the device supplies is taken as it is, without being forced into the GUID form.
  EXPECT_EQ(UserStorage::NewUserIdFor("device-7"), "device-7");
  // A device without an id.
  const std::string first = UserStorage::NewUserIdFor(""), second = UserStorage::NewUserIdFor("");
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    // 32 hex digits and 4 dashes make 36 characters. The size is asserted because fixed positions
    // are indexed below.
    ASSERT_EQ(id.size(), 36u) << id;
    for (size_t i = 0; i < id.size(); ++i) {
      const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      const char c = id[i];
      EXPECT_TRUE(dash ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
    }
    // Position 14 is the first character of the third group, just after the dash at 13, where a
    // GUID carries its version.
    EXPECT_EQ(id[14], '4') << "version 4";
  }
  DeviceInfo::ResetForTests();
}

TEST_F(UserStorageTest, EmptyAttributesReadAsTheirDefaults) {
  // The attributes are present but empty, which is different from missing ones; they must still
  // give 0, role 4 and false instead of failing to parse.
  WriteStored(R"(<UserStorage userId="u1" lastRaidBattle="" clanName="" clanRole="" clanFlag=""/>)");
  UserStorage storage;
  EXPECT_EQ(storage.GetUserId(), "u1");
  EXPECT_EQ(storage.GetLastRaidBattleId(), 0);
  EXPECT_EQ(storage.GetClanRole(), 4);
  EXPECT_FALSE(storage.GetClanFlag());
  EXPECT_EQ(storage.GetClanName(), "");
  storage.SetClanFlag(true);
  storage.SetClanRole(2);
  storage.SetLastRaidBattleId(-7);
  EXPECT_STREQ(storage.Root().attribute(profile_n::kStorageClanFlag).value(), "True");
  // No Save call comes before this, so the second object sees the new values only because each
  // setter wrote the file.
  UserStorage again;
  EXPECT_TRUE(again.GetClanFlag());
  EXPECT_EQ(again.GetClanRole(), 2);
  EXPECT_EQ(again.GetLastRaidBattleId(), -7);
}

TEST_F(UserStorageTest, TheLastLeftBattleIdKeepsAll64BitsAndOldFilesStillRead) {
  struct Case {
    const char* stored;
    std::int64_t read;
  } const cases[] = {
      {"2147483647", 2147483647},        // the largest id an old file could hold
      {"-2147483648", -2147483648LL},
      {"4294967297", 4294967297LL},     // 2^32 + 1: at 32 bits it would read as 1
      {"9223372036854775807", 9223372036854775807LL},
  };
  for (const Case& c : cases) {
    // Each case replaces the file before a new storage object is made, since an object that has
    // already loaded would not show the new text.
    WriteStored(std::string(R"(<UserStorage userId="u" lastRaidBattle=")") + c.stored + R"("/>)");
    UserStorage storage;
    EXPECT_EQ(storage.GetLastRaidBattleId(), c.read) << c.stored;
  }
  UserStorage storage;
  // The write is checked twice: as attribute text in this object, and through a second object that
  // has to parse it back from the file.
  storage.SetLastLeftRaidBattleId(4294967297LL);
  EXPECT_STREQ(storage.Root().attribute(profile_n::kStorageRaidBattle).value(), "4294967297");
  UserStorage again;
  EXPECT_EQ(again.GetLastLeftRaidBattleId(), 4294967297LL);
  EXPECT_NE(again.GetLastLeftRaidBattleId(), 1) << "the high half is not cut off";
}

TEST_F(UserStorageTest, AChangedSignatureIsReportedButTheContentIsUsed) {
  WriteStored(R"(<UserStorage userId="kept"/>)");
  UserStorage storage;
  EXPECT_EQ(storage.GetUserId(), "kept");
  // The load has to leave a damage entry even though the id was read and used.
  EXPECT_FALSE(DamagedFiles::IsEmpty());
}

// Damaged files are set aside, never deleted, and a new document takes over.
TEST_F(UserStorageTest, DamagedContentIsSetAsideAndANewStorageStarts) {
  // The cases fail at different stages: text that is not well-formed XML, a wrong root element, a
  // wrong root behind an instruction that bears the right name, and three raw bytes that were
  // never encoded.
  const std::string cases[] = {UserStorage::EncodeText("<not xml"), UserStorage::EncodeText("<Other/>"),
                               UserStorage::EncodeText("<?UserStorage userId=\"u\"?><Other/>"),
                               std::string("\x01\x02\x03", 3)};
  for (const auto& bytes : cases) {
    // The copy set aside by the previous case is removed, so that the comparison below can only
    // match this case's bytes.
    std::filesystem::remove(Path() + std::string(profile_n::kCorruptSuffix));
    WriteFile(Path(), bytes);
    UserStorage storage;
    // Asking for the id triggers the load, which moves the damaged file away and saves a new
    // document in its place.
    EXPECT_TRUE(storage.GetUserId().has_value());
    EXPECT_EQ(ReadFile(Path() + std::string(profile_n::kCorruptSuffix)), bytes);
    EXPECT_TRUE(LocalStorage::VerifyFile(Path()));
  }
}

// An instruction of the root's name before the root element holds no values: the element is read.
TEST_F(UserStorageTest, TheRootIsTheElementNotAnInstructionOfItsName) {
  WriteStored(R"(<?UserStorage clanName="no"?><UserStorage clanName="Harbour" clanRole="2"/>)");
  UserStorage storage;
  EXPECT_EQ(storage.GetClanName(), "Harbour");
  EXPECT_EQ(storage.GetClanRole(), 2);
  // The stored element has no user id, so one is assigned while the clan values beside it are
  // kept.
  const auto id = storage.GetUserId();
  ASSERT_TRUE(id.has_value());
  EXPECT_FALSE(id->empty());
}

TEST_F(UserStorageTest, SaveBeforeALoadWritesNothing) {
  UserStorage storage;
  // Nothing has been read yet, so there is no document to write. Save reports false and must not
  // create a file.
  EXPECT_FALSE(storage.Save());
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(UserStorageTest, AFailedWriteKeepsTheOldStorage) {
  UserStorage storage;
  storage.SetClanName("old");
  // Failing the step that renames the data stops the save before the new content takes the place
  // of the old file.
  SignedSave::stepHook = [](const std::string&, SaveStep step) {
    return step == SaveStep::RenameData ? StepAction::Fail : StepAction::Continue;
  };
  storage.SetClanName("new");
  // The hook is static, so leaving it set would make later saves fail, including those of other
  // tests.
  SignedSave::stepHook = nullptr;
  // A new object is needed here, because only a fresh load shows what is really on the disk.
  UserStorage again;
  EXPECT_EQ(again.GetClanName(), "old");
  EXPECT_TRUE(LocalStorage::VerifyFile(Path()));
}

TEST_F(UserStorageTest, TypedValuesUseTheirTextFormsAndTheDeveloperSwitchPersists) {
  UserStorage storage;
  EXPECT_FALSE(storage.GetDeveloperSwitch());
  // The type of the argument decides the text form, so the large number is passed as std::int64_t
  // and the text as std::string. Booleans are written with a capital letter, and the two UTF-8
  // bytes of the accented letter must come through unchanged.
  storage.SetValue("flag", true);
  storage.SetValue("off", false);
  storage.SetValue("count", -42);
  storage.SetValue("big", std::int64_t{9000000000});
  storage.SetValue("name", std::string("x\xc3\xa9"));
  storage.SetDeveloperSwitch(true);
  EXPECT_STREQ(storage.Root().attribute("flag").value(), "True");
  EXPECT_STREQ(storage.Root().attribute("off").value(), "False");
  EXPECT_STREQ(storage.Root().attribute("count").value(), "-42");
  EXPECT_STREQ(storage.Root().attribute("big").value(), "9000000000");
  EXPECT_STREQ(storage.Root().attribute("name").value(), "x\xc3\xa9");
  UserStorage again;
  EXPECT_TRUE(again.GetDeveloperSwitch());
  EXPECT_TRUE(LocalStorage::VerifyFile(Path()));
}

}  // namespace
}  // namespace riposte
