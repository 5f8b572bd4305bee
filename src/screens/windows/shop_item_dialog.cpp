/*
 * Turns a loot container's content record into rows of icon, counts and chances, and shows them in
 * a scrolling dialog. Opening the dialog resolves its argument to a record name, lets
 * LootChances::Build flatten and merge the record into two columns, then creates a small pool of
 * row objects. From then on the scroll indicator's value is the source of the list position: drags
 * change that value, Update turns it into an offset, and the pooled rows are bound again to the
 * lines that came into view. The pool, the line bound to each slot and the merged columns belong
 * together, so new lines need a rebuild of the rows before the next update.
 */
#include "screens/windows/shop_item_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "content/items/shop_catalog.h"
#include "core/services/game_content.h"
#include "core/util/name_map.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/text/item_names.h"

namespace riposte {

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Collects raw, unmerged lines for both columns while Build walks the record.
struct Builder {
  LootChances::FindProduct findProduct;
  LootChances::HasReference hasReference;
  LootChanceColumns columns;

  // A weighted entry's chance is its share of this list's weights, rounded down; the percent
  // passed in only reaches entries that precede the first weighted one. With percent 50 and
  // weights 0, 1 and 3 the lines read 50, 25 and 75. A weightless entry after a weighted one
  // repeats that one's chance, so the order of entries matters.
  void AddEntries(const std::vector<LootItem>& entries, int32_t percent) {
    float sum = 0.0f;
    for (const LootItem& entry : entries) sum += entry.weight;
    int32_t running = percent;
    for (const LootItem& entry : entries) {
      // An entry without a weight keeps the running chance; a weight over a zero sum would be
      // no number, so it keeps it too.
      if (entry.weight != 0.0f && sum != 0.0f) {
        running = static_cast<int32_t>(std::floor(entry.weight / sum * 100.0f));
      }
      LootChanceLine line;
      line.name = entry.key;
      line.count = entry.count;
      line.percent = running;
      line.product = findProduct ? findProduct(entry.key) : nullptr;
      line.marked = StartsWith(entry.key, LootChances::kMarkedPrefix);
      if (StartsWith(entry.key, LootChances::kSecondColumnPrefix)) {
        // Without a predicate from the caller the record counts as existing, so the line can merge
        // and show an icon.
        line.hasReference = !hasReference || hasReference(entry.key);
        columns.second.push_back(std::move(line));
      } else {
        columns.first.push_back(std::move(line));
      }
    }
  }
};

// Lines of one thing share a key: every marked line is one thing, a product is its id, and a
// line without a product is its entry's name. Second-column lines are one thing by name when
// their record exists; the others never merge.
std::optional<std::string> MergeKey(const LootChanceLine& line, bool first) {
  // The leading letters in the first column's keys keep the kinds apart: a product whose id equals
  // another line's name still gets its own row. Second-column names need no letter because the
  // columns are merged separately.
  if (!first) return line.hasReference ? std::optional<std::string>(line.name) : std::nullopt;
  if (line.marked) return std::string("m");
  if (line.product) return "p" + line.product->Id;
  return "n" + line.name;
}

// Keeps the order of first appearance. Equal counts add their percents, and a different count
// becomes an extra pair on the same row: A x1 20, A x5 10, A x1 5 gives one row with x1 at 25 and
// the pair x5 at 10.
std::vector<LootChanceLine> Merge(const std::vector<LootChanceLine>& lines, bool first) {
  std::vector<LootChanceLine> merged;
  std::unordered_map<std::string, std::size_t> byKey;
  for (const LootChanceLine& line : lines) {
    const auto key = MergeKey(line, first);
    LootChanceLine* match = nullptr;
    if (key) {
      // The map stores positions, not pointers, since push_back may move the merged lines. The
      // size taken here is the index the new line gets a few statements below.
      const auto [at, added] = byKey.try_emplace(*key, merged.size());
      if (!added) match = &merged[at->second];
    }
    if (!match) {
      merged.push_back(line);
      continue;
    }
    if (match->count == line.count) {
      match->percent += line.percent;
      continue;
    }
    bool added = false;
    for (auto& pair : match->extraPairs) {
      if (pair.first == line.count) {
        pair.second += line.percent;
        added = true;
        break;
      }
    }
    if (!added) match->extraPairs.emplace_back(line.count, line.percent);
  }
  return merged;
}

}  // namespace

LootChanceColumns LootChances::Build(const LootContainerDef& record, const FindProduct& findProduct,
                                     const HasReference& hasReference) {
  Builder builder;
  // The shop catalogue answers when the caller gives no lookup. The fixed items below call the
  // lookup without testing it, so it has to be set here.
  builder.findProduct = findProduct ? findProduct : [](const std::string& name) {
    return ShopCatalog::Instance().FindById(name);
  };
  builder.hasReference = hasReference;
  const float groups = static_cast<float>(record.groups.size());
  for (const LootGroup& group : record.groups) {
    // A group's weight is divided by the number of groups, not by the sum of their weights: weight
    // 1 among three groups gives 33. With no groups the loop doesn't run, so nothing is divided by
    // zero.
    const int32_t percent = static_cast<int32_t>(std::trunc(group.weight / groups * 100.0f));
    builder.AddEntries(group.items, percent);
    for (const LootGroup& sub : group.groups) {
      int32_t share = percent;
      // A subgroup inherits its parent's percent unless its name has the equal-share prefix; then
      // the percent is split by entry count, so 33 over four entries becomes 8.
      if (StartsWith(sub.name, kEqualSharePrefix)) {
        // An empty equal-share list has no entries to share among.
        share = sub.items.empty() ? percent
                                  : static_cast<int32_t>(std::trunc(1.0f / static_cast<float>(sub.items.size()) *
                                                                    static_cast<float>(percent)));
      }
      builder.AddEntries(sub.items, share);
    }
  }
  // Fixed items go to the first column whatever their name's prefix, and after the groups, so one
  // that shares a key with an earlier line joins that line's row.
  for (const auto& fixed : record.items) {
    LootChanceLine line;
    line.name = fixed.First;
    line.count = fixed.Second;
    line.percent = 100;
    line.product = builder.findProduct(fixed.First);
    builder.columns.first.push_back(std::move(line));
  }
  LootChanceColumns merged;
  merged.first = Merge(builder.columns.first, true);
  merged.second = Merge(builder.columns.second, false);
  return merged;
}

// Chances are cut to whole numbers before they get here, so a small one such as 1 in 300 arrives
// as 0 and is shown as the localized small-chance text.
std::string LootChances::PercentText(int32_t percent) {
  if (percent <= 0) return Localization::Get(kSmallChanceAlias);
  return engine::FormatInt(percent) + " %";
}

std::string LootChances::RowText(const LootChanceLine& line) {
  std::string text = "x" + engine::FormatInt(line.count) + "   " + PercentText(line.percent) + "\n";
  for (const auto& [count, percent] : line.extraPairs) {
    text += "x" + engine::FormatInt(count) + "   " + PercentText(percent) + "\n";
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The definition may hold a product or a plain name; a name wins over the product's id, and the
// item's id is used only when both leave the name empty. Arguments of another type still open the
// dialog, with an empty name.
void ShopItemDialog::OpenFromArgs(const std::any& args) {
  const auto* a = std::any_cast<ShopItemArgs>(&args);
  item = nullptr;
  std::string contentName;
  if (a) {
    if (const auto* product = std::any_cast<std::shared_ptr<ShopItem>>(&a->definition)) item = *product;
    if (item) contentName = item->Id;
    if (const auto* name = std::any_cast<std::string>(&a->definition)) contentName = *name;
    if (contentName.empty() && a->item) contentName = a->item->id;
    // The handler holds its own copy of the callback, so it doesn't depend on the arguments
    // outliving this call.
    if (a->callback) AddHandler(kResultEvent, Callback(this, [callback = a->callback](WindowResult r) { callback(r); }));
  }
  callback = nullptr;
  bodyText.clear();
  Open(item ? ItemNameAlias(item->Id, item->Title) : contentName, kConfirmAlias, WindowBase::kCancelCaption, 3);
  // Cleared before the lookup, so a missing record leaves an empty list, not the lines of an
  // earlier opening.
  lines = {};
  const auto content = GameContent::Service();
  const LootContainerDef* record = content ? content->FindRecord(contentName) : nullptr;
  if (!record) {
    Log::Warning("Shop item: no content record named " + contentName);
  } else {
    lines = LootChances::Build(*record);
  }
  BuildRows();
}

namespace {
// Enough rows to cover the view at any offset: the whole rows it holds and the two it cuts.
constexpr int kRowsInView = static_cast<int>(ShopItemDialog::kListHeight / ShopItemDialog::kRowHeight) + 2;
}  // namespace

// Makes at most one row per line and no more than the view needs. The two vectors run in parallel,
// and -1 marks a slot with no line yet, which forces its first binding.
void ShopItemDialog::BuildRows() {
  for (const auto& row : rows) {
    if (row) engine::Object::Destroy(row->gameObject());
  }
  rows.clear();
  rowLines.clear();
  if (!listContent || !rowPrefab) return;
  const int count = std::min(LineCount(), kRowsInView);
  for (int i = 0; i < count; ++i) {
    auto copy = engine::Object::Instantiate(rowPrefab, listContent, false);
    auto row = copy ? copy->GetComponent<LootChanceRow>() : nullptr;
    if (!row) {
      if (copy) engine::Object::Destroy(copy);
      break;
    }
    auto rect = copy->GetComponent<engine::RectTransform>();
    // Anchored to the top centre of the content, so that BindRow can place a row by its distance
    // below the top.
    rect->set_anchorMin({0.5f, 1.0f});
    rect->set_anchorMax({0.5f, 1.0f});
    rows.push_back(row);
    rowLines.push_back(-1);
  }
  // The content gets the length of all lines, not of the pooled rows, because the scroll range is
  // worked out from it.
  const float listLength = rows.empty() ? 0.0f : kRowHeight * static_cast<float>(LineCount());
  listContent->set_sizeDelta({listContent->sizeDelta().x, listLength});
  ShowRowsInView();
}

// Gives null for a line that no pooled row shows at the moment, so callers must expect that for
// lines scrolled away.
engine::Ref<LootChanceRow> ShopItemDialog::RowForLine(int index) const {
  if (rows.empty() || index < 0 || index >= LineCount()) return nullptr;
  const std::size_t slot = static_cast<std::size_t>(index) % rows.size();
  return rowLines[slot] == index ? rows[slot] : nullptr;
}

void ShopItemDialog::ShowRowsInView() {
  const int pool = static_cast<int>(rows.size());
  if (pool == 0 || !listContent) return;
  const float offset = std::max(0.0f, listContent->anchoredPosition().y);
  // The upper bound can't be negative because the pool was made no larger than the line count;
  // std::clamp relies on that. With 20 lines and 6 rows the first line stops at 14, which leaves
  // 14 to 19 bound.
  const int first = std::clamp(static_cast<int>(std::floor(offset / kRowHeight)), 0, LineCount() - pool);
  for (int index = first; index < first + pool; ++index) {
    const std::size_t slot = static_cast<std::size_t>(index % pool);
    if (rowLines[slot] == index || !rows[slot]) continue;
    BindRow(*rows[slot], index);
    rowLines[slot] = index;
  }
}

// The index runs through the first column and then on into the second. Rows are reused, so
// whatever differs between lines has to be set again here, including the icon's visibility and
// scale.
void ShopItemDialog::BindRow(LootChanceRow& row, int index) {
  const bool firstColumn = index < static_cast<int>(lines.first.size());
  const LootChanceLine& line =
      firstColumn ? lines.first[static_cast<std::size_t>(index)]
                  : lines.second[static_cast<std::size_t>(index) - lines.first.size()];
  if (auto rect = row.GetComponent<engine::RectTransform>()) {
    rect->set_anchoredPosition({0.0f, -kRowHeight * (static_cast<float>(index) + 0.5f)});
  }
  if (row.label) {
    // A thing of several counts shows a line each: together they fill the row, never spill out.
    const int count = 1 + static_cast<int>(line.extraPairs.size());
    // Divides the usable text height by the number of counts, rounding down: if 80 units are
    // usable, two counts get size 40 each.
    const int size = count == 1 ? kRowFontSize : static_cast<int>((kRowHeight - 10.0f) * 0.8f) / count;
    row.label->SetBaseFontSize(size);
    row.label->set_fontSize(size);
    row.label->SetText(LootChances::RowText(line));
  }
  if (!row.icon) return;
  std::string path;
  float scale = 1.0f;
  if (firstColumn) {
    path = line.product ? NameMap::GetIconPath(line.product->Id) : kDefaultIcon;
    scale = line.product ? 1.0f : 0.75f;
  } else if (line.hasReference) {
    path = NameMap::GetIconPath(line.name);
    scale = 0.7f;
  }
  // A path equal to the entry's own name is treated as no icon found.
  if (path.empty() || path == line.name) path = kDefaultIcon;
  const bool shown = firstColumn || line.hasReference;
  if (row.icon->gameObject()->activeSelf() != shown) row.icon->gameObject()->SetActive(shown);
  if (!shown) return;
  row.icon->SetPath(path);
  // A product the art set has no icon for shows the container's own, not a white plate.
  if (!row.icon->sprite()) row.icon->SetPath(kDefaultIcon);
  row.icon->transform()->set_localScale({scale, scale, 1.0f});
}

void ShopItemDialog::LayoutBody() {
  DialogWindow::LayoutBody();
  // The body is the list's view, whatever its text.
  if (auto rect = GetBodyRect()) rect->set_sizeDelta({rect->sizeDelta().x, kListHeight});
}

bool ShopItemDialog::CanScroll() const {
  if (!listContent || !viewport) return false;
  // The margin keeps a list that just fits from scrolling, and keeps OnListMoved from dividing by
  // a zero range.
  return listContent->sizeDelta().y >= viewport->sizeDelta().y + 0.01f;
}

// Overwrites the content's position on each call, so code that wants to scroll must change the
// indicator. Content of 1000 in a view of 600 with the indicator at 0.5 sits at 200. A list that
// fits, or has no indicator, stays at the top.
void ShopItemDialog::Update() {
  const bool can = CanScroll();
  if (scrollIndicator) scrollIndicator->gameObject()->SetActive(can);
  if (scrollBehaviour) scrollBehaviour->set_enabled(can);
  if (!listContent) return;
  engine::Vector2 at = listContent->anchoredPosition();
  at.y = can ? (listContent->sizeDelta().y - viewport->sizeDelta().y) * (scrollIndicator ? scrollIndicator->value() : 0.0f)
             : 0.0f;
  listContent->set_anchoredPosition(at);
  ShowRowsInView();
}

// Converts a drag distance into a fraction of the range: 40 over a range of 400 moves the
// indicator by 0.1. The content follows at the next Update.
void ShopItemDialog::OnListMoved(float dy) {
  if (dy == 0.0f || !CanScroll() || !scrollIndicator) return;
  const float range = listContent->sizeDelta().y - viewport->sizeDelta().y;
  scrollIndicator->set_value(std::clamp(dy / range + scrollIndicator->value(), 0.0f, 1.0f));
}

std::string ShopItemDialog::DumpState() const {
  return DialogWindow::DumpState() + " lines=" + engine::FormatInt(static_cast<int>(lines.first.size())) + "+" +
         engine::FormatInt(static_cast<int>(lines.second.size()));
}

// The row prefab is registered first because the window's builder fetches it as a template. The
// checks let this be called again without registering anything twice.
void ShopItemDialog::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kRowPrefabPath)) {
    engine::Prefabs::Register(kRowPrefabPath, "LootChanceRow", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->set_sizeDelta({1900.0f, kRowHeight - 10.0f});
      auto row = root.AddComponent<LootChanceRow>();
      auto iconObject = window_prefab::Child("Icon", root, {96.0f, 96.0f}, {-850.0f, 0.0f});
      row->icon = iconObject->AddComponent<ResolutionImage>();
      row->icon->set_raycastTarget(false);
      auto labelObject = window_prefab::Child("Label", root, {1600.0f, kRowHeight - 10.0f}, {60.0f, 0.0f});
      row->label = window_prefab::Label(*labelObject, kRowFontSize);
      row->label->set_alignment(engine::TextAnchor::MiddleLeft);
      row->label->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
    });
  }
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<ShopItemDialog>();
      DialogWindow::BuildParts(root, *window);
      auto view = window_prefab::Child("Viewport", *window->body, {2000.0f, kListHeight}, {0.0f, 0.0f});
      view->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
      view->AddComponent<engine::Mask>();
      window->viewport = view->GetComponent<engine::RectTransform>();
      auto content = window_prefab::Child("Content", *view, {2000.0f, 0.0f}, {0.0f, 0.0f});
      window->listContent = content->GetComponent<engine::RectTransform>();
      window->listContent->set_anchorMin({0.5f, 1.0f});
      window->listContent->set_anchorMax({0.5f, 1.0f});
      // With the pivot at the top edge, a longer content grows downwards and offset 0 shows the
      // first line.
      window->listContent->set_pivot({0.5f, 1.0f});
      window->scrollBehaviour = view->AddComponent<engine::ScrollRect>();
      window->scrollBehaviour->set_content(window->listContent);
      window->scrollBehaviour->set_viewport(window->viewport);
      // The indicator places the list; the scroll behaviour only takes the drags.
      window->scrollBehaviour->set_horizontal(false);
      window->scrollBehaviour->set_vertical(false);
      auto bar = window_prefab::Child("ScrollIndicator", *window->body, {30.0f, kListHeight}, {1030.0f, 0.0f});
      window->scrollIndicator = bar->AddComponent<engine::Scrollbar>();
      window->rowPrefab = engine::Prefabs::Template(kRowPrefabPath);
    });
  }
  if (UiRoot::TypeNameOf(typeid(ShopItemDialog)).empty()) {
    UiRoot::RegisterWindowPrefab<ShopItemDialog>(kTypeName, kPrefabPath);
  }
}

}  // namespace riposte
