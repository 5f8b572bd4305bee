#pragma once
// Faults the crash and failure harness injects into the real runner (tests/app/save_harness.py).
// Compiled into the runner of the test build only: the release runner has no such hook.
#include <optional>
#include <string>
#include <string_view>

namespace riposte::app {

// RIPOSTE_TEST_FAULTS, a comma-separated list of
//   log=FILE         append each file-system call of a save to FILE ("N CALL PATH", N from 1)
//   kill=N           SIGKILL the process just before save call N
//   fail=N:ERRNO     fail save call N once with that errno (a number)
//   fail-name=NAME:ERRNO  fail every save call on a file whose name begins with NAME (the file
//                    and its temporaries) with that errno: a disk that never takes the file
//   kill-frame=N     SIGKILL the process at the end of frame N
//   clock=SECONDS    pin the device clock at that Unix time for the whole run
struct TestFaults {
  std::string log_path;
  long long kill_at = 0;
  long long fail_at = 0;
  int fail_errno = 0;
  std::string fail_name;
  int fail_name_errno = 0;
  long long kill_frame = 0;
  std::optional<long long> clock_seconds;
};

// The list read, or nullopt with the item that cannot be used.
std::optional<TestFaults> ParseTestFaults(std::string_view text, std::string& error);

// Reads and installs RIPOSTE_TEST_FAULTS; false (with a line on stderr) when it cannot be read.
bool InstallTestFaults();

}  // namespace riposte::app
