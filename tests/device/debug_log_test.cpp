#include "device/debug_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "device/device_fixture.h"
#include "device/file_utils.h"
#include "platform/engine/device_clock.h"
#include "platform/native/smtp.h"

namespace riposte {
namespace {

using engine::LogType;
namespace fs = std::filesystem;

class DebugLogTest : public testing::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    native::SmtpServer::ResetForTests();
    // 2026-12-19 07:05:03.042 local time.
    engine::DeviceClock::SetFixedOffsetSeconds(0);
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          int64_t{1797663903042} * 10000);
  }
  void TearDown() override {
    engine::DeviceClock::UseSystem();
    native::SmtpServer::ResetForTests();
    DeviceTest::TearDown();
  }
  static std::string FileText() { return FileUtils::ReadAllText(*DebugLog::FilePath()); }
};

TEST_F(DebugLogTest, WritesOnlyWhileSwitchedOn) {
  DebugLog::Log("a");
  DebugLog::LogWarning("b");
  DebugLog::LogError("c");
  DebugLog::LogException(std::runtime_error("d"));
  EXPECT_EQ(log().size(), 0u);

  DebugLog::SetEnabled(true);
  EXPECT_TRUE(DebugLog::IsEnabled());
  DebugLog::Log("a");
  DebugLog::LogWarning("b");
  DebugLog::LogError("c");
  DebugLog::LogException(std::runtime_error("d"));
  DebugLog::SetEnabled(false);
  const auto entries = log().entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[3].type, LogType::Exception);
}

TEST_F(DebugLogTest, OffByDefault) {
  EXPECT_FALSE(DebugLog::IsEnabled());
  DebugLog::Log("a");
  DebugLog::LogWarning("b");
  DebugLog::LogError("c");
  DebugLog::LogException(std::runtime_error("d"));
  DebugLog::LogFormat("{0}", 1);
  DevLog::Info("e");
  EXPECT_EQ(log().size(), 0u);
  EXPECT_FALSE(DebugLog::FilePath().has_value());
  EXPECT_FALSE(fs::exists(StoragePaths::RootFolder()));
  DebugLog::MailLogFile("support@example.com", "Player");  // no file: nothing sent
  EXPECT_TRUE(native::SmtpServer::sent().empty());
}

TEST_F(DebugLogTest, OneFileRecordsTheEngineLog) {
  DebugLog::SetEnabled(true);
  DebugLog::SetEnabled(true);
  ASSERT_TRUE(DebugLog::FilePath().has_value());
  EXPECT_EQ(*DebugLog::FilePath(), StoragePaths::RootFolder() + "/debug_log_20261219_070503.txt");
  EXPECT_EQ(FileUtils::ListFiles(StoragePaths::RootFolder()).size(), 1u);

  DebugLog::LogWarningFormat("{0} of {1}", 2, 3);
  engine::Debug::Log("plain");
  engine::Debug::Log("");  // the message is empty, but its entry is not
  DebugLog::WriteLine(DebugLogLevel::Info, "");
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
  EXPECT_EQ(FileText(),
            "2026-12-19 07:05:03.042 [WARN] 2 of 3 | \n"
            "2026-12-19 07:05:03.042 [INFO] plain | \n"
            "2026-12-19 07:05:03.042 [INFO]  | \n");

  DebugLog::SetEnabled(false);
  engine::Debug::LogError("not recorded");
  DebugLog::SetEnabled(true);
  engine::Debug::LogError("again");
  EXPECT_EQ(FileUtils::ListFiles(StoragePaths::RootFolder()).size(), 1u);
  EXPECT_EQ(FileText().find("not recorded"), std::string::npos);
  EXPECT_NE(FileText().find("[ERROR] again | "), std::string::npos);
}

TEST_F(DebugLogTest, MailsTheFile) {
  DebugLog::SetEnabled(true);
  engine::Debug::Log("line");
  // No server configured: the send fails and the caller hears of it.
  EXPECT_THROW(DebugLog::MailLogFile("a@example.com", "Player"), native::SmtpError);

  DebugLog::SetMailSettings({"smtp.example.com", "logs@example.com", "secret"});
  native::SmtpServer::Configure("smtp.example.com");
  DebugLog::MailLogFile("a@example.com, b@example.com", "Player");
  auto sent = native::SmtpServer::sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].port, 587);
  EXPECT_TRUE(sent[0].tls);
  EXPECT_EQ(sent[0].user_name, "logs@example.com");
  EXPECT_EQ(sent[0].from.address, "logs@example.com");
  EXPECT_EQ(sent[0].from.display_name, "Player");
  EXPECT_EQ(sent[0].to.size(), 2u);
  const auto& s = engine::EngineSettings::Current();
  EXPECT_NE(sent[0].subject.find(s.device_model), std::string::npos);
  EXPECT_NE(sent[0].subject.find(s.device_unique_identifier), std::string::npos);
  ASSERT_EQ(sent[0].attachments.size(), 1u);
  EXPECT_NE(sent[0].attachments[0].content.find("line"), std::string::npos);
  EXPECT_TRUE(log().Contains(LogType::Log, "Debug log mailed"));
  EXPECT_FALSE(log().Contains("secret"));
}

}  // namespace
}  // namespace riposte
