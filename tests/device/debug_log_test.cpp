#include "device/debug_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "device/build_config.h"

namespace riposte {
namespace {

using engine::LogType;

TEST(DebugLogTest, WritesOnlyWhileSwitchedOn) {
  engine::LogCapture log;
  DebugLog::Log("a");
  DebugLog::LogWarning("b");
  DebugLog::LogError("c");
  DebugLog::LogException(std::runtime_error("d"));
  EXPECT_EQ(log.size(), 0u);

  DebugLog::SetEnabled(true);
  EXPECT_TRUE(DebugLog::IsEnabled());
  DebugLog::Log("a");
  DebugLog::LogWarning("b");
  DebugLog::LogError("c");
  DebugLog::LogException(std::runtime_error("d"));
  DebugLog::SetEnabled(false);
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[3].type, LogType::Exception);
}

TEST(BuildConfigTest, DebugModeIsOffInThisBuild) {
  EXPECT_FALSE(BuildConfig::IsDebugMode());
}

}  // namespace
}  // namespace riposte
