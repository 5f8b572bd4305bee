#include "services/progress_sync.h"

#include "platform/engine/test_resets.h"

namespace riposte {
namespace {

struct SyncState {
  bool pending = false;
  int marks = 0;
};

SyncState& State() {
  static SyncState state;
  static const bool reset_added = [] {
    engine::TestResets::Add("services.progress_sync", [] { ProgressSync::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return state;
}

}  // namespace

void ProgressSync::MarkPending() {
  State().pending = true;
  ++State().marks;
}

bool ProgressSync::IsPending() { return State().pending; }
void ProgressSync::ClearPending() { State().pending = false; }
int ProgressSync::PendingMarks() { return State().marks; }
void ProgressSync::ResetForTests() { State() = SyncState(); }

}  // namespace riposte
