#pragma once
// Window 40: what a container item can yield, asked before it is bought. Each line shows an
// icon, the counts and their chances in percent; the first button buys (1), the second does not
// (0), and the buyer's callback gets the answer. The lines come from the item's content record:
// a group's share of the groups, each entry's share of its list's weights, fixed entries at
// 100 %, and lines of one thing merged into one row.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/items/shop_item.h"
#include "data/content_tables.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/dialog_window.h"

namespace riposte {

struct LootChanceLine {
  int32_t count = 0;
  int32_t percent = 0;
  std::vector<std::pair<int32_t, int32_t>> extraPairs;
  std::shared_ptr<ShopItem> product;
  bool hasReference = false;
  bool marked = false;
  // The entry's name: the reference's name in the second column.
  std::string name;
};

struct LootChanceColumns {
  std::vector<LootChanceLine> first;
  std::vector<LootChanceLine> second;
};

struct LootChances {
  static constexpr const char* kMarkedPrefix = "#";
  static constexpr const char* kSecondColumnPrefix = "perk.";
  static constexpr const char* kEqualSharePrefix = "equal";
  // A chance that rounds to nothing.
  static constexpr const char* kSmallChanceAlias = "loot_chance_small";

  using FindProduct = std::function<std::shared_ptr<ShopItem>(const std::string& name)>;
  using HasReference = std::function<bool(const std::string& name)>;
  // Default lookups: the shop catalogue's products; every second-column name has its record.
  static LootChanceColumns Build(const LootContainerDef& record, const FindProduct& findProduct = {},
                                 const HasReference& hasReference = {});
  // One row's text: the line, then each extra pair, one a line.
  static std::string RowText(const LootChanceLine& line);
  static std::string PercentText(int32_t percent);
};

class LootChanceRow : public engine::MonoBehaviour {
 public:
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> label;
  const engine::Ref<ResolutionImage>& GetIcon() const { return icon; }
  void SetIcon(engine::Ref<ResolutionImage> value) { icon = std::move(value); }
  const engine::Ref<LabelAlias>& GetLabel() const { return label; }
  void SetLabel(engine::Ref<LabelAlias> value) { label = std::move(value); }
};

class ShopItemDialog : public DialogWindow {
 public:
  static constexpr const char* kTypeName = "ShopItemDialog";
  static constexpr const char* kPrefabPath = "UI/Windows/ShopItemDialog";
  static constexpr const char* kRowPrefabPath = "UI/Windows/LootChanceRow";
  static constexpr const char* kConfirmAlias = "shop_item_buy";
  static constexpr const char* kDefaultIcon = "ui/common/icons.chest";
  static constexpr float kRowHeight = 120.0f;
  static constexpr int kRowFontSize = 72;
  static constexpr float kListHeight = 420.0f;

  engine::Ref<engine::ScrollRect> scrollBehaviour;
  engine::Ref<engine::Scrollbar> scrollIndicator;
  engine::Ref<engine::RectTransform> listContent;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::GameObject> rowPrefab;
  std::shared_ptr<ShopItem> item;
  LootChanceColumns lines;
  // Only the rows in view exist: a few, each showing the line at its place in the list and taking
  // another one as the list moves (line j sits in row j modulo their number).
  std::vector<engine::Ref<LootChanceRow>> rows;
  std::vector<int> rowLines;

  void OpenFromArgs(const std::any& args) override;
  void Update() override;
  void LayoutBody() override;
  // A drag or scroll of the list by a vertical movement.
  void OnListMoved(float dy);
  bool CanScroll() const;
  int LineCount() const { return static_cast<int>(lines.first.size() + lines.second.size()); }
  // The row showing line `index`, null while that line is out of view.
  engine::Ref<LootChanceRow> RowForLine(int index) const;
  std::string DumpState() const override;

  static void RegisterPrefab();

 private:
  void BuildRows();
  void ShowRowsInView();
  void BindRow(LootChanceRow& row, int index);
};

}  // namespace riposte
