#pragma once
// Closing the game: the close is logged with the player's tag and asked of the engine, whose
// host loop ends the run. A fatal problem is remembered so the runner can end with a failure.
// Main thread.
#include <string>

namespace riposte {

class GameExit {
 public:
  static constexpr const char* kQuitText = "The game closes";
  static constexpr const char* kTagLead = " for ";

  static void Quit();
  // A fatal problem was reported in this process (the game closes after it).
  static void MarkFatalProblem() { FatalSlot() = true; }
  static bool FatalProblem() { return FatalSlot(); }
  static void ResetForTests() { FatalSlot() = false; }

 private:
  static bool& FatalSlot();
};

}  // namespace riposte
