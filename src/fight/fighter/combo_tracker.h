#pragma once
// A fighter's combo counter: hits that follow one another within the combo window. A combo
// counts, and is announced, from the minimum number of hits on. The game rules own the two
// thresholds and set them at start-up; they are read on every use.
#include "platform/engine/event.h"

namespace riposte {

class ComboTracker {
 public:
  static constexpr int kDefaultWindowTicks = 90;
  static constexpr int kDefaultMinHits = 3;

  // Raised with the combo count to show, 0 when a counted combo ends.
  engine::Event<int> Changed;

  void OnHit();
  void OnTick();
  // Active false, idle ticks and hits 0; the last combo is kept.
  void Reset();

  int GetShownHits() const { return shownHits_; }
  int GetHits() const { return hits_; }
  int GetLastCombo() const { return lastCombo_; }
  int GetIdleTicks() const { return idleTicks_; }
  bool IsActive() const { return active_; }
  bool IsRunning() const { return active_; }

  static void SetThresholds(int windowTicks, int minHits);
  static int WindowTicks();
  static int MinHits();

 private:
  int shownHits_ = 0;
  int hits_ = 0;
  int idleTicks_ = 0;
  int lastCombo_ = 0;
  bool active_ = false;
};
using ComboCounter = ComboTracker;

}  // namespace riposte
