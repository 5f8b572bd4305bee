/*
 * Tests the log file from opening through buffered writing to flushing and closing, by reading the
 * file back as text. A written line waits in memory until the host object flushes it, either as
 * frames pass, on a direct call or when the log closes. The clock is fixed, so file names and time
 * stamps are predictable. Writes are accepted only between open and close.
 */
#include "device/file_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>
#include <vector>

#include "device/debug_log.h"
#include "device/file_utils.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::DeviceClock;

// 2026-12-19 07:05:03 local time.
constexpr int64_t kStart = DeviceClock::kUnixEpochTicks + int64_t{1797663903} * 10'000'000;

class FileLogTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With a zero offset, local time equals UTC, so the expected stamps do not depend on the
    // machine's time zone.
    DeviceClock::SetFixedOffsetSeconds(0);
    DeviceClock::SetFixedUtcTicks(kStart);
    // The folder is only named here, not created; opening the log has to make it.
    folder_ = (tempDir() / "logs").string();
  }
  void TearDown() override {
    DeviceClock::UseSystem();
    EngineTest::TearDown();
  }
  // The path stays readable after the log is closed, which lets tests close first and then check
  // the text.
  std::string Text() const { return FileUtils::ReadAllText(FileLog::FilePath()); }
  std::string folder_;
};

TEST_F(FileLogTest, WriteBeforeOpenIsRefusedWithAWarning) {
  // The refusal is reported through the debug log, so that must be on for the warning to show up.
  DebugLog::SetEnabled(true);
  FileLog::Write(FileLogLevel::Error, "early");
  EXPECT_FALSE(FileLog::Host());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "file log is closed"));
  FileLog::Open(folder_, "run", false);
  FileLog::Close();
  // The early line was dropped, not kept for the next file.
  EXPECT_EQ(Text(), "");
}

TEST_F(FileLogTest, OpenNamesTheFileAfterTheStartDateAndMakesItEmpty) {
  FileLog::Open(folder_ + "/", "run", false);
  EXPECT_EQ(FileLog::FilePath(), folder_ + "/log_2026-12-19_run.txt");
  EXPECT_TRUE(FileUtils::Exists(FileLog::FilePath()));
  // Opening again without closing first switches to the new file.
  FileLog::Open(folder_, "", false, /*date_in_name=*/false);
  EXPECT_EQ(FileLog::FilePath(), folder_ + "/log_run.txt");
  ASSERT_TRUE(FileLog::Host());
  EXPECT_EQ(FileLog::Host()->gameObject()->name(), FileLogHost::kObjectName);
}

TEST_F(FileLogTest, MinimumLevelDropsTheLowerLevels) {
  FileLog::Open(folder_, "run", false, true, /*time_in_lines=*/false, /*min_level=*/2);
  const struct {
    FileLogLevel level;
    const char* text;
  } lines[] = {{FileLogLevel::Information, "i"}, {FileLogLevel::Warning, "w"},
               {FileLogLevel::Error, "e"},       {FileLogLevel::Exception, "x"},
               {FileLogLevel::Assertion, "a"}};
  for (const auto& l : lines) FileLog::Write(l.level, l.text);
  FileLog::Write(FileLogLevel::Error, "m", "stack");
  FileLog::Close();
  // A minimum of 2 drops information and warnings. A stack goes on a line of its own after its
  // message, and with the time turned off the level tag is gone as well.
  EXPECT_EQ(Text(), "e\nx\na\nm\nstack\n");
}

TEST_F(FileLogTest, EachLineCarriesItsOwnTimeAndLevel) {
  FileLog::Open(folder_, "run", false);
  FileLog::Write(FileLogLevel::Information, "first");
  // Both lines reach the file at the close, so differing stamps prove that the time is taken at
  // the write: 07:05:03 plus 62 seconds is 07:06:05.
  DeviceClock::AdvanceSeconds(62);
  FileLog::Write(FileLogLevel::Warning, "second");
  FileLog::Close();
  EXPECT_EQ(Text(), "07:05:03 [INFO] first\n07:06:05 [WARNING] second\n");
}

TEST_F(FileLogTest, FlushesOncePerSecondAndTwoFlushesWriteEachLineOnce) {
  FileLog::Open(folder_, "run", false, true, false);
  Frame();
  FileLog::Write(FileLogLevel::Information, "a");
  Frames(30);
  EXPECT_EQ(Text(), "");
  Frames(40);
  EXPECT_EQ(Text(), "a\n");
  // A flush empties the buffer, so further flushes have nothing left to write.
  FileLog::Host()->Flush();
  FileLog::Host()->Flush();
  EXPECT_EQ(Text(), "a\n");
}

TEST_F(FileLogTest, CapturesTheEngineLogOnlyWhenAsked) {
  FileLog::Open(folder_, "run", false, true, false);
  engine::Debug::LogError("not captured");
  FileLog::Open(folder_, "run", true, true, false);
  engine::Debug::LogWarning("captured");
  engine::Debug::LogAssertion("assert");
  FileLog::Close();
  EXPECT_EQ(Text(), "captured\nassert\n");
  // Closed, an entry is not taken (nor refused with a warning that would come back).
  DebugLog::SetEnabled(true);
  engine::Debug::LogError("after the close");
  EXPECT_FALSE(log().Contains(engine::LogType::Warning, "file log is closed"));
  EXPECT_EQ(Text(), "captured\nassert\n");
}

TEST_F(FileLogTest, FourWritersDuringFlushesLoseNoLine) {
  FileLog::Open(folder_, "run", false, true, false);
  constexpr int kThreads = 4, kLines = 500;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        FileLog::Write(FileLogLevel::Information, std::to_string(t * kLines + i));
    });
  }
  for (int i = 0; i < 50; ++i) FileLog::Host()->Flush();
  // The writers must finish before the close, since a later write would be refused.
  for (auto& w : writers) w.join();
  FileLog::Close();
  std::vector<bool> seen(kThreads * kLines, false);
  std::istringstream in(Text());
  int count = 0;
  for (std::string line; std::getline(in, line); ++count) seen.at(std::stoi(line)) = true;
  EXPECT_EQ(count, kThreads * kLines);
  // 2000 lines with 2000 different numbers means none was lost, doubled or mixed with another.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kThreads * kLines);
}

TEST_F(FileLogTest, AFileErrorDuringTheFlushIsLoggedNotRaised) {
  FileLog::Open(folder_, "run", false, true, false);
  FileLog::Write(FileLogLevel::Information, "a");
  std::filesystem::remove(FileLog::FilePath());
  std::filesystem::create_directories(FileLog::FilePath());  // a folder where the file was
  // The path is now a folder, so it cannot be opened for writing; the error must end up in the log
  // and not escape from the frame loop.
  FileLog::Host()->Flush();
  EXPECT_TRUE(log().Contains(engine::LogType::Log, "log_2026-12-19_run.txt"));
}

TEST_F(FileLogTest, AFolderThatCannotBeMadeLeavesTheLogClosed) {
  // A regular file takes the folder's name, so no subfolder can be made under it.
  FileUtils::SaveText(folder_, "a file");
  EXPECT_THROW(FileLog::Open(folder_ + "/sub", "run", false), FileError);
  EXPECT_TRUE(FileLog::IsClosed());
}

}  // namespace
}  // namespace riposte
