#pragma once
// The purchase panel's stat rows: the stats a product brings into a fight, one row each, and,
// while an upgrade is offered, beside each the value of its next grade and the change (green
// when it rises, red when it falls). A product without any of the shown stats shows no rows and
// the view hides itself, so that the panel's buttons keep the room.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/label_alias.h"

namespace riposte {

class StatComparisonView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "Comparison";
  // The stats shown, in their order (the shop's item view names the same).
  static constexpr std::array<const char*, 4> kStats = {"power", "defence", "guard", "luck"};
  // Texts: a stat's name is kStatAlias + the stat; the columns' heads.
  static constexpr const char* kStatAlias = "purchase_stat_";
  static constexpr const char* kNowAlias = "purchase_compare_now";
  static constexpr const char* kNextAlias = "purchase_compare_next";  // {0} the next grade's level
  static const engine::Color kRise;
  static const engine::Color kFall;

  // One stat's row: its value now and, compared, its next grade's.
  struct Line {
    std::string stat;
    int32_t value = 0;
    std::optional<int32_t> next;
  };
  // The rows of a product, against its next grade when one is given: a stat is listed when it
  // is not 0 in either (a stat the next grade takes away shows too).
  static std::vector<Line> Lines(const ShopItem& product, const ShopItem* next);

  struct Row {
    engine::Ref<engine::GameObject> object;
    engine::Ref<LabelAlias> name;
    engine::Ref<LabelAlias> value;
    engine::Ref<LabelAlias> next;
    engine::Ref<LabelAlias> change;
  };

  // Clears the rows and fills them from the product, compared with `next` when `compare` is on
  // and a next grade is given; hides the view when no row is left.
  void Show(const ShopItemPtr& product, const ShopItemPtr& next, bool compare);
  bool IsComparing() const { return comparing_; }
  const std::vector<Line>& Shown() const { return lines_; }
  const std::vector<Row>& Rows() const { return rows_; }
  std::string DumpState() const override;

  // The view under the parent, `size` wide and high, centred at `at`; hidden until shown.
  static engine::Ref<StatComparisonView> Build(engine::Transform& parent, engine::Vector2 size, engine::Vector2 at);

 private:
  engine::Ref<engine::GameObject> head_;
  engine::Ref<LabelAlias> now_head_;
  engine::Ref<LabelAlias> next_head_;
  std::vector<Row> rows_;
  std::vector<Line> lines_;
  bool comparing_ = false;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

}  // namespace riposte
