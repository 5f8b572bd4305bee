#include "content/items/shop_catalog.h"

#include "data/xml_utils.h"
#include "profile/storage/file_util.h"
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

bool ShopCatalog::Load(pugi::xml_node root, const std::vector<std::string>& statNames) {
  products_.clear();
  if (!root) return false;
  for (pugi::xml_node node : root.children(catalog_names::kProduct)) {
    if (products_.size() >= kMaxProducts) {
      Log::ErrorFormat("The product list holds more than {0} products; the rest is ignored",
                       kMaxProducts);
      break;
    }
    auto item = std::make_shared<ShopItem>(node);
    if (item->Id.empty()) {
      Log::Error("A product without id is skipped");
      continue;
    }
    if (!statNames.empty()) item->LoadFightValues(node, statNames);
    products_.push_back(std::move(item));
  }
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
