#pragma once
// The reward track's entry views: RewardTrackView is the cell of one entry inside a row (item
// image, count badge, its state by the entry's status), RewardEntryInfo the info panel's part
// for the selected entry (name, the input steps of the move it unlocks, the collect button).
#include <cstdint>
#include <string>
#include <vector>

#include "fight/loadout/move_list.h"
#include "platform/engine/event.h"
#include "profile/level_choice_track.h"
#include "screens/collection/move_input_icon.h"
#include "screens/collection/pulse_cell.h"
#include "ui/text/label_alias.h"

namespace riposte {

class RewardTrackView : public PulseCell {
 public:
  // Slots: 1 the view of a one-entry row, 2 and 3 the views of a two-entry row, 0 unused.
  static constexpr int32_t kSingle = 1, kFirst = 2, kSecond = 3;
  static constexpr float kBadgeX = 61.0f, kBadgeY = -61.0f;

  // Set in the prefab; each may be absent.
  engine::Ref<ResolutionImage> countBadge;
  engine::Ref<engine::GameObject> lockMark;

  const ChoiceSlotPtr& Entry() const { return entry_; }
  void SetEntry(const ChoiceSlotPtr& entry) { entry_ = entry; }
  void ClearEntry() { Release(); entry_ = nullptr; }
  int32_t Slot() const { return slot_; }
  void SetSlot(int32_t slot) { slot_ = slot; }
  const MoveEntry* Move() const { return move_; }
  bool HasMove() const { return move_ != nullptr; }
  bool IsBlocked() const { return blocked_; }
  bool IsDim() const { return dim_; }
  bool LockState() const { return lock_state_; }
  bool ActiveState() const { return firstOption(); }

  void Show(const ChoiceSlotPtr& entry);
  void SetBlocked(bool on);
  // Blocked, no entry, or collected: the info panel offers nothing.
  bool IsLocked() const;
  bool IsTaken() const { return entry_ && entry_->GetState() == ChoiceSlot::kTaken; }
  bool IsPassed() const { return entry_ && entry_->GetState() == ChoiceSlot::kPassed; }
  void RefreshState();
  void RefreshCountBadge();
  static std::string CountPicture(int32_t count);

  void RefreshAltState() override;
  void PulseStep() override;
  void Start() override;
  void OnDestroy() override;
  std::string DumpState() const override;

 protected:
  void PerformClick(engine::PointerEventData& eventData) override;

 private:
  void Release();
  void OnEntryChanged(int key, int state);
  void ApplyColours();

  ChoiceSlotPtr entry_;
  engine::Delegate<void(int, int)> handler_;
  const MoveEntry* move_ = nullptr;
  bool blocked_ = false;
  bool dim_ = false;
  bool lock_state_ = false;
  int32_t glow_sibling_ = 0;
  int32_t slot_ = 0;
};

class RewardEntryInfo : public engine::MonoBehaviour {
 public:
  // Set in the prefab; each may be absent.
  engine::Ref<engine::GameObject> iconRow;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<engine::GameObject> collectedMark;
  engine::Ref<engine::GameObject> collectButton;
  engine::Ref<engine::GameObject> iconPrefab;

  void Show(const ChoiceSlotPtr& entry, int32_t blocked);
  void RefreshIcons();
  // Asks the live screen to collect the entry.
  void OnCollect();
  const engine::Ref<engine::GameObject>& CollectButton() const { return collectButton; }
  const ChoiceSlotPtr& Entry() const { return entry_; }
  const std::vector<engine::Ref<MoveInputIcon>>& Icons() const { return icons_; }

 private:
  std::vector<engine::Ref<MoveInputIcon>> icons_;
  ChoiceSlotPtr entry_;
  int32_t blocked_ = 0;
  const MoveEntry* move_ = nullptr;
};

}  // namespace riposte
