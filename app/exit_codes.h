#pragma once

// The runner's exit codes, one table for every way a run ends (listed in --help and README).
namespace riposte::app {

enum ExitCode : int {
  kExitDone = 0,          // the run did what it was asked
  kExitFailed = 1,        // the game could not start or run
  kExitUsage = 2,         // a bad command line, or no window could be opened
  kExitNotSaved = 3,      // the profile could not be saved
  kExitHomeInUse = 4,     // another game holds the same home
  kExitFightRefused = 5,  // the rules refused the fight (no energy, level too low, ...)
  kExitProgressUnreadable = 6,  // no copy of the saved progress could be read; it is kept
};

}  // namespace riposte::app
