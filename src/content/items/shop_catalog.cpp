#include "content/items/shop_catalog.h"

#include "data/xml_utils.h"
#include "storage/file_util.h"
#include "foundation/log.h"

namespace riposte {
namespace {

std::unique_ptr<ShopCatalog>& Slot() {
  static std::unique_ptr<ShopCatalog> slot;
  return slot;
}

}  // namespace

ShopCatalog& ShopCatalog::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ShopCatalog>();
  return *slot;
}

void ShopCatalog::ResetForTests() { Slot().reset(); }

namespace {

// The level children of a parent, at most the bound, in document order.
std::vector<ShopItemLevel> ReadLevels(pugi::xml_node parent, const std::string& groupName,
                                      std::string_view owner) {
  std::vector<ShopItemLevel> levels;
  for (pugi::xml_node node : parent.children(catalog_names::kLevel)) {
    if (levels.size() >= ShopCatalog::kMaxLevels) {
      Log::ErrorFormat("{0} has more than {1} levels; the rest is ignored", owner, ShopCatalog::kMaxLevels);
      break;
    }
    levels.emplace_back(node, groupName);
  }
  return levels;
}

}  // namespace

const ShopLevelGroup* ShopCatalog::FindLevelGroup(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& group : level_groups_) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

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
  if (sale->EndTime <= sale->StartTime) {
    Log::ErrorFormat("The sale of product {0} ends before it starts; it is left out", productId);
    return nullptr;
  }
  return sale;
}

}  // namespace

bool ShopCatalog::Load(pugi::xml_node root, const std::vector<std::string>& statNames) {
  products_.clear();
  level_groups_.clear();
  item_sets_.Clear();
  if (!root) return false;
  for (pugi::xml_node node : root.children(catalog_names::kLevelGroup)) {
    if (level_groups_.size() >= kMaxLevelGroups) {
      Log::ErrorFormat("The product list holds more than {0} level groups; the rest is ignored",
                       kMaxLevelGroups);
      break;
    }
    ShopLevelGroup group;
    group.name = node.attribute(catalog_names::kLevelGroupId).value();
    group.levels = ReadLevels(node, group.name, group.name);
    level_groups_.push_back(std::move(group));
  }
  const StatNameIndex statIndex(statNames);
  int32_t position = 0;
  for (pugi::xml_node node : root.children(catalog_names::kProduct)) {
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
      item->AddLevels(ReadLevels(levels, item->LevelTableName, item->Id));
      item->SortLevels();
    }
    if (pugi::xml_node sale = node.child(catalog_names::kSale)) item->StoreSale = ReadSale(sale, item->Id);
    products_.push_back(std::move(item));
  }
  item_sets_.Clear();
  // Sets name products, so they are read after them.
  item_sets_.Load(root.child(item_set_names::kSets), this);
  return true;
}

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
  if (item && products_.size() < kMaxProducts) products_.push_back(std::move(item));
}

std::shared_ptr<ShopItem> ShopCatalog::FindById(std::string_view id) const {
  for (const auto& item : products_) {
    if (item->Id == id) return item;
  }
  return nullptr;
}

}  // namespace riposte
