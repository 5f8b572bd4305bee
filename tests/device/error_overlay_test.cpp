/*
 * Tests the overlay's counting, numbering and history without an engine fixture, together with the
 * engine log entries written beside them. Messages arrive by direct calls or through the on-screen
 * error hook that the logging code calls. The overlay's state is static and its total survives
 * from test to test, so totals are compared with a value taken at the start.
 */
#include "device/error_overlay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/diagnostic_switches.h"
#include "foundation/foundation_hosts.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

using engine::LogType;

class ErrorOverlayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DiagnosticSwitches::SetDebugMode(false);
    FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.onScreenErrors = {}; });
    // Hiding sets the unseen count back to zero, so the next test numbers its messages from 1.
    ErrorOverlay::Hide();
  }
  engine::LogCapture log_;
};

TEST_F(ErrorOverlayTest, WithDebugModeOffOnlyTheEngineLogIsWritten) {
  const int shown = ErrorOverlay::TotalCount();
  ErrorOverlay::ReportError("disk full");
  ErrorOverlay::ReportException(std::runtime_error("bad"));
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, LogType::Error);
  EXPECT_EQ(entries[0].message, std::string(Log::kOnScreenErrorPrefix) + "disk full");
  EXPECT_EQ(entries[1].type, LogType::Exception);
  EXPECT_EQ(ErrorOverlay::TotalCount(), shown);
  EXPECT_FALSE(ErrorOverlay::Visible());
}

TEST_F(ErrorOverlayTest, InDebugModeMessagesAreNumberedUntilHidden) {
  DiagnosticSwitches::SetDebugMode(true);
  // Without this hook the Log calls below would not reach the overlay.
  FoundationHosts::Modify([](FoundationHosts& hosts) { hosts.onScreenErrors = ErrorOverlay::Reporter(); });
  const int before = ErrorOverlay::TotalCount();
  Log::ErrorOnScreen("one");
  Log::ErrorOnScreen("two");
  Log::ExceptionOnScreen(std::runtime_error("three"));
  EXPECT_TRUE(ErrorOverlay::Visible());
  EXPECT_EQ(ErrorOverlay::UnseenCount(), 3);
  ErrorOverlay::Hide();
  EXPECT_FALSE(ErrorOverlay::Visible());
  Log::ErrorOnScreen("four");
  EXPECT_EQ(ErrorOverlay::UnseenCount(), 1);
  EXPECT_EQ(ErrorOverlay::TotalCount(), before + 4);
  const std::string& history = ErrorOverlay::History();
  EXPECT_NE(history.find("1. one"), std::string::npos);
  // Exceptions take numbers from the same sequence as errors.
  EXPECT_NE(history.find("3. three"), std::string::npos);
  EXPECT_NE(history.rfind("1. four"), std::string::npos);
  EXPECT_NE(ErrorOverlay::Title().find("1 new"), std::string::npos);
  // One, two and four are errors; three is logged under the exception type and not counted here.
  EXPECT_EQ(log_.Count(LogType::Error), 3u);  // the engine log is written in every case
}

TEST_F(ErrorOverlayTest, HistoryKeepsItsLastTwoThousandCharacters) {
  DiagnosticSwitches::SetDebugMode(true);
  ErrorOverlay::Show(std::string(2100, 'x'));
  ErrorOverlay::Show("\xC3\xA9nd");
  const std::string& history = ErrorOverlay::History();
  // The limit counts characters, not bytes, and the oldest text is cut first: 1997 one-byte
  // characters plus the 4 bytes of the last three make 2001.
  EXPECT_EQ(history.size(), ErrorOverlay::kMaxHistory + 1);  // 2000 characters, one of 2 bytes
  EXPECT_EQ(history.substr(history.size() - 4), "\xC3\xA9nd");
}

}  // namespace
}  // namespace riposte
