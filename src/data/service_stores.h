#pragma once
// The sections of the downloaded service settings: the news entries, the downloadable files,
// the store product settings and two small tables (the index of downloaded bundles is
// data/bundle_index.h). Plain in-memory holders, one per process, filled by the settings
// reader on the main thread and never saved. Texts compare ordinally and case-sensitively.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/news_entry.h"

namespace riposte {

// The news the news window shows and whose files the news feed caches. Grows across reads: an
// entry is replaced only by one with the same id.
class NewsList {
 public:
  // A held entry with the same id is removed first; the new one goes to the end. The name
  // becomes a file of the cache folder, so one that is not a plain file name (empty, a
  // separator, "..") is refused and logged: false.
  static bool Add(NewsEntry entry);
  // The entry the arguments make, added as above. An empty second link leaves the first link
  // with kind 6; a second link wins with kind 8.
  static bool Add(std::string name, std::string textA, std::string fileAddress,
                  std::optional<std::string> fileChecksum, int id, int64_t endTime,
                  std::vector<NewsButton> buttons, std::string textB, std::string firstLink,
                  std::string secondLink, std::string groupFilter);
  static NewsEntry MakeEntry(std::string name, std::string textA, std::string fileAddress,
                             std::optional<std::string> fileChecksum, int id, int64_t endTime,
                             std::vector<NewsButton> buttons, std::string textB,
                             std::string firstLink, std::string secondLink,
                             std::string groupFilter);
  // As Add for each entry in order, in one pass however many there are; an entry read again
  // with the same name and checksum keeps its ready flag and picture.
  static void AddAll(std::vector<NewsEntry> entries);
  static const std::vector<NewsEntry>& Entries();
  // The first entry that the entry's link or a button's link names; null for an empty name.
  static const NewsEntry* FindByName(std::string_view name);
  // The news feed's verdict on the held entry of that name (its file's name): ready with the
  // picture's plain name, or not ready (no picture). False when no entry has the name.
  static bool SetReady(std::string_view name, bool ready, std::string picture);
  static void Clear();
};
using NewsStore = NewsList;

// One downloadable file of the settings.
struct DownloadEntry {
  std::string key;      // also the file's name in the cache
  std::string address;  // never empty in the list
  // Megabytes when the settings gave a whole number of bytes, else the text as given.
  std::string sizeText;
  bool flagA = false;
  std::string note;  // passed to the installed-bundle registry
  bool registryFlag = false;
  int32_t sizeBytes = 0;  // 0 when the size text was no whole number
};
using RemoteResource = DownloadEntry;

// The files the content download step fetches by key: the entries of the last read.
class DownloadList {
 public:
  static const std::vector<DownloadEntry>& Entries();
  // Appends the entry (never replaces; the reader keeps keys unique within a group). A size
  // text that reads as a whole number becomes megabytes. The key becomes a file of the cache
  // folder, so one that is not a plain file name is refused and logged: null.
  static const DownloadEntry* Add(std::string key, std::string address, std::string sizeText,
                                  bool flagA, std::string note, bool registryFlag);
  static const DownloadEntry* Add(DownloadEntry entry);
  // The first entry of that key, or null.
  static const DownloadEntry* Find(std::string_view key);
  // True when the entry was in the list and is gone.
  static bool Remove(const DownloadEntry* entry);
  static void Clear();
};
using RemoteResourceStore = DownloadList;

// A store product setting of the service settings.
struct ShopProduct {
  std::string storeId;        // the product in the platform store
  std::string secondStoreId;  // an alternative store id
  std::string name;           // the shop item the setting configures
  std::string key;            // the profile key the shop item requires; empty: none
  std::string group;          // empty: every player; else the player groups it is for
  std::string disabledMark;   // a product with a mark never enters the list
  std::vector<std::string> languages;  // empty: every language
  int64_t price = 0;
  int64_t salePrice = 0;
  int64_t amount = 0;
  int64_t saleAmount = 0;
  int64_t saleStart = 0;
  int64_t saleEnd = 0;  // seconds since 1970 on the device's local clock; 0 or less: no sale
  int32_t priceTier = 0;
  std::string priceText, salePriceText;
  static ShopProduct Load(pugi::xml_node element);

  // While the hub's clock is before the sale's end, taken as local time.
  bool IsSaleActive() const;
  bool IsOnSale() const { return IsSaleActive(); }
  int64_t GetPrice() const;
  // The sale price text while the sale runs and the text is set, else the price text.
  const std::string& CurrentPriceText() const;
  const std::string& GetPriceText() const { return CurrentPriceText(); }
  // The sale amount while the sale runs and it is above 0, else the amount.
  int64_t CurrentAmount() const;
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

// The store product settings of the last read that had any.
class ShopProductList {
 public:
  static std::vector<ShopProduct>& Products();
  // The first product whose store id or second store id is the text.
  static const ShopProduct* FindByStoreId(std::string_view id);
  static const ShopProduct* FindById(std::string_view id) { return FindByStoreId(id); }
  static const ShopProduct* FindByName(std::string_view name);
  // The current price text of the product of that name as a number (invariant); false and 0
  // without such a product or when the text is no number.
  static bool TryGetPrice(std::string_view name, float& price);
  // Every product to the log, in debug builds only.
  static void DumpToLog(std::optional<std::string_view> note = std::nullopt);
  // The text DumpToLog writes.
  static std::string DumpText(std::optional<std::string_view> note);
};
using RemoteProductStore = ShopProductList;

struct TextTableRow {
  int id = 0;
  std::string text, name;
};
// The settings' fourth section: rows of a number and two texts.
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
// The settings' fifth section: rows of five numbers.
class IntTableStore {
 public:
  static void Clear();
  static void Add(int id, int v1, int v2, int v3, int v4);
  static const std::vector<IntTableRow>& Rows();
};

}  // namespace riposte
