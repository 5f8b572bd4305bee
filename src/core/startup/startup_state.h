#pragma once
// The process-wide start-up flags. The game rules read them; core sets them.
#include <string>
#include <utility>

namespace riposte {

class StartupState {
 public:
  // A StartupException froze the pipeline; only the process end clears it.
  static bool Failed() { return state().failed; }
  static void SetFailed(bool on) { state().failed = on; }
  // What stopped it, for a runner to say.
  static const std::string& FailureReason() { return state().failureReason; }
  static void SetFailureReason(std::string reason) { state().failureReason = std::move(reason); }
  // The start-up scripts ran and the profile is loaded.
  static bool ScriptsDone() { return state().scriptsDone; }
  static void SetScriptsDone(bool on) { state().scriptsDone = on; }
  // The game went back through the loader screen in this process.
  static bool Restarted() { return state().restarted; }
  static void SetRestarted(bool on) { state().restarted = on; }

  static void ResetForTests() { state() = State(); }

 private:
  struct State {
    bool failed = false;
    std::string failureReason;
    bool scriptsDone = false;
    bool restarted = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace riposte
