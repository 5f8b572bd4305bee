#pragma once
// A definition's reference to a shop product.
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace riposte {

class ShopItem;

// A definition's reference to a shop product, looked up once when read.
struct ProductRef {
  std::string productId;
  float values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<ShopItem> product;  // null when the catalogue has no such product
  ProductRef() = default;
  explicit ProductRef(pugi::xml_node element);
};

}  // namespace riposte
