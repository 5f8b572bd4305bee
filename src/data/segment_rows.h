#pragma once
// The store rows of the service settings: each row overrides one money product of the catalogue
// for a player segment (its store texts, currency code, unlock key, kind and granted amount) and
// may carry a timed sale of it; a store-type record says which amount a row sets and which kind
// the product becomes. The settings are outside input: at most kMaxRows rows and
// kMaxStoreTypes store types are read; texts keep what the document says. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct SegmentRow {
  static constexpr const char* kDefaultCurrencyCode = "USD";
  // False when the row's enabled attribute is 2: the row applies nowhere.
  bool enabled = true;
  // What the overridden product grants.
  int64_t amount = 0;
  // The sale: its value (with neither a value above 0 nor a sale key there is none), its window
  // in local seconds, its name, its text after the price suffix and its flag.
  int64_t saleAmount = 0;
  int64_t saleStart = 0;
  int64_t saleEnd = 0;
  std::string saleName;
  std::string saleText;
  bool saleFlag = false;
  // The store type: by key, else (an empty key) by its place among the store types.
  std::string storeKey;
  int32_t storeItemIndex = 0;
  int32_t value2 = 0;  // kept with the row, read by nothing
  // The product's sale key (its store product id), the one the row's sale applies to.
  std::string saleKey;
  // The store price text, and the suffix that follows it in the shown price (and leads the
  // sale's text).
  std::string priceText;
  std::string priceSuffix;
  std::string text3;  // the product's store note
  std::string productId;
  std::string currencyCode = kDefaultCurrencyCode;
  // Given to the product; the sale applies only to products of this unlock key.
  std::string unlockKey;
  // '|'-separated application variants (the platform, or the platform with its form) the row
  // is for; empty: all.
  std::string variants;
  std::string segment;  // empty: every segment
};

struct StoreTypeRecord {
  std::string key;
  std::string kind;
  std::string value;
};

class SegmentRowTable {
 public:
  static constexpr std::size_t kMaxRows = 4096;
  static constexpr std::size_t kMaxStoreTypes = 256;
  // Element and attribute names of the section.
  static constexpr const char* kSection = "storeRows";
  static constexpr const char* kRow = "row";
  static constexpr const char* kStoreType = "storeType";
  // The enabled attribute's value that switches a row off.
  static constexpr int32_t kDisabled = 2;

  // Replaces the rows and store types with the section's; comment nodes are skipped, and so is
  // a row whose ignored attribute is not empty.
  void Load(pugi::xml_node section);
  void Clear();
  const std::vector<SegmentRow>& Rows() const { return rows_; }
  // The enabled rows of this application variant whose segment text matches the segment.
  std::vector<SegmentRow> GetSegmentRows(int32_t segment) const;
  // True for the empty text; else one of its comma-separated integers (a part that is not one
  // counts as 0) equals the segment.
  static bool MatchesSegment(std::string_view text, int32_t segment);
  // The first store type of the key, or null.
  const StoreTypeRecord* FindStoreType(std::string_view key) const;
  // The row's store type: by its key, else by its index; null when neither names one.
  const StoreTypeRecord* FindStoreType(const SegmentRow& row) const;
  const std::vector<StoreTypeRecord>& StoreTypes() const { return types_; }
  // Empty variants, or one of them is the platform's name or the platform with its form.
  static bool MatchesVariant(std::string_view variants);

 private:
  std::vector<SegmentRow> rows_;
  std::vector<StoreTypeRecord> types_;
};

}  // namespace riposte
