#pragma once
// The stores that the service settings fill, with what their readers need so far: news
// entries, remote resources, store products, two small tables (the index of downloaded
// bundles is data/bundle_index.h). The subsystems that read them (online, services, ui) complete
// them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/news_entry.h"

namespace riposte {

class NewsStore {
 public:
  // A held entry with the same id is removed first.
  static void Add(NewsEntry entry);
  // As Add for each entry in order, in one pass however many there are.
  static void AddAll(std::vector<NewsEntry> entries);
  static const std::vector<NewsEntry>& Entries();
  static void Clear();
};

struct RemoteResource {
  std::string key, url, text;
  bool flag = false;
  std::string hash;
  bool flag2 = false;
};

class RemoteResourceStore {
 public:
  static void Clear();
  // A text that reads as an integer is kept as that number divided by 1000000, as text.
  static void Add(RemoteResource resource);
  static const std::vector<RemoteResource>& Entries();
};

// A store product record of the service settings.
struct ShopProduct {
  std::string id, kind, nameFilter;
  std::vector<std::string> languages;  // empty: every language
  int64_t price = 0;
  int64_t salePrice = 0;
  int64_t amount = 0;
  int64_t saleEnd = 0;  // seconds since 1970 on the device's local clock; 0 or less: no sale
  std::string priceText, salePriceText;
  static ShopProduct Load(pugi::xml_node element);

  // While the hub's clock is before the sale's end, taken as local time.
  bool IsOnSale() const;
  int64_t GetPrice() const;
  const std::string& GetPriceText() const;
  // One "label=value" entry per field, each followed by the separator.
  void Describe(std::string& out, std::string_view separator) const;
};

// A named group of store products, as the catalogue lists them.
struct ShopProductGroup {
  std::string Name;
  std::vector<ShopProduct> Products;
  // The group's name and one product per child element.
  static ShopProductGroup Load(pugi::xml_node element);
};

class RemoteProductStore {
 public:
  static std::vector<ShopProduct>& Products();
  static const ShopProduct* FindById(std::string_view id);
};

struct TextTableRow {
  int id = 0;
  std::string text, name;
};
class TextTableStore {
 public:
  static void Clear();
  static void AddRow(int id, std::string text, std::string name);
  static const std::vector<TextTableRow>& Rows();
};

struct IntTableRow {
  int id = 0;
  int values[4] = {0, 0, 0, 0};
};
class IntTableStore {
 public:
  static void Clear();
  static void Add(int id, int v1, int v2, int v3, int v4);
  static const std::vector<IntTableRow>& Rows();
};

}  // namespace riposte
