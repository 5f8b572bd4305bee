#pragma once
// The store rows of the service settings: each row changes one catalogue product for a player
// segment (its store texts, an amount, a price), and names a store-type record that says which
// amount the row sets. The settings are outside input: at most kMaxRows rows and
// kMaxStoreTypes store types are read; texts keep what the document says. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct SegmentRow {
  int64_t amount = 0;
  int64_t price = 0;
  std::string priceText;
  int64_t secondPrice = 0;
  std::string storeKey;
  std::string storeId;
  std::string secondPriceText;
  std::string text1;
  std::string thirdPriceText;
  std::string productId;
  std::string text2, text3, text4;  // text4: the store variant
  std::string segment;              // empty: every segment
  bool flag = false;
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

  // Replaces the rows and store types with the section's; comment nodes are skipped.
  void Load(pugi::xml_node section);
  void Clear();
  const std::vector<SegmentRow>& Rows() const { return rows_; }
  // The rows whose segment text is empty or is the segment number's text.
  std::vector<SegmentRow> GetSegmentRows(int32_t segment) const;
  // The first store type of the key, or null.
  const StoreTypeRecord* FindStoreType(std::string_view key) const;
  const std::vector<StoreTypeRecord>& StoreTypes() const { return types_; }

 private:
  std::vector<SegmentRow> rows_;
  std::vector<StoreTypeRecord> types_;
};

}  // namespace riposte
