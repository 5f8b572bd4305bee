#include "app/test_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/atomic_file.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/frame_phases.h"

namespace riposte::app {
namespace {

struct Faults {
  int log_fd = -1;
  long long kill_at = 0;
  long long fail_at = 0;
  int fail_errno = 0;
  long long kill_frame = 0;
  long long calls = 0;
  long long frames = 0;
};

Faults& State() {
  static Faults faults;
  return faults;
}

bool ParseNumber(std::string_view text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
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
  Faults& f = State();
  const long long n = ++f.calls;
  if (f.log_fd >= 0) {
    const std::string line = std::to_string(n) + " " + CallName(call) + " " + path + "\n";
    if (::write(f.log_fd, line.data(), line.size()) < 0) ::_exit(70);
  }
  if (n == f.kill_at) ::raise(SIGKILL);
  return n == f.fail_at ? f.fail_errno : 0;
}

bool Apply(std::string_view item) {
  const size_t eq = item.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view key = item.substr(0, eq);
  const std::string_view value = item.substr(eq + 1);
  Faults& f = State();
  long long n = 0;
  if (key == "log") {
    f.log_fd = ::open(std::string(value).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    return f.log_fd >= 0;
  }
  if (key == "kill") return ParseNumber(value, f.kill_at) && f.kill_at > 0;
  if (key == "kill-frame") return ParseNumber(value, f.kill_frame) && f.kill_frame > 0;
  if (key == "fail") {
    const size_t colon = value.find(':');
    long long err = 0;
    if (colon == std::string_view::npos || !ParseNumber(value.substr(0, colon), f.fail_at) ||
        !ParseNumber(value.substr(colon + 1), err) || f.fail_at <= 0 || err <= 0)
      return false;
    f.fail_errno = static_cast<int>(err);
    return true;
  }
  if (key == "clock") {
    if (!ParseNumber(value, n)) return false;
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          n * engine::DeviceClock::kTicksPerSecond);
    return true;
  }
  return false;
}

}  // namespace

bool InstallTestFaults() {
  const char* text = std::getenv("RIPOSTE_TEST_FAULTS");
  if (!text || !*text) return true;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    if (!Apply(item)) {
      std::fprintf(stderr, "riposte: RIPOSTE_TEST_FAULTS: cannot use \"%.*s\"\n", static_cast<int>(item.size()),
                   item.data());
      return false;
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  engine::SetFileCallHook(&BeforeCall);
  if (State().kill_frame > 0) {
    engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2000, "test kill frame", [] {
      if (++State().frames == State().kill_frame) ::raise(SIGKILL);
    });
  }
  return true;
}

}  // namespace riposte::app
