/*
 * Runs PlayerPrefs against a real file in a temporary folder made for each test. The usual path is
 * to set values, save, drop the memory and read the file again, so that what is checked has been
 * through the disk. Other tests write a broken file by hand and check what is rescued, logged and
 * kept aside. The store is reached through static calls and shared by all tests, so SetUp has to
 * point it at a new file each time.
 */
#include "platform/engine/player_prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/engine/debug.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string, and dir can
    // be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The "sub" folder doesn't exist yet; saving has to create it.
    file = (dir / "sub" / "prefs.json").string();
    PlayerPrefs::SetStorageFile(file);
  }
  void TearDown() override {
    fs::remove_all(dir);
  }

  // Forget the memory and read the file again.
  void Reload() {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetStorageFile(file);
  }

  fs::path dir;
  std::string file;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
  // Values that a careless text form would lose: negative zero, the smallest subnormal, the
  // largest float, a fraction without end, and infinity, which JSON has no number for.
  const float floats[] = {0.1f,          -0.0f,       1e-45f,
                          3.4028235e38f, 1.0f / 3.0f, std::numeric_limits<float>::infinity()};
  // Written as a subtraction because 2147483648 doesn't fit an int, and the minus sign would be
  // applied only afterwards.
  PlayerPrefs::SetInt("int", -2147483647 - 1);
  PlayerPrefs::SetString("text", "line\n\"quoted\" \xC3\xA9t\xC3\xA9");
  PlayerPrefs::SetString("empty", "");
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::Save();
  Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("int"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "line\n\"quoted\" \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // The default "x" shows that the empty string was stored and isn't taken for a missing key.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
  for (int i = 0; i < 6; ++i) {
    // Compares bits, since -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i))),
              std::bit_cast<uint32_t>(floats[i]))
        << i;
  }
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PlayerPrefsTest, OtherTypeOrMissingKeyGivesTheDefault) {
  PlayerPrefs::SetInt("k", 5);
  // A value of another type is not converted: the int 5 doesn't come back as 5.0.
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  PlayerPrefs::SetString("k", "now text");  // a set replaces the type
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
  PlayerPrefs::DeleteKey("k");
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, SaveIsAtomicAndOnlyWhatWasSaved) {
  PlayerPrefs::SetInt("saved", 1);
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("unsaved", 2);
  Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("saved"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  PlayerPrefs::DeleteAll();
  // The deletion must reach the file before Reload, or the old key would come back from it.
  PlayerPrefs::Flush();
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
  // Only the file itself is left in its folder: no temporary.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(fs::path(file).parent_path())) {
    EXPECT_EQ(e.path().filename(), "prefs.json");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndWriteFailureIsLogged) {
  fs::create_directories(fs::path(file).parent_path());
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // first Get, which is what reads it.
  std::ofstream(file) << "{not json";
  engine::LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(fs::exists(file + ".corrupt"));

  // A folder where the file should be: the write fails, is logged, and nothing is lost.
  fs::create_directories(dir / "blocked" / "prefs.json");
  PlayerPrefs::SetStorageFile((dir / "blocked" / "prefs.json").string());
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not write"));
  // A failed write leaves the values in memory as they were.
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, InvalidUtf8ReadsTheSameBeforeAndAfterARestart) {
  // The literal is split before the b, which would otherwise be read as another digit of the hex
  // escape.
  const std::string replaced = "a\xEF\xBF\xBD" "b\xEF\xBF\xBD";  // each bad sequence: U+FFFD
  // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that the text ends without.
  // Both are replaced when set, so the value is the same before and after the save.
  PlayerPrefs::SetString("bad", "a\xFF" "b\xC3");
  PlayerPrefs::SetString("good", "caf\xC3\xA9");
  EXPECT_EQ(PlayerPrefs::GetString("bad"), replaced);
  PlayerPrefs::Save();
  Reload();
  EXPECT_EQ(PlayerPrefs::GetString("bad"), replaced);
  EXPECT_EQ(PlayerPrefs::GetString("good"), "caf\xC3\xA9");
}

TEST_F(PlayerPrefsTest, ADamagedFileKeepsItsReadableEntries) {
  fs::create_directories(fs::path(file).parent_path());
  // Three kinds of damage: a stray byte inside a string, an entry without its value, and no
  // closing brace. Only the entry without a value is lost; reading picks up again at the next one.
  const std::string damaged =
      "{\n"
      "  \"keep\": {\"int\": 5},\n"
      "  \"bad byte\": {\"string\": \"x\xFFy\"},\n"
      "  \"cut off\": {\"int\": \n"
      "  \"last\": {\"float\": 0.5}\n";
  // Binary mode keeps the bytes unchanged for the comparison with the copy set aside.
  std::ofstream(file, std::ios::binary) << damaged;
  engine::LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("keep"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("bad byte"), "x\xEF\xBF\xBDy");
  EXPECT_FALSE(PlayerPrefs::HasKey("cut off"));
  EXPECT_EQ(PlayerPrefs::GetFloat("last"), 0.5f);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "damaged"));
  std::ifstream aside(file + ".corrupt", std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, damaged);  // the old bytes are kept for a repair

  PlayerPrefs::Save();  // what was read is written back whole
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("keep"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("bad byte"), "x\xEF\xBF\xBDy");
  EXPECT_EQ(PlayerPrefs::GetFloat("last"), 0.5f);
  // Still the one error from the first read: the rewritten file loads without complaint.
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
