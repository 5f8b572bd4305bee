/*
 * Builds the stat table once and refills it on each Show. Build lays out a head line and one
 * hidden row per known stat, so it must run before Show, which uses the head and the stored height
 * without checking them. Show gets the data from Lines, puts it into the rows from the first on
 * and switches rows, heads and the whole view on or off. The lines are kept, so DumpState reports
 * the data and not the labels.
 */
#include "services/stat_comparison_view.h"

#include "device/resources.h"
#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr const char* kFontPath = "fonts/Ui";
constexpr int kTextSize = 14;
constexpr int kHeadSize = 12;
// Room for the longest stat name of the shipped languages ("Deckung", "Defence").
constexpr float kNameWidth = 62.0f;
constexpr float kHeadGap = 5.0f;
// The head and each row take one such height, so a head with all four stats needs 85 units.
constexpr float kRowHeight = 17.0f;
const engine::Color kHeadColour(0.75f, 0.80f, 0.95f, 1.0f);

Ref<GameObject> Child(const char* name, engine::Transform& parent, engine::Vector2 size, engine::Vector2 at) {
  return prefab_kit::Child(Ref<engine::Transform>(&parent), name, size, at);
}

// Makes a text label in the view's font. Raycasts are off so that the label does not catch touches
// meant for what lies beneath it.
Ref<LabelAlias> Label(engine::Transform& parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                      engine::TextAnchor anchor, engine::Color color = engine::Color::white(),
                      int textSize = kTextSize) {
  auto label = Child(name, parent, size, at)->AddComponent<LabelAlias>();
  label->set_font(device::Resources::Load<engine::Font>(kFontPath));
  label->SetBaseFontSize(textSize);
  label->set_fontSize(textSize);
  label->set_color(color);
  label->set_alignment(anchor);
  label->set_raycastTarget(false);
  return label;
}

// A stat that Apply does not give counts as 0, which lets Lines treat a missing stat and a zero
// one alike.
int32_t StatOf(const ShopItem& product, const char* stat) {
  int32_t value = 0;
  if (!product.Stats.Apply(stat, value, false, false)) return 0;
  return value;
}

// FormatInt writes the minus itself, so only a rise needs a sign added: 5 gives "+5", -3 gives
// "-3".
std::string Signed(int32_t change) {
  return change > 0 ? "+" + engine::FormatInt(change) : engine::FormatInt(change);
}

}  // namespace

// Light enough on the panel's dark plate to read at 4.5:1.
const engine::Color StatComparisonView::kRise(0.55f, 0.95f, 0.55f, 1.0f);
const engine::Color StatComparisonView::kFall(1.0f, 0.6f, 0.55f, 1.0f);

std::vector<StatComparisonView::Line> StatComparisonView::Lines(const ShopItem& product, const ShopItem* next) {
  std::vector<Line> lines;
  for (const char* stat : kStats) {
    Line line;
    line.stat = stat;
    line.value = StatOf(product, stat);
    if (next) line.next = StatOf(*next, stat);
    // Dropped only when both sides are 0: 0 against 4 stays, and so does 3 against 0. Without a
    // next grade the value alone decides.
    if (line.value == 0 && line.next.value_or(0) == 0) continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

Ref<StatComparisonView> StatComparisonView::Build(engine::Transform& parent, engine::Vector2 size, engine::Vector2 at) {
  auto go = Child(kObjectName, parent, size, at);
  auto view = go->AddComponent<StatComparisonView>();
  view->width_ = size.x;
  view->height_ = size.y;
  // Four columns: the stat's name, its value now, the next grade's, the change.
  const float top = size.y / 2.0f - kRowHeight / 2.0f;
  const float nameWidth = kNameWidth;
  const float column = (size.x - nameWidth) / 3.0f;
  const float left = -size.x / 2.0f;
  // Gives a column's centre, measured from the middle of the view. At a width of 200 the number
  // columns are (200 - 62) / 3 = 46 wide, and the centres lie at -69, -15, 31 and 77.
  const auto x = [&](int at) { return at == 0 ? left + nameWidth / 2.0f : left + nameWidth + column * (at - 0.5f); };
  // The heads run over more than their column, so that a word longer than a number still fits:
  // "now" ends where the values end, the next grade's level starts a little into its column.
  auto head = Child("Head", *go->transform(), {size.x, kRowHeight}, {0.0f, top});
  view->head_ = head;
  const float nowRight = left + nameWidth + column;
  // Spans the name and value columns and is right-aligned at the value column's right edge. At a
  // width of 200 that edge is at 8, the label is 108 wide and its centre is at -46.
  view->now_head_ = Label(*head->transform(), "Now", {nameWidth + column, kRowHeight},
                          {nowRight - (nameWidth + column) / 2.0f, 0.0f}, engine::TextAnchor::MiddleRight, kHeadColour,
                          kHeadSize);
  view->now_head_->SetAlias(kNowAlias);
  const float nextLeft = nowRight + kHeadGap;
  const float nextWidth = size.x / 2.0f - nextLeft;
  view->next_head_ = Label(*head->transform(), "Next", {nextWidth, kRowHeight}, {nextLeft + nextWidth / 2.0f, 0.0f},
                           engine::TextAnchor::MiddleLeft, kHeadColour, kHeadSize);
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    // Slot 0 is the head's, so row i starts one height lower. Show moves the rows again, since
    // they go up by one when the heads are hidden.
    const float y = top - kRowHeight * static_cast<float>(i + 1);
    auto rowObject = Child(("Row" + engine::FormatInt(static_cast<int64_t>(i))).c_str(), *go->transform(),
                           {size.x, kRowHeight}, {0.0f, y});
    Row row;
    row.object = rowObject;
    // From here to the end of the loop body this name hides the parameter `at`, the view's own
    // position.
    engine::Transform& at = *rowObject->transform();
    row.name = Label(at, "Name", {nameWidth, kRowHeight}, {x(0), 0.0f}, engine::TextAnchor::MiddleLeft);
    row.value = Label(at, "Value", {column, kRowHeight}, {x(1), 0.0f}, engine::TextAnchor::MiddleCenter);
    row.next = Label(at, "NextValue", {column, kRowHeight}, {x(2), 0.0f}, engine::TextAnchor::MiddleCenter);
    row.change = Label(at, "Change", {column, kRowHeight}, {x(3), 0.0f}, engine::TextAnchor::MiddleCenter);
    rowObject->SetActive(false);
    view->rows_.push_back(std::move(row));
  }
  go->SetActive(false);
  return view;
}

void StatComparisonView::Show(const ShopItemPtr& product, const ShopItemPtr& next, bool compare) {
  // Comparing needs the flag and both products. The later uses of next rest on this, as comparing_
  // is never true with a null next.
  comparing_ = compare && product && next;
  lines_ = product ? Lines(*product, comparing_ ? next.get() : nullptr) : std::vector<Line>{};
  // All rows are cleared first, because the new product may fill fewer of them than the last one
  // did.
  for (Row& row : rows_) {
    row.object->SetActive(false);
    for (const auto& label : {row.name, row.value, row.next, row.change}) label->SetText("");
  }
  const std::size_t shown = std::min(lines_.size(), rows_.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const Line& line = lines_[i];
    Row& row = rows_[i];
    row.object->SetActive(true);
    // Under the heads when compared, from the top otherwise.
    const float y = height_ / 2.0f - kRowHeight / 2.0f - kRowHeight * static_cast<float>(i + (comparing_ ? 1 : 0));
    row.object->GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, y});
    row.name->SetAlias(kStatAlias + line.stat);
    row.value->SetText(engine::FormatInt(line.value));
    if (comparing_ && line.next) {
      row.next->SetText(engine::FormatInt(*line.next));
      const int32_t change = *line.next - line.value;
      // An unchanged stat leaves the cell empty, so the fall colour that the next line picks for 0
      // is not seen.
      row.change->SetText(change == 0 ? std::string() : Signed(change));
      row.change->set_color(change > 0 ? kRise : kFall);
    }
  }
  // The heads say what the columns are only when there are two to tell apart.
  head_->SetActive(comparing_);
  if (comparing_) next_head_->SetText(Localization::Get(kNextAlias, {engine::FormatInt(next->ItemLevel)}));
  // The view switches itself on here, so a product with no lines hides the heads along with the
  // rows.
  gameObject()->SetActive(shown > 0);
}

// Gives for example "compare power=5>7 luck=0>2" or, without a comparison, "stats power=5".
std::string StatComparisonView::DumpState() const {
  std::string out = comparing_ ? "compare" : "stats";
  for (const Line& line : lines_) {
    out += " " + line.stat + "=" + engine::FormatInt(line.value);
    if (comparing_ && line.next) out += ">" + engine::FormatInt(*line.next);
  }
  return out;
}

}  // namespace riposte
