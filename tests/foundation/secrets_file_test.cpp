/*
 * Loads small key files written to a temporary folder and checks what is accepted, what is refused
 * and how the refusal reads. Loaded values are held statically, for the whole process, so the
 * fixture loads the shipped file again after each test. The last test covers the holder class for
 * a single secret on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/held_secret.h"
#include "foundation/secrets_file.h"

namespace riposte {
namespace {

// One text mixes the accepted forms: a comment, a blank line, spaces around the equals sign or
// none, and a CRLF ending. It has 17 lines, so a line appended by a test is number 18, and adding
// a line here means changing the expected messages.
constexpr const char* kGood =
    "# a comment\n"
    "save_key_constant = save-part\n"
    "data_key = 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\n"
    "data_iv = 000102030405060708090a0b0c0d0e0f\n"
    "\n"
    "archive_key=1f1e1d1c1b1a191817161514131211100f0e0d0c0b0a09080706050403020100\r\n"
    "archive_iv=0f0e0d0c0b0a09080706050403020100\n"
    "content_record_key = 202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f\n"
    "content_record_iv = 404142434445464748494a4b4c4d4e4f\n"
    "request_secret = the-request-secret\n"
    "storage_key = the-storage-key\n"
    "key_salt = the-salt-text\n"
    "bundle_salt_first = first-half\n"
    "bundle_salt_second = second-half\n"
    "bundle_manifest_key = 505152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e6f\n"
    "bundle_manifest_iv = 707172737475767778797a7b7c7d7e7f\n"
    "analytics_salt = the-analytics-salt\n";

class SecretsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not write into each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("secrets_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    shipped_ = SecretsFile::PathIn(RIPOSTE_TEST_ASSETS);
  }
  void TearDown() override {
    // The shipped keys again for the tests that follow.
    std::string error;
    ASSERT_TRUE(SecretsFile::Load(shipped_, error)) << error;
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& text) {
    const std::string path = (dir_ / "secrets.txt").string();
    // Binary mode keeps the line endings as given. The temporary stream closes at the end of the
    // statement, so the text is on disk before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
  std::string shipped_;
};

TEST_F(SecretsFileTest, ReadsEveryNameOfAGoodFile) {
  std::string error;
  ASSERT_TRUE(SecretsFile::Load(Write(kGood), error)) << error;
  EXPECT_EQ(SecretsFile::Text("save_key_constant"), "save-part");
  EXPECT_EQ(SecretsFile::Text("request_secret"), "the-request-secret");
  EXPECT_EQ(SecretsFile::Text("key_salt"), "the-salt-text");
  // Two hex digits make one byte: 32 digits become the 16 bytes 0 to 15.
  EXPECT_EQ(SecretsFile::Bytes("data_iv"),
            (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(SecretsFile::Bytes("archive_key").size(), 32u);
  EXPECT_EQ(SecretsFile::Bytes("archive_key").front(), 0x1f);
}

// A faulty file changes nothing and says what is wrong in one line naming the file, never
// showing a value.
TEST_F(SecretsFileTest, RefusesFaultyFilesWithOneLine) {
  const std::string good = kGood;
  // Changes the first match in a fresh copy, so the cases stay independent. The searched text must
  // occur in the good file; otherwise find gives npos and the replace throws.
  const auto replace = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string reason;
  };
  // Each case breaks one rule in an otherwise good file. The two faulty data_iv values, one with
  // 30 digits (15 bytes) and one ending in a non-hex letter, share a message. The oversized case
  // adds its bulk as a comment, which leaves the length as the sole reason for refusal.
  const Case cases[] = {
      {replace("key_salt = the-salt-text\n", ""), "has no \"key_salt\""},
      {good + "key_salt = the-salt-text\n", "line 18: \"key_salt\" given twice"},
      {good + "other = the-salt-text\n", "unknown name \"other\""},
      {good + "just-a-value\n", "line 18: no \"name = value\""},
      {replace("storage_key = the-storage-key", "storage_key ="), "\"storage_key\" has no value"},
      {replace("data_iv = 000102030405060708090a0b0c0d0e0f", "data_iv = 000102030405060708090a0b0c0d0e"),
       "\"data_iv\" is not 16 bytes"},
      {replace("data_iv = 000102030405060708090a0b0c0d0e0f", "data_iv = 000102030405060708090a0b0c0d0e0g"),
       "\"data_iv\" is not 16 bytes"},
      {good + "#" + std::string(SecretsFile::kMaxBytes, 'x') + "\n", "is longer than 8192 bytes"},
  };
  // Taken before the loop and compared after each refusal: a load that fails partway must not
  // replace values already held.
  const std::string before = SecretsFile::Text("save_key_constant");
  for (const Case& c : cases) {
    std::string error;
    const std::string path = Write(c.text);
    EXPECT_FALSE(SecretsFile::Load(path, error)) << c.reason;
    EXPECT_NE(error.find("the secrets file " + path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Some of these values stand on the faulty line itself, as with the repeated key_salt, where
    // quoting that line in the message would reveal them.
    for (const char* value : {"save-part", "the-request-secret", "the-storage-key", "the-salt-text"}) {
      EXPECT_EQ(error.find(value), std::string::npos) << error;
    }
    EXPECT_EQ(SecretsFile::Text("save_key_constant"), before) << c.reason;
  }
  std::string error;
  const std::string missing = (dir_ / "none.txt").string();
  EXPECT_FALSE(SecretsFile::Load(missing, error));
  // A file that cannot be opened is reported with the system's own reason, unlike the format
  // faults above.
  EXPECT_EQ(error, "the secrets file " + missing + " could not be read: No such file or directory");
  EXPECT_FALSE(SecretsFile::Load(dir_.string(), error)) << "a folder is no secrets file";
}

TEST(HeldSecretTest, RevealsWhatWasSet) {
  HeldSecret secret("q-part");
  EXPECT_EQ(secret.Reveal(), "q-part");
  secret = "";
  EXPECT_TRUE(secret.empty());
  EXPECT_EQ(secret.Reveal(), "");
  // The explicit length keeps the zero byte and the letter after it; read as a C string the
  // literal would end after "x".
  const HeldSecret copy(std::string_view("x\0y", 3));
  EXPECT_EQ(copy.Reveal(), std::string("x\0y", 3));
}

}  // namespace
}  // namespace riposte
