/*
 * Builds the list screens' layout: two grids of optional cells and a list of shop entries.
 * KeepSection copies the section into a static document, so that the constructor can run on
 * KeptConfiguration() later, once ShopCatalog holds the products that the entries name. Structural
 * faults throw ConfigError and leave no layout, while an absent cell list or a nameless shop entry
 * is logged and reading goes on.
 */
#include "content/config/list_screen_layout.h"

#include <array>

#include <fmt/format.h>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace n_list_screen = list_screen_names;
static_assert(std::string_view(n_list_screen::kSection) ==
              names::master::sections::ListScreenLayoutElement);

// Reads the grid's size and fills its slots from the list's children in order.
template <class Cell>
void ReadGrid(pugi::xml_node grid, const char* gridName, int& columns, int& rows, int& option,
              std::vector<std::optional<Cell>>& cells) {
  pugi::xml_node size = RequireChild(grid, n_list_screen::kSize);
  columns =
      XmlUtils::GetInt(size.attribute(n_list_screen::kColumns), ListScreenLayout::kDefaultColumns);
  rows = XmlUtils::GetInt(size.attribute(n_list_screen::kRows), ListScreenLayout::kDefaultRows);
  option = XmlUtils::GetInt(size.attribute(n_list_screen::kOption), 0);
  // Multiplied in 64 bits because 65536 x 65536 overflows an int; here it is 4294967296 and
  // exceeds the limit. The signs are tested separately, since -2 x -3 would pass as 6.
  const int64_t slots = static_cast<int64_t>(columns) * static_cast<int64_t>(rows);
  if (columns < 0 || rows < 0 || slots > static_cast<int64_t>(ListScreenLayout::kMaxSlots)) {
    throw ConfigError(fmt::format("List-screen layout: grid '{}' of {} x {} slots", gridName,
                                  columns, rows));
  }
  // Slots start empty and fill from the front: the default 11 x 3 gives 33, so five cells leave 28
  // empty and a 34th cell throws.
  cells.assign(static_cast<std::size_t>(slots), std::nullopt);
  pugi::xml_node list = grid.child(n_list_screen::kList);
  if (!list) {
    Log::Info(fmt::format("List-screen layout: grid '{}' has no cells", gridName));
    return;
  }
  std::size_t slot = 0;
  for (pugi::xml_node child : list.children()) {
    if (child.type() != pugi::node_element) continue;
    if (slot >= cells.size()) {
      throw ConfigError(fmt::format("List-screen layout: grid '{}' holds more than {} cells",
                                    gridName, cells.size()));
    }
    cells[slot++].emplace(child);
  }
}

// This document owns the kept nodes. Node handles taken from it must not be used after
// ForgetKeptSection or another KeepSection.
pugi::xml_document& KeptDocument() {
  static pugi::xml_document document;
  return document;
}

}  // namespace

void ListScreenLayout::KeepSection(pugi::xml_node section) {
  // The old copy goes first, so a null section leaves nothing kept. The section must not lie in
  // the kept document itself, whose nodes are destroyed here.
  ForgetKeptSection();
  if (!section) return;
  // The constructor looks for the section among the children of its argument, hence the root
  // element around the copy.
  KeptDocument().append_child("configuration").append_copy(section);
}

pugi::xml_node ListScreenLayout::KeptConfiguration() { return KeptDocument().document_element(); }

void ListScreenLayout::ForgetKeptSection() { KeptDocument().reset(); }

GridCellTexts::GridCellTexts(pugi::xml_node element)
    : Name(XmlUtils::GetString(element.attribute(n_list_screen::kShopName), "")),
      SecondText(XmlUtils::GetString(element.attribute(n_list_screen::kSideSecond), "")),
      ThirdText(XmlUtils::GetString(element.attribute(n_list_screen::kSideThird), "")) {}

ListScreenLayout::ListScreenLayout(pugi::xml_node configuration) {
  // This is a handle and no copy, so the document behind it must outlive its use.
  element_ = RequireChild(configuration, n_list_screen::kSection);
  ReadGrid(RequireChild(element_, n_list_screen::kMainGrid), n_list_screen::kMainGrid, mainColumns_,
           mainRows_, mainOption_, mainCells_);
  ReadGrid(RequireChild(element_, n_list_screen::kSideGrid), n_list_screen::kSideGrid, sideColumns_,
           sideRows_, sideOption_, sideCells_);
  pugi::xml_node shop = RequireChild(element_, n_list_screen::kShop);
  // Counting first lets the limit be checked before the vector is sized or a product is looked up.
  std::size_t count = 0;
  for (pugi::xml_node child : shop.children()) {
    if (child.type() == pugi::node_element) ++count;
  }
  if (count > kMaxShopEntries) {
    throw ConfigError(fmt::format("List-screen layout: {} shop entries", count));
  }
  shopEntries_.assign(count, nullptr);
  std::size_t i = 0;
  for (pugi::xml_node child : shop.children()) {
    if (child.type() != pugi::node_element) continue;
    // The slot is taken before the name is checked, which keeps positions as in the document: if
    // the second of three entries is nameless, slots 0 and 2 are filled and slot 1 stays null.
    // Readers of the list must expect null.
    const std::size_t slot = i++;
    pugi::xml_attribute name = child.attribute(n_list_screen::kShopName);
    if (!name) {
      // The entry is skipped and the others still read: a warning, not a failed start.
      Log::Warning(fmt::format("List-screen layout: shop entry without a name at {}", slot));
      continue;
    }
    std::shared_ptr<ShopItem> product = ShopCatalog::Instance().FindById(name.value());
    if (!product) {
      throw ConfigError(
          fmt::format("List-screen layout: shop entry '{}' names no product", name.value()));
    }
    std::shared_ptr<ShopItem> entry = product->Clone();
    // Levels are cleared before the entry's own values load, and also when the entry has no values
    // child.
    entry->Levels.clear();
    if (pugi::xml_node values = child.child(n_list_screen::kShopValues)) entry->Load(values);
    shopEntries_[slot] = std::move(entry);
  }
}

// Repeats the check on the filled cells at each call. It sets flags but does not clear one when a
// later check passes.
std::vector<std::optional<GridCellRecord>>& ListScreenLayout::GetMainCells() {
  for (auto& cell : mainCells_) {
    if (cell && !cell->Check()) cell->SetFlag(true);
  }
  return mainCells_;
}

void ListScreenLayout::GetMainGrid(int& columns, int& rows, int& option) const {
  columns = mainColumns_;
  rows = mainRows_;
  option = mainOption_;
}

void ListScreenLayout::GetSideGrid(int& columns, int& rows, int& option) const {
  columns = sideColumns_;
  rows = sideRows_;
  option = sideOption_;
}

const GridCellRecord* ListScreenLayout::FindMainCell(std::string_view item) const {
  for (const auto& cell : mainCells_) {
    if (cell && cell->Item() == item) return &*cell;
  }
  return nullptr;
}

std::optional<std::string> InventorySlots::GetCategoryName(int slot) {
  static constexpr std::array<const char*, kCount> kNames = {
      "weapon", "armor", "helmet", "charm", "tonic", "pack", "plain", "store"};
  // Slots run from 0 ("weapon") to 7 ("store"); -1 and 8 give nullopt.
  if (slot < 0 || slot >= kCount) return std::nullopt;
  return std::string(kNames[static_cast<std::size_t>(slot)]);
}

}  // namespace riposte
