/*
 * Checks a device id that is made once per service and kept in a file. Asking for an id looks in
 * the store first, and only when nothing is found makes a new one and tries to save it. The tests
 * then disturb that file: writes are refused, its JSON is cut short, or a folder or a link takes
 * its place. Damaged content is moved to a neighbour ending in ".corrupt" so it is not lost. The
 * store file is shared by the tests, so it is removed before and after each one.
 */
#include "platform/native/keychain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/native/native_string.h"

namespace native {
namespace {

class KeychainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetServicesForTests();
    std::filesystem::remove(KeychainStore::storeFile());
  }
  void TearDown() override {
    std::filesystem::remove(KeychainStore::storeFile());
  }
  // The result is dereferenced without a check, so the entry must give a string here even for a
  // null service.
  static std::string Id(const char* service) { return *TakeString(KeychainDeviceId(service)); }
};

TEST_F(KeychainTest, CreatesOnceThenReads) {
  std::string first = Id("com.riposte.game");
  // The pattern is an upper-case version 4 UUID: the third group starts with 4 and the fourth with
  // 8, 9, A or B.
  EXPECT_TRUE(std::regex_match(
      first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
      << first;
  EXPECT_EQ(Id("com.riposte.game"), first);
  EXPECT_NE(Id("other.service"), first);
  // A null service shares the entry of the empty name.
  EXPECT_EQ(Id(nullptr), Id(""));
}

TEST_F(KeychainTest, LivesOutsideThePersistentDataFolder) {
  Id("com.riposte.game");
  const std::string file = KeychainStore::storeFile();
  EXPECT_TRUE(std::filesystem::exists(file));
  // Not found at position 0 means the store's path does not begin with the data folder's path.
  EXPECT_EQ(file.rfind(engine::EngineSettings::Current().PersistentDataPath(), 0),
            std::string::npos);
}

TEST_F(KeychainTest, RefusedWritesGiveANewIdEveryCall) {
  KeychainStore::SetRefuseWrites(true);
  std::string a = Id("svc");
  std::string b = Id("svc");
  EXPECT_NE(a, b);
  // The caller still got an id, but nothing was stored, which is why the second call could not
  // find the first one.
  EXPECT_FALSE(KeychainStore::Find("svc", "UNIQUE_ID").has_value());
  KeychainStore::SetRefuseWrites(false);
  EXPECT_EQ(Id("svc"), Id("svc"));
}

TEST_F(KeychainTest, AnUnreadableFileIsSetAsideNotOverwritten) {
  const std::string file = KeychainStore::storeFile();
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // The text stops inside a string, as after a write that was cut off, so it can't be parsed.
  const std::string damaged = "{\"com.riposte.game\": {\"UNIQUE_ID\": \"KEEP";
  {
    // The inner block closes the stream, so the bytes are on disk before the store reads them.
    std::ofstream out(file, std::ios::binary);
    out << damaged;
  }
  engine::LogCapture log;
  const std::string id = Id("com.riposte.game");
  EXPECT_FALSE(id.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "set aside"));
  std::ifstream aside(file + ".corrupt", std::ios::binary);
  std::stringstream bytes;
  bytes << aside.rdbuf();
  EXPECT_EQ(bytes.str(), damaged);  // the old bytes are still there for a repair
  EXPECT_EQ(Id("com.riposte.game"), id);  // the new file works
  // TearDown removes just the store file, so the copy set aside has to go here.
  std::filesystem::remove(file + ".corrupt");
}

// A folder where the file should be cannot be read: it is not damage, so nothing is set aside
// or written over it, and ReadError names it. A link is damage: set aside, its target untouched.
TEST_F(KeychainTest, AFileThatCannotBeReadIsLeftAndALinkIsSetAside) {
  const std::filesystem::path file = KeychainStore::storeFile();
  const std::filesystem::path target = file.parent_path() / "keychain-link-target.json";
  const std::string kept = "{\"com.riposte.game\": {\"UNIQUE_ID\": \"KEEP\"}}";
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a link");
    std::filesystem::create_directories(file.parent_path());
    if (folder) {
      std::filesystem::create_directory(file);
    } else {
      std::ofstream(target, std::ios::binary) << kept;
      std::filesystem::create_symlink(target, file);
    }
    engine::LogCapture log;
    // The link's target holds a valid entry for this very service and key. Finding nothing shows
    // that the link is not followed.
    EXPECT_FALSE(KeychainStore::Find("com.riposte.game", "UNIQUE_ID").has_value());
    // With a folder in the way the add must fail. With a link it succeeds, because the link is
    // moved off and a new file takes the name.
    EXPECT_EQ(KeychainStore::Add("svc", "UNIQUE_ID", "x"), !folder);
    if (folder) {
      EXPECT_TRUE(std::filesystem::is_directory(file));
      EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
      EXPECT_EQ(KeychainStore::ReadError(), "could not read " + file.string() + " (Is a directory)");
      EXPECT_TRUE(log.Contains(engine::LogType::Error, "left as it is"));
      // The name must be free again before the next round can create its link there.
      std::filesystem::remove(file);
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(file.string() + ".corrupt"));
      EXPECT_EQ(KeychainStore::ReadError(), "");
      std::ifstream in(target, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
      EXPECT_EQ(KeychainStore::Find("svc", "UNIQUE_ID"), "x");  // a new file in the link's place
      // This removes the link and not what it points to, so the target needs its own removal.
      std::filesystem::remove(file.string() + ".corrupt");
      std::filesystem::remove(target);
    }
  }
}

}  // namespace
}  // namespace native
