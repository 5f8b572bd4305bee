#include "content/saved/data_folder_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/startup/app_root.h"
#include "device/build_config.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace dn = data_folder_names;

class DataFolderCommandTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildConfig::SetDebugMode(true);
    sub = fs::path(DataFolderCommand::GetFolder()) / dn::kSubfolder;
  }
  void TearDown() override {
    fs::remove_all(sub);
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }
  void Plant(const char* name) {
    fs::create_directories(sub);
    std::ofstream(sub / name) << "old";
  }
  fs::path sub;
};

TEST_F(DataFolderCommandTest, WordsAndTheTestFiles) {
  const std::string folder = DataFolderCommand::GetFolder();
  // Unknown and missing words: the usage text, no file touched.
  Plant("user_a.bin");
  EXPECT_EQ(DataFolderCommand::Run(0, {"wipe"}), dn::kUsage);
  EXPECT_EQ(DataFolderCommand::Run(3, {"plant"}), dn::kUsage);
  EXPECT_TRUE(fs::exists(sub / "user_a.bin"));
  EXPECT_FALSE(AppRoot::Terminated());

  // The first marker only: the first file stays as it is, the second goes.
  Plant("user_b.bin");
  EXPECT_EQ(DataFolderCommand::Run(0, {"PLANT", "user", "first"}), dn::kResults[3]);
  EXPECT_TRUE(fs::exists(sub / "user_a.bin"));
  EXPECT_FALSE(fs::exists(sub / "user_b.bin"));
  // Both markers: the second gets the test bytes.
  DataFolderCommand::Run(0, {"plant", "user", "first+second"});
  std::ifstream in(sub / "user_b.bin", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, DataFolderCommand::TestContent());
  EXPECT_EQ(content.size(), 32u);
  EXPECT_EQ(content.front(), 'A');
  // A set word of none of the three sets touches nothing.
  DataFolderCommand::Run(0, {"plant", "other", "second"});
  EXPECT_TRUE(fs::exists(sub / "user_a.bin"));

  // No external folder on this platform: failure, the folder keeps its value.
  EXPECT_EQ(DataFolderCommand::Run(0, {"external"}), dn::kExternalFailed);
  EXPECT_EQ(DataFolderCommand::GetFolder(), folder);

  EXPECT_EQ(DataFolderCommand::Run(0, {"quit"}), dn::kResults[0]);
  EXPECT_TRUE(AppRoot::Terminated());

  BuildConfig::SetDebugMode(false);
  EXPECT_EQ(DataFolderCommand::Run(0, {"plant", "user", ""}), dn::kNotDebug);
  EXPECT_TRUE(fs::exists(sub / "user_a.bin"));
}

}  // namespace
}  // namespace riposte
