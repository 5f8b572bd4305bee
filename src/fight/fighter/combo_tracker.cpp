/*
 * Counts hits until the window runs out; OnHit restarts the idle count that OnTick advances.
 */
#include "fight/fighter/combo_tracker.h"

namespace riposte {

namespace {
int g_windowTicks = ComboTracker::kDefaultWindowTicks;
int g_minHits = ComboTracker::kDefaultMinHits;
}  // namespace

void ComboTracker::SetThresholds(int windowTicks, int minHits) {
  g_windowTicks = windowTicks;
  g_minHits = minHits;
}
int ComboTracker::WindowTicks() { return g_windowTicks; }
int ComboTracker::MinHits() { return g_minHits; }

void ComboTracker::OnHit() {
  active_ = true;
  hits_ += 1;
  idleTicks_ = 0;
  if (hits_ >= MinHits()) {
    shownHits_ = hits_;
    lastCombo_ = hits_;
    Changed.Invoke(hits_);
  }
}

void ComboTracker::OnTick() {
  if (!active_) return;
  idleTicks_ += 1;
  // With a window of 90, the 91st tick without a hit ends the combo.
  if (idleTicks_ <= WindowTicks()) return;
  // Saved before the clearing, so listeners see an ended combo; 2 hits under a minimum of 3 leave
  // 0 here and raise nothing.
  const int shown = shownHits_;
  idleTicks_ = 0;
  lastCombo_ = shown;
  active_ = false;
  shownHits_ = 0;
  hits_ = 0;
  if (shown >= MinHits()) Changed.Invoke(0);
}

void ComboTracker::Reset() {
  active_ = false;
  idleTicks_ = 0;
  shownHits_ = 0;
  hits_ = 0;
}

}  // namespace riposte
