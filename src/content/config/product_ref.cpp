/*
 * Fills a product reference from one element and looks the id up in the shop catalogue right away,
 * so changing productId later leaves product as it was.
 */
#include "content/config/product_ref.h"

#include "content/config/section_names.h"
#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace ss = names::sections;

}  // namespace

ProductRef::ProductRef(pugi::xml_node element) {
  productId = XmlUtils::GetString(element.attribute(ss::ProductIdAttribute), "");
  for (int i = 0; i < 5; ++i) {
    values[i] = XmlUtils::GetFloat(element.attribute(ss::ProductFloatAttributes[i]), 0.0f);
  }
  product = ShopCatalog::Instance().FindById(productId);
}

}  // namespace riposte
