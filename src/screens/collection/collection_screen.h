#pragma once
// Screen 6, the collection: the reward track, the moves, the achievements and the owned items
// on four tabs. Its cells and panels find the live screen through Instance() and ask it to act.
#include <string>

#include "core/screens/simple_screen.h"
#include "profile/level_choice_track.h"
#include "screens/collection/achievement_list.h"
#include "screens/collection/collection_tab_list.h"
#include "screens/collection/pulse_cell.h"

namespace riposte {

// 0 reward track, 1 moves, 2 achievements, 3 owned items; 4 none yet.
struct CollectionTab {
  static constexpr int kRewardTrack = 0, kMoves = 1, kAchievements = 2, kOwnedItems = 3, kNone = 4;
  static constexpr int kSectionBase = 10;
  // Tabs 0..3 give 10..13, anything else 0.
  static constexpr int SectionCode(int tab) { return tab >= 0 && tab <= 3 ? tab + kSectionBase : 0; }
  // The reverse: 4 for a code that names no tab.
  static constexpr int FromSectionCode(int code) {
    return code - kSectionBase >= 0 && code - kSectionBase <= 3 ? code - kSectionBase : kNone;
  }
};

class CollectionScreen : public SimpleScreen<CollectionScreen, 6> {
 public:
  const char* TypeName() const override { return "CollectionScreen"; }
  static constexpr int kClaimJournalKind = 3;
  static constexpr int kClaimGemsReason = 2;

  // Set when the screen is built.
  engine::Ref<ActiveListHolder> activeListHolder;
  engine::Ref<AchievementList> achievementList;

  int CurrentTab() const { return current_tab_; }
  const engine::Ref<PulseCell>& SelectedCell() const { return selected_; }
  // The old cell loses its mark; a null cell leaves nothing selected; the new cell's list takes
  // the focus with it.
  void SelectCell(const engine::Ref<PulseCell>& cell);
  static void SetCellAnimationsEnabled(bool on) { PulseCell::SetCellAnimationsEnabled(on); }
  // Starts collecting a reward-track entry; false for no entry, while a collect runs, and
  // while the screen has no collect sequence (logged).
  bool StartCollect(const ChoiceSlotPtr& entry);
  bool IsCollecting() const { return collecting_ != nullptr; }
  // Pays an achievement once (its record in the profile is the proof), saving once after
  // both amounts are in; then its cell is shown full and the list moves to the next claimable.
  // False when nothing was paid.
  bool ClaimAchievement(const AchievementStagePtr& record);

 private:
  int current_tab_ = CollectionTab::kNone;
  engine::Ref<PulseCell> selected_;
  ChoiceSlotPtr collecting_;
};
// The name the quest steps use.
using DetailView = CollectionScreen;

}  // namespace riposte
