/*
 * Reads the product file into memory and answers lookups by scanning in file order. Load empties
 * the catalogue first, then reads groups, level groups and products, and last the sets and named
 * lists that refer to products. Add files each product both in the full list and in its category's
 * list. These lists and the named ones share the same ShopItem objects, so a change to a product
 * shows in all of them. Content beyond a limit is dropped while the part already read stays.
 */
#include "content/items/shop_catalog.h"

#include <algorithm>

#include "data/xml_utils.h"
#include "storage/file_util.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Holding the catalogue by pointer lets ResetForTests destroy it and the next Instance call build
// a fresh one. References taken before a reset are then dangling.
std::unique_ptr<ShopCatalog>& ShopCatalogSlot() {
  static std::unique_ptr<ShopCatalog> slot;
  return slot;
}

}  // namespace

ShopCatalog& ShopCatalog::Instance() {
  auto& slot = ShopCatalogSlot();
  if (!slot) slot = std::make_unique<ShopCatalog>();
  return *slot;
}

void ShopCatalog::ResetForTests() {
  ShopCatalogSlot().reset();
}

namespace {

// The level children of a parent, at most the bound, in document order.
std::vector<ShopItemLevel> ReadLevels(pugi::xml_node parent, const std::string& groupName,
                                      std::string_view owner, const StatNameIndex& statNames) {
  std::vector<ShopItemLevel> levels;
  for (pugi::xml_node node : parent.children(catalog_names::kLevel)) {
    // Tested before adding, so exactly 256 levels pass without a message; the 257th logs the error
    // and ends the loop.
    if (levels.size() >= ShopCatalog::kMaxLevels) {
      Log::ErrorFormat("{0} has more than {1} levels; the rest is ignored", owner, ShopCatalog::kMaxLevels);
      break;
    }
    levels.emplace_back(node, groupName, &statNames);
  }
  return levels;
}

}  // namespace

const ShopLevelGroup* ShopCatalog::FindLevelGroup(std::string_view name) const {
  // A level group whose element has no id is stored under an empty name, so without this test an
  // empty query would find it.
  if (name.empty()) return nullptr;
  for (const auto& group : level_groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// A group beyond the limit is dropped without a log line, unlike in Load.
void ShopCatalog::AddLevelGroup(ShopLevelGroup group) {
  if (level_groups_.size() < kMaxLevelGroups) level_groups_.push_back(std::move(group));
}

namespace {

// A sale whose window is empty or reversed would never be in force: left out, logged.
SaleOfferPtr ReadSale(pugi::xml_node node, const std::string& productId) {
  auto sale = std::make_shared<SaleOffer>();
  sale->Label = XmlUtils::GetString(node.attribute(catalog_names::kSaleName));
  sale->StartTime = XmlUtils::GetLong(node.attribute(catalog_names::kSaleStart), 0);
  sale->EndTime = XmlUtils::GetLong(node.attribute(catalog_names::kSaleEnd), 0);
  sale->PriceText = XmlUtils::GetString(node.attribute(catalog_names::kSalePrice));
  sale->PriceNumber = sale->PriceText;
  sale->Timed = true;
  // Equal times count as empty: start 100 with end 100 is refused, end 101 is kept. A sale with
  // neither time reads 0 and 0 and is refused too.
  if (sale->EndTime <= sale->StartTime) {
    Log::ErrorFormat("The sale of product {0} ends before it starts; it is left out", productId);
    return nullptr;
  }
  return sale;
}

}  // namespace

namespace {

// The element children of a section, at most kMaxEntries, each an entry of the context.
std::vector<CatalogEntry> ReadEntries(pugi::xml_node parent, const std::string& context, std::string_view owner) {
  std::vector<CatalogEntry> entries;
  for (pugi::xml_node node : parent.children()) {
    if (node.type() != pugi::node_element) continue;
    if (entries.size() >= ShopCatalog::kMaxEntries) {
      Log::ErrorFormat("{0} holds more than {1} entries; the rest is ignored", owner, ShopCatalog::kMaxEntries);
      break;
    }
    entries.emplace_back(node, context);
    // The number is the entry's place among the kept elements, from 0; comments and text between
    // them do not count.
    entries.back().Number = static_cast<int32_t>(entries.size() - 1);
  }
  return entries;
}

// The values the catalogue reads of a product beside the item's own.
void ReadCatalogValues(pugi::xml_node node, ShopItem& item) {
  namespace c = catalog_names;
  // An absent or empty attribute leaves the value the item already has. The counter amount
  // differs: it is written each time, and a negative one becomes 0.
  if (const char* key = node.attribute(c::kSaleKey).value(); *key) item.SaleKey = key;
  if (const char* kind = node.attribute(c::kKind).value(); *kind) item.Kind = kind;
  if (const char* counter = node.attribute(c::kCounterName).value(); *counter) item.CounterName = counter;
  item.CounterAmount = std::max<int64_t>(0, XmlUtils::GetLong(node.attribute(c::kCounterAmount), 0));
  if (pugi::xml_node content = node.child(c::kContent)) {
    item.ContentEntries = ReadEntries(content, content.attribute(c::kContentName).value(), item.Id);
  }
}

}  // namespace

// Drops the catalogue's own references; a product still held elsewhere lives on. Pointers to
// category lists stay valid and see an empty list, but pointers to named lists do not survive.
void ShopCatalog::Clear() {
  products_.clear();
  level_groups_.clear();
  item_sets_.Clear();
  lists_.clear();
  for (auto& list : categories_) list.clear();
  groups_.clear();
  featured_.reset();
}

void ShopCatalog::ReadGroups(pugi::xml_node section) {
  for (pugi::xml_node node : section.children(catalog_names::kGroup)) {
    if (groups_.size() >= kMaxGroups) {
      Log::ErrorFormat("The product list holds more than {0} groups; the rest is ignored", kMaxGroups);
      break;
    }
    ShopGroup group;
    group.Name = node.attribute(catalog_names::kGroupName).value();
    group.Entries = ReadEntries(node, group.Name, group.Name);
    groups_.push_back(std::move(group));
  }
}

void ShopCatalog::ReadNamedLists(pugi::xml_node section) {
  std::size_t count = 0;
  for (pugi::xml_node node : section.children(catalog_names::kList)) {
    // Counts each list element, refused ones included, so 256 unnamed lists use up the limit.
    if (count++ >= kMaxNamedLists) {
      Log::ErrorFormat("The product list holds more than {0} named lists; the rest is ignored", kMaxNamedLists);
      break;
    }
    const std::string name = node.attribute(catalog_names::kListName).value();
    // A category's name would hide its list.
    if (name.empty() || CategoryIndex(name) >= 0) {
      Log::ErrorFormat("A named product list needs a name that is no category, not '{0}'", name);
      continue;
    }
    // A repeated name starts over, so the last list of a name wins. The list exists even when none
    // of its ids is found.
    std::vector<std::shared_ptr<ShopItem>>& list = lists_[name];
    list.clear();
    for (pugi::xml_node item : node.children(catalog_names::kListItem)) {
      if (list.size() >= kMaxProducts) break;
      const std::string id = item.attribute(catalog_names::kEntryId).value();
      if (std::shared_ptr<ShopItem> product = FindById(id)) {
        list.push_back(std::move(product));
      } else {
        Log::ErrorFormat("The product list {0} names no product {1}", name, id);
      }
    }
  }
}

bool ShopCatalog::Load(pugi::xml_node root, const std::vector<std::string>& statNames) {
  // Clearing comes before the root test, so a document without the expected root leaves an empty
  // catalogue.
  Clear();
  if (!root) return false;
  ReadGroups(root.child(catalog_names::kGroups));
  const StatNameIndex statIndex(statNames);
  for (pugi::xml_node node : root.children(catalog_names::kLevelGroup)) {
    if (level_groups_.size() >= kMaxLevelGroups) {
      Log::ErrorFormat("The product list holds more than {0} level groups; the rest is ignored",
                       kMaxLevelGroups);
      break;
    }
    ShopLevelGroup group;
    group.name = node.attribute(catalog_names::kLevelGroupId).value();
    group.levels = ReadLevels(node, group.name, group.name, statIndex);
    level_groups_.push_back(std::move(group));
  }
  int32_t position = 0;
  for (pugi::xml_node node : root.children(catalog_names::kProduct)) {
    // The position advances for skipped products too: of three products whose second has no id,
    // the kept ones get 0 and 2. CatalogIndex is therefore no index into products_.
    const int32_t index = position++;
    if (products_.size() >= kMaxProducts) {
      Log::ErrorFormat("The product list holds more than {0} products; the rest is ignored",
                       kMaxProducts);
      break;
    }
    auto item = std::make_shared<ShopItem>(node);
    item->CatalogIndex = index;
    if (item->Id.empty()) {
      Log::Error("A product without id is skipped");
      continue;
    }
    if (!statNames.empty()) item->LoadFightValues(node, statIndex);
    if (pugi::xml_node levels = node.child(catalog_names::kLevels)) {
      item->AddLevels(ReadLevels(levels, item->LevelTableName, item->Id, statIndex));
      // Sorting waits until the product's own levels are added to those the item may already have.
      item->SortLevels();
    }
    // A refused sale comes back null, so StoreSale is then null.
    if (pugi::xml_node sale = node.child(catalog_names::kSale)) item->StoreSale = ReadSale(sale, item->Id);
    ReadCatalogValues(node, *item);
    Add(std::move(item));
  }
  // Only the pack category is searched, so the featured id in another category does not count.
  // Without a match featured_ stays null from Clear.
  for (const auto& product : categories_[catalog_names::kPackCategory]) {
    if (product->Id == catalog_names::kFeaturedId) {
      featured_ = product;
      break;
    }
  }
  // Sets and named lists name products, so they are read after them.
  item_sets_.Load(root.child(item_set_names::kSets), this);
  ReadNamedLists(root.child(catalog_names::kLists));
  return true;
}

// An empty file counts as missing. Both failures here return before Load, so the earlier catalogue
// stays in place.
bool ShopCatalog::LoadFile(std::string_view name, const std::vector<std::string>& statNames) {
  const std::string text = FileUtil::ReadTextWithCacheOverride(name);
  if (text.empty()) {
    Log::ErrorFormat("The product file {0} is missing", name);
    return false;
  }
  auto document = XmlUtils::LoadText(text, true, false, false, name);
  if (!document) {
    Log::ErrorFormat("The product file {0} is damaged", name);
    return false;
  }
  return Load(document->child(catalog_names::kRoot), statNames);
}

void ShopCatalog::Add(std::shared_ptr<ShopItem> item) {
  if (!item || products_.size() >= kMaxProducts) return;
  // The category list takes its copy of the pointer before the move below empties item. A product
  // of an unknown category goes into products_ only.
  if (const int category = CategoryIndex(item->Category); category >= 0) categories_[category].push_back(item);
  products_.push_back(std::move(item));
}

std::vector<std::shared_ptr<ShopItem>>* ShopCatalog::GetListByName(std::string_view name) {
  if (const int category = CategoryIndex(name); category >= 0) return &categories_[category];
  // The map's transparent comparison lets find take the string_view without building a string.
  const auto found = lists_.find(name);
  return found == lists_.end() ? nullptr : &found->second;
}

const std::vector<std::shared_ptr<ShopItem>>* ShopCatalog::FindList(std::string_view name) const {
  if (const int category = CategoryIndex(name); category >= 0) return &categories_[category];
  const auto found = lists_.find(name);
  return found == lists_.end() ? nullptr : &found->second;
}

std::shared_ptr<ShopItem> ShopCatalog::FindById(std::string_view id) const {
  // Ids may repeat, as Add does not compare them; the earlier product then hides the later one. No
  // null test is needed because Add refuses null.
  for (const auto& item : products_) {
    if (item->Id == id) return item;
  }
  return nullptr;
}

}  // namespace riposte
