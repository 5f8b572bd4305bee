#include "data/service_stores.h"

#include <algorithm>
#include <unordered_map>

#include "data/internal/service_settings_names.h"
#include "data/xml_utils.h"
#include "device/device_info.h"
#include "foundation/event_hub.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace ns = names::service;

template <class T>
std::vector<T>& Store() {
  static std::vector<T> store;
  return store;
}

// The '|'-separated parts; no parts for the empty text.
std::vector<std::string> SplitBars(std::string_view text) {
  if (text.empty()) return {};
  return StringUtils::SplitAt(text, '|');
}

}  // namespace

void NewsStore::Add(NewsEntry entry) {
  auto& list = Store<NewsEntry>();
  std::erase_if(list, [&](const NewsEntry& held) { return held.id == entry.id; });
  list.push_back(std::move(entry));
}
void NewsStore::AddAll(std::vector<NewsEntry> entries) {
  // Of the new entries only the last of each id stays, and it replaces a held one.
  std::unordered_map<int, std::size_t> last;
  for (std::size_t i = 0; i < entries.size(); ++i) last[entries[i].id] = i;
  auto& list = Store<NewsEntry>();
  std::erase_if(list, [&](const NewsEntry& held) { return last.count(held.id) != 0; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (last[entries[i].id] == i) list.push_back(std::move(entries[i]));
  }
}

const std::vector<NewsEntry>& NewsStore::Entries() {
  return Store<NewsEntry>();
}
void NewsStore::Clear() {
  Store<NewsEntry>().clear();
}

void RemoteResourceStore::Clear() {
  Store<RemoteResource>().clear();
}
void RemoteResourceStore::Add(RemoteResource resource) {
  int64_t number = 0;
  if (engine::TryParseInt64(resource.text, engine::NumberStyles::Integer, number)) {
    resource.text = engine::FormatNumber(static_cast<double>(number) / 1000000.0, "G");
  }
  Store<RemoteResource>().push_back(std::move(resource));
}
const std::vector<RemoteResource>& RemoteResourceStore::Entries() {
  return Store<RemoteResource>();
}

ShopProduct ShopProduct::Load(pugi::xml_node element) {
  ShopProduct product;
  product.id = XmlUtils::GetString(element.attribute(ns::ProductIdAttribute), "");
  product.kind = XmlUtils::GetString(element.attribute(ns::ProductKindAttribute), "");
  product.nameFilter = XmlUtils::GetString(element.attribute(ns::ProductFilterAttribute), "");
  product.languages =
      SplitBars(XmlUtils::GetString(element.attribute(ns::ProductLanguagesAttribute), ""));
  product.price = XmlUtils::GetLong(element.attribute(ns::ProductPriceAttribute), 0);
  product.salePrice = XmlUtils::GetLong(element.attribute(ns::ProductSalePriceAttribute), 0);
  product.amount = XmlUtils::GetLong(element.attribute(ns::ProductAmountAttribute), 0);
  product.saleEnd = XmlUtils::GetLong(element.attribute(ns::ProductSaleEndAttribute), 0);
  product.priceText = XmlUtils::GetString(element.attribute(ns::ProductPriceTextAttribute), "");
  product.salePriceText = XmlUtils::GetString(element.attribute(ns::ProductSalePriceTextAttribute), "");
  return product;
}

bool ShopProduct::IsOnSale() const {
  if (saleEnd <= 0) return false;
  return EventHub::Now() < saleEnd + DeviceInfo::GetUtcOffsetSeconds();
}

int64_t ShopProduct::GetPrice() const { return salePrice > 0 && IsOnSale() ? salePrice : price; }

const std::string& ShopProduct::GetPriceText() const {
  return !salePriceText.empty() && IsOnSale() ? salePriceText : priceText;
}

void ShopProduct::Describe(std::string& out, std::string_view separator) const {
  auto add = [&](const char* label, const std::string& value) {
    out += label;
    out += '=';
    out += value;
    out += separator;
  };
  add("name", id);
  add("price", engine::FormatInt(price));
  add("salePrice", engine::FormatInt(salePrice));
  add("amount", engine::FormatInt(amount));
  add("saleEnd", engine::FormatInt(saleEnd));
  add("kind", kind);
  add("filter", nameFilter);
  add("priceText", priceText);
  add("salePriceText", salePriceText);
  std::string joined;
  for (const std::string& language : languages) joined += (joined.empty() ? "" : "|") + language;
  add("languages", joined);
}

ShopProductGroup ShopProductGroup::Load(pugi::xml_node element) {
  ShopProductGroup group;
  group.Name = XmlUtils::GetString(element.attribute(ns::ProductGroupNameAttribute), "");
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element) group.Products.push_back(ShopProduct::Load(child));
  }
  return group;
}

std::vector<ShopProduct>& RemoteProductStore::Products() {
  return Store<ShopProduct>();
}
const ShopProduct* RemoteProductStore::FindById(std::string_view id) {
  for (const auto& product : Products()) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

void TextTableStore::Clear() {
  Store<TextTableRow>().clear();
}
void TextTableStore::AddRow(int id, std::string text, std::string name) {
  Store<TextTableRow>().push_back({id, std::move(text), std::move(name)});
}
const std::vector<TextTableRow>& TextTableStore::Rows() {
  return Store<TextTableRow>();
}

void IntTableStore::Clear() {
  Store<IntTableRow>().clear();
}
void IntTableStore::Add(int id, int v1, int v2, int v3, int v4) {
  Store<IntTableRow>().push_back({id, {v1, v2, v3, v4}});
}
const std::vector<IntTableRow>& IntTableStore::Rows() {
  return Store<IntTableRow>();
}

}  // namespace riposte
