/*
 * Reads a fault list from the environment and carries it out through engine hooks. Each item is
 * parsed into a TestFaults, which InstallTestFaults copies into one process-wide record; the
 * file-call hook and the end-of-frame callback then compare their own counts with it. Parsing
 * stops at the first item that can't be used, and in that case neither the hooks nor the fixed
 * clock are set.
 */
#include "app/test_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {
namespace {

// Positive whole numbers only: a count of calls or frames, an errno.
bool TestFaultsParseCount(std::string_view text, long long& out) {
  // The whole text must be used up: "12" passes, while "12x", "0", an empty text and a number too
  // big for long long are refused.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

// Seconds the device clock's ticks hold either side of the Unix epoch.
constexpr long long kClockLimitSeconds = 100LL * 365 * 86400;

bool Apply(std::string_view item, TestFaults& faults) {
  // Split at the first "=", so a value may hold more of them; it can't hold a comma, which ends
  // the item.
  const size_t eq = item.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view key = item.substr(0, eq);
  const std::string_view value = item.substr(eq + 1);
  if (key == "log") {
    faults.log_path = std::string(value);
    return !value.empty();
  }
  if (key == "kill") return TestFaultsParseCount(value, faults.kill_at);
  if (key == "kill-frame") return TestFaultsParseCount(value, faults.kill_frame);
  if (key == "fail") {
    const size_t colon = value.find(':');
    long long err = 0;
    if (colon == std::string_view::npos ||
        !TestFaultsParseCount(value.substr(0, colon), faults.fail_at) ||
        !TestFaultsParseCount(value.substr(colon + 1), err) || err > 4095)
      return false;
    faults.fail_errno = static_cast<int>(err);
    return true;
  }
  if (key == "fail-name") {
    // Split at the last colon, so the name may hold colons: "a:b:5" gives name "a:b" and errno 5.
    // An empty name is refused because it stands for no fault.
    const size_t colon = value.rfind(':');
    long long err = 0;
    if (colon == std::string_view::npos || colon == 0 ||
        !TestFaultsParseCount(value.substr(colon + 1), err) || err > 4095)
      return false;
    faults.fail_name = std::string(value.substr(0, colon));
    faults.fail_name_errno = static_cast<int>(err);
    return true;
  }
  if (key == "clock") {
    long long seconds = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (ec != std::errc() || end != value.data() + value.size() || seconds < -kClockLimitSeconds ||
        seconds > kClockLimitSeconds)
      return false;
    // Zero and negative times are valid here, so an optional, not 0, marks the clock as unset.
    faults.clock_seconds = seconds;
    return true;
  }
  return false;
}

struct Installed {
  TestFaults faults;
  int log_fd = -1;
  long long calls = 0;
  long long frames = 0;
};

// One record for the process, since the hook and the frame callback are given no context of their
// own.
Installed& State() {
  static Installed installed;
  return installed;
}

const char* CallName(engine::FileCall call) {
  switch (call) {
    case engine::FileCall::Open: return "open";
    case engine::FileCall::Write: return "write";
    case engine::FileCall::Sync: return "sync";
    case engine::FileCall::Rename: return "rename";
    case engine::FileCall::SyncFolder: return "sync-folder";
  }
  return "?";
}

// The log line goes out before the call: a kill right after it still leaves the line.
int BeforeCall(const std::string& path, engine::FileCall call) {
  Installed& s = State();
  // Calls count from 1, so a kill_at or fail_at left at 0 never matches and stays off.
  const long long n = ++s.calls;
  if (s.log_fd >= 0) {
    const std::string line = std::to_string(n) + " " + CallName(call) + " " + path + "\n";
    // A failed log write ends the process, so no call goes ahead unlogged.
    if (::write(s.log_fd, line.data(), line.size()) < 0) ::_exit(70);
  }
  if (n == s.faults.kill_at) ::raise(SIGKILL);
  if (!s.faults.fail_name.empty()) {
    const std::size_t slash = path.rfind('/');
    // Only the last part of the path is compared: "save.dat" matches "/a/save.dat.tmp" but not
    // "/save.dat/b".
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.starts_with(s.faults.fail_name)) return s.faults.fail_name_errno;
  }
  return n == s.faults.fail_at ? s.faults.fail_errno : 0;
}

}  // namespace

std::optional<TestFaults> ParseTestFaults(std::string_view text, std::string& error) {
  TestFaults faults;
  // A trailing comma is accepted, as "kill=3," leaves an empty rest; an empty item before a comma
  // is refused. A repeated key overwrites the earlier value.
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    if (!Apply(item, faults)) {
      error = "cannot use \"" + std::string(item) + "\"";
      return std::nullopt;
    }
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return faults;
}

bool InstallTestFaults() {
  const char* text = std::getenv("RIPOSTE_TEST_FAULTS");
  if (!text || !*text) return true;
  std::string error;
  auto faults = ParseTestFaults(text, error);
  Installed& s = State();
  if (faults && !faults->log_path.empty()) {
    s.log_fd = ::open(faults->log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (s.log_fd < 0) error = "cannot open the log " + faults->log_path;
  }
  if (!faults || !error.empty()) {
    std::fprintf(stderr, "riposte: RIPOSTE_TEST_FAULTS: %s\n", error.c_str());
    return false;
  }
  // Stored before the hook is set, because BeforeCall reads it from its first call on.
  s.faults = *faults;
  if (s.faults.clock_seconds) {
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          *s.faults.clock_seconds * engine::DeviceClock::kTicksPerSecond);
  }
  engine::SetFileCallHook(&BeforeCall);
  if (s.faults.kill_frame > 0) {
    engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "test kill frame", [] {
      if (++State().frames == State().faults.kill_frame) ::raise(SIGKILL);
    });
  }
  return true;
}

}  // namespace riposte::app
