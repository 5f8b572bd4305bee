#include "content/items/shop_item.h"

namespace riposte {

void ShopItem::CopyCategoryTexts(const std::string& category, const std::string& subCategory) {
  if (!category.empty()) Category = category;
  if (!subCategory.empty()) SubCategory = subCategory;
}

std::vector<ShopItemLevel> ShopItem::GetLevels() const {
  return Levels;
}

}  // namespace riposte
