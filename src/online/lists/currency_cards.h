#pragma once
// The player's currencies as small cards (icon, amount, a tooltip with the name on
// tap), and the base of the two panels that lay them out. A card that changes size says so; its
// panel rebuilds its layout once in its next update.
#include <string>
#include <vector>

#include "content/items/currency_entry.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/vector2.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class CurrencyCard : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "lists/CurrencyCard";
  static constexpr float kSizeTolerance = 0.01f;

  engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> amountLabel;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> tooltip;
  engine::Ref<LabelAlias> tooltipLabel;

  engine::Event<> SizeChanged;

  static engine::Ref<CurrencyCard> Create(const engine::Ref<engine::Transform>& parent, const CurrencyEntry& entry);
  static engine::Ref<engine::GameObject> Prefab();
  void Setup(const CurrencyEntry& entry);
  void EnableClick();
  void OnClick();
  engine::Vector2 PreferredSize() const;
  // 0 below 1, else 50 per decimal digit and 100.
  static float EstimateWidth(const CurrencyEntry& entry);
  void ClearSizeChangedListeners() { SizeChanged.Clear(); }
  const CurrencyEntry& Entry() const { return entry_; }
  int TooltipTimer() const { return tooltip_timer_; }

  void Update() override;

 private:
  CurrencyEntry entry_;
  int tooltip_timer_ = 0;
  engine::Ref<engine::RectTransform> own_rect_;
};

class CurrencyPanelBase : public engine::MonoBehaviour {
 public:
  virtual void Init() {}
  virtual void Deinit() = 0;
  virtual void Build() = 0;
  virtual void ShowAttention() = 0;
  virtual void ClearCards() = 0;

  void Clear();
  void SetItems(std::vector<CurrencyEntry> items);
  void MarkDirty() { layout_dirty_ = true; }
  bool LayoutDirty() const { return layout_dirty_; }
  const std::vector<CurrencyEntry>& Items() const { return items_; }
  static engine::Ref<CurrencyCard> CreateCard(CurrencyPanelBase& owner, const CurrencyEntry& entry,
                                               const engine::Ref<engine::GameObject>& parent);

 protected:
  std::vector<CurrencyEntry> items_;
  bool layout_dirty_ = false;
};

}  // namespace riposte
