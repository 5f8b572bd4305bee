#pragma once
// Window 20: the item set an item belongs to. The set's title, one text of two of its values,
// and five slot pictures with the set's pieces the player owns (a mark on each worn one); a tap
// on an empty slot shows a hint above it for a few seconds. Opened by WindowHelpers::ShowItemInfo
// with an ItemInfoArgs; its first button and the back action close it.
#include <any>
#include <array>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

class ItemInfoWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "ItemInfoWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ItemInfoWindow";
  static constexpr const char* kDefaultTitle = "item_set_title";
  static constexpr const char* kTextFormat = "item_set_text";
  static constexpr const char* kHintAlias = "item_set_hint";
  // A piece's icon: its id in the interface's item pictures.
  static constexpr const char* kIconFolder = "ui/items/";
  static constexpr std::size_t kSlots = 5;
  static constexpr float kHintSeconds = 5.0f;
  static constexpr float kHintWidth = 700.0f;
  static constexpr float kHintHeight = 200.0f;
  static constexpr float kHintAbove = 25.0f;

  struct Slot {
    engine::Ref<ResolutionImage> picture;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Button> button;
  };
  std::array<Slot, kSlots> slots;
  engine::Ref<LabelAlias> textLabel;
  engine::Ref<engine::RectTransform> hintPanel;
  engine::Ref<LabelAlias> hintTitle;
  engine::Ref<LabelAlias> hintText;
  ItemInfoArgs args;
  float hintTime = kHintSeconds;
  float hintLeft = 0.0f;
  std::vector<engine::Ref<engine::Button>> hintButtons;

  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void SetTitle(const std::string& text) override;
  void SetButtonMode(int mode) override;
  void FitBody() override {}
  void CloseWithResult(const WindowResult& result) override;
  void Update() override;
  std::string DumpState() const override;

  void ShowHint(const engine::Ref<engine::Transform>& target);
  bool HintShown() const;
  // The piece a slot holds: a catalogue definition or an owned record's.
  static ShopItemPtr PieceOf(const std::any& item);
  // The player owns the piece and wears it.
  static bool Marked(const ShopItemPtr& piece);

  static void RegisterPrefab();

 private:
  void FillSlot(std::size_t index, const ItemInfoArgs::Slot& pair);
  void ClearHintButtons();
  bool firstWired_ = false;
};

}  // namespace riposte
