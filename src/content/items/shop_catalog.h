#pragma once
// The shop catalogue: every product the game names, read from the product file, found by id.
// Loadouts of the definitions and the player's equipment name their items here. Main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_item.h"

namespace riposte {

class ShopCatalog {
 public:
  // A product file is outside input: at most this many products are read.
  static constexpr std::size_t kMaxProducts = 4096;

  static ShopCatalog& Instance();
  static void ResetForTests();

  // Replaces the products with the children of the root named `product`, in order; a product
  // without id is skipped (logged). The attributes named in statNames are the stats a product
  // brings into a fight. False when the document has no root.
  bool Load(pugi::xml_node root, const std::vector<std::string>& statNames = {});
  // Reads the product file of the game data folder; false (logged) when it is missing or damaged.
  bool LoadFile(std::string_view name, const std::vector<std::string>& statNames = {});
  void Add(std::shared_ptr<ShopItem> item);
  void Clear() { products_.clear(); }

  // The first product with the id, else null.
  std::shared_ptr<ShopItem> FindById(std::string_view id) const;
  const std::vector<std::shared_ptr<ShopItem>>& Products() const { return products_; }

 private:
  std::vector<std::shared_ptr<ShopItem>> products_;
};

namespace catalog_names {
inline constexpr const char* kRoot = "products";
inline constexpr const char* kProduct = "product";
// The fight values a product brings: its model resource and its perks.
inline constexpr const char* kModel = "model";
inline constexpr const char* kPerk = "perk";
}  // namespace catalog_names

}  // namespace riposte
