#pragma once
// The panel beside the collection lists: a title and one part per tab, of which exactly one
// shows at a time; with nothing selected, the hint instead. The part is shown first, so an
// entry that cannot be shown still leaves the right (empty) part up and the hint hidden.
#include <string>

#include "screens/collection/achievement_list.h"
#include "screens/collection/moves_tab.h"
#include "screens/collection/owned_items_tab.h"
#include "screens/collection/reward_entry_views.h"
#include "ui/text/label_alias.h"

namespace riposte {

class CollectionInfoPanel : public engine::MonoBehaviour {
 public:
  // The title's size on this panel's scale (the panel is laid out for a 720-pixel-high
  // screen, where a larger title overflows its box).
  static constexpr int kTitleFontSize = 34;
  static constexpr const char* kErrorPrefix = "Collection info: ";
  static constexpr const char* kNoView = "no view";
  static constexpr const char* kNoEntry = "the view has no entry";
  static constexpr const char* kNoRecord = "the view has no record";
  static constexpr const char* kNoItem = "no item to show";
  static constexpr const char* kNoCell = "no move cell";
  static constexpr const char* kNoMove = "the cell has no move";

  // Set in the prefab; each may be absent.
  engine::Ref<LabelAlias> title;
  engine::Ref<LabelAlias> hint;
  engine::Ref<RewardEntryInfo> rewardEntry;
  engine::Ref<MoveDetailPanel> movePanel;
  engine::Ref<AchievementInfo> achievement;
  engine::Ref<ItemNameLabel> ownedItem;

  void SetTitle(const std::string& alias, bool shown, int fontSize);
  void Reset();
  void ShowRewardEntry(const engine::Ref<RewardTrackView>& view);
  void ShowMove(const engine::Ref<MoveCell>& cell);
  void ShowAchievement(const engine::Ref<AchievementView>& view);
  void ShowOwnedItem(const ShopItemPtr& definition);
  const engine::Ref<LabelAlias>& HintLabel() const { return hint; }
  // Only while their part shows; else none.
  engine::Ref<engine::GameObject> CollectButton() const;
  engine::Ref<engine::GameObject> PreviewButton() const;

 private:
  enum class Part { None, Reward, Move, Achievement, Owned };
  void ShowOnly(Part part);
};

}  // namespace riposte
