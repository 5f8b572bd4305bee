#pragma once
// Faults the crash and failure harness injects into the real runner (tests/app/save_harness.py).
// Compiled into the runner of the test build only: the release runner has no such hook.
namespace riposte::app {

// Reads RIPOSTE_TEST_FAULTS, a comma-separated list of
//   log=FILE         append each file-system call of a save to FILE ("N CALL PATH", N from 1)
//   kill=N           SIGKILL the process just before save call N
//   fail=N:ERRNO     fail save call N once with that errno (a number)
//   kill-frame=N     SIGKILL the process at the end of frame N
//   clock=SECONDS    pin the device clock at that Unix time for the whole run
// Returns false (with a line on stderr) when the list cannot be read.
bool InstallTestFaults();

}  // namespace riposte::app
