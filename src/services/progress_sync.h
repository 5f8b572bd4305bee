#pragma once
// The copy of the player's progress kept outside the device: what changed since the last copy
// is marked pending, and the next upload takes it. Only the pending mark is kept here so far;
// it lives for the process. Main thread.

namespace riposte {

class ProgressSync {
 public:
  // The progress changed (a fight, a purchase, a prize) since the last copy.
  static void MarkPending();
  static bool IsPending();
  // An upload took the progress.
  static void ClearPending();
  // How often the progress was marked since the process started (or the last reset).
  static int PendingMarks();
  static void ResetForTests();
};

}  // namespace riposte
