#pragma once
// The owned-items tab: the player's items of one configured kind with a count above 0, as
// icons, ordered by their definitions; the focused icon is shown full, the others dimmed.
#include <cstdint>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/engine/event.h"
#include "profile/item_record.h"
#include "screens/collection/collection_tab_list.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class OwnedItemCell : public CollectionRowCell {
 public:
  static constexpr const char* kNameFormat = "Owned_";
  static constexpr const char* kNoDefinitionText = "Owned item cell: no definition to show";
  static constexpr const char* kNothingOwnedText = "Owned item cell: nothing to show for ";

  // Set in the prefab.
  engine::Ref<ResolutionImage> image;

  // The owned record's shown definition when the player owns one, else the given one.
  void SetItem(const ShopItemPtr& definition);
  const ShopItemPtr& Item() const { return item_; }
  void SetAlpha(float alpha) override;

 private:
  ShopItemPtr item_;
};

class ItemNameLabel : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> label;
  void Show(const ShopItemPtr& definition);
  const ShopItemPtr& Item() const { return item_; }

 private:
  ShopItemPtr item_;
};

class OwnedItemsTab : public CollectionTabList {
 public:
  static constexpr const char* kStateKey = "collection_owned";
  static constexpr float kStepSeconds = 0.3f;
  using CellEvent = engine::Event<engine::Ref<OwnedItemCell>>;

  // A strict weak order over the records' definitions: display number, then catalogue place;
  // a record without a definition comes first.
  static bool Before(const ItemRecordPtr& a, const ItemRecordPtr& b);
  // The kind's listed records with a count above 0, in order.
  static std::vector<ItemRecordPtr> Collect(const std::vector<ItemRecordPtr>& records);

  std::string StateKey() const override { return kStateKey; }
  void Init() override;
  void BuildRows() override;
  void OnCellFocused(const engine::Ref<ScrollerCell>& cell) override;
  bool FocusById(const std::string& id, float duration) override;
  // The tab shown: what it counts as new is seen.
  void OnTabShown() override { MarkAllSeen(); }
  void MarkAllSeen();

  int GetItemCount(ScrollerView& view) override { (void)view; return static_cast<int>(records_.size()); }
  float GetCellSize(ScrollerView& view, int index) override;
  engine::Ref<ScrollerCell> GetCellView(ScrollerView& view, int index) override;
  engine::Ref<PulseCell> ItemOf(const engine::Ref<ScrollerCell>& cell) const override {
    (void)cell;
    return nullptr;
  }

  bool Previous();
  bool Next();
  bool Move(int direction) override;
  int IndexOfId(const std::string& id) const;
  const std::vector<ItemRecordPtr>& Records() const { return records_; }
  void SetRecords(std::vector<ItemRecordPtr> records) { records_ = std::move(records); }
  CellEvent& CellFocused() { return cell_event_; }

 private:
  CellEvent cell_event_;
  std::vector<ItemRecordPtr> records_;
};

}  // namespace riposte
