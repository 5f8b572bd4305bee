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

  // Saved progress that no copy gives back (both damaged, both failing their signatures):
  // without the player's word (NewProfileOnDamage) the start-up stops and says where it is
  // kept; with it, the pair is set aside, said, and a new profile starts.
  static bool NewProfileOnDamage() { return state().newProfileOnDamage; }
  static void SetNewProfileOnDamage(bool on) { state().newProfileOnDamage = on; }
  static bool ProgressUnreadable() { return state().progressUnreadable; }
  static const std::string& ProgressNotice() { return state().progressNotice; }
  static void SetProgressUnreadable(std::string notice) {
    state().progressUnreadable = true;
    state().progressNotice = std::move(notice);
  }

  static void ResetForTests() { state() = State(); }

 private:
  struct State {
    bool failed = false;
    std::string failureReason;
    bool scriptsDone = false;
    bool restarted = false;
    bool newProfileOnDamage = false;
    bool progressUnreadable = false;
    std::string progressNotice;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace riposte
