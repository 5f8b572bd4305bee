/*
 * Checks where log entries end up in the two states of ChannelLog. While inactive it writes to the
 * engine log alone and drops some kinds of entry; once activated with a folder it appends to one
 * file per channel and to a combined file, channel 0, which the tests read back.
 */
#include "core/system/channel_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "device/build_config.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// Binary mode keeps line ends as written. A file that does not exist reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChannelLogTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The build configuration is shared by all tests in the process, so debug mode must not
    // outlast this one.
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }
};

TEST_F(ChannelLogTest, OnADeviceOnlyTheLogFacadeHearsAndDebugEntriesAreDropped) {
  ASSERT_TRUE(ChannelLog::IsInactive());
  ChannelLog::Info("round started", {2});
  ChannelLog::Warning("w", {2});
  ChannelLog::Error("e", {2});
  ChannelLog::InfoDebug("d", {2});
  ChannelLog::ChannelOnly("c", {2});
  ChannelLog::Write("ctx ", "written", 2, {6});
  const auto entries = log().entries();
  // Six calls leave two entries, one plain and one error; the warning is not among them.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, engine::LogType::Log);
  EXPECT_NE(entries[0].message.find("round started"), std::string::npos);
  EXPECT_EQ(entries[0].message.find("ctx"), std::string::npos);
  EXPECT_EQ(entries[1].type, engine::LogType::Error);
}

TEST_F(ChannelLogTest, WhileActiveEntriesGoToTheirChannelsAndTheCombinedOne) {
  ChannelLog::SetActiveForTests(true, tempDir().string());
  ChannelLog::Write("fight: ", "report line\n", 0, {2, 4});
  ChannelLog::Write("", "combined only", 1, {0});
  // Channel 99 does not exist: that is reported as an error naming the number, and the text still
  // reaches the combined file.
  ChannelLog::Write("", "nowhere", 0, {99});
  ChannelLog& channels = ChannelLog::Instance();
  const std::string fight = Read(channels.ChannelPath(2));
  const std::string report = Read(channels.ChannelPath(4));
  const std::string all = Read(channels.ChannelPath(0));
  EXPECT_NE(fight.find("[info] fight: "), std::string::npos) << fight;
  EXPECT_NE(fight.find("report line\n"), std::string::npos);
  EXPECT_EQ(fight.find("report line\n\n"), std::string::npos);  // no second line end
  EXPECT_NE(report.find("report line"), std::string::npos);
  EXPECT_NE(channels.ChannelPath(4).find(".report.txt"), std::string::npos);
  // Naming channel 0 directly must not write the line twice, once as a channel and once as the
  // combined file.
  size_t once = all.find("combined only");
  ASSERT_NE(once, std::string::npos);
  EXPECT_EQ(all.find("combined only", once + 1), std::string::npos);
  EXPECT_NE(all.find("[warning] "), std::string::npos);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "99"));
  EXPECT_NE(all.find("nowhere"), std::string::npos);  // the other channels still get it
  EXPECT_TRUE(channels.GetFightReport());
}

}  // namespace
}  // namespace riposte
