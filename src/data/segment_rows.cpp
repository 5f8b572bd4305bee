/*
 * Reads store rows and store types from a settings section, then answers which rows apply to a
 * player segment on this platform and which store type a row refers to. Load replaces everything
 * read before, so pointers from FindStoreType hold only until the next Load or Clear, while
 * GetSegmentRows hands out copies in document order.
 */
#include "data/segment_rows.h"

#include <cstring>

#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {
std::string SegmentRowsText(pugi::xml_node e, const char* name) {
  return XmlUtils::GetString(e.attribute(name));
}
int64_t Long(pugi::xml_node e, const char* name) { return XmlUtils::GetLong(e.attribute(name), 0); }
int32_t SegmentRowsInt(pugi::xml_node e, const char* name, int32_t fallback) {
  return XmlUtils::GetInt(e.attribute(name), fallback);
}
}  // namespace

void SegmentRowTable::Clear() {
  rows_.clear();
  types_.clear();
}

void SegmentRowTable::Load(pugi::xml_node section) {
  Clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), kStoreType) == 0) {
      // Types beyond the limit are passed over, but the loop goes on so that later rows are still
      // read.
      if (types_.size() >= kMaxStoreTypes) continue;
      types_.push_back({SegmentRowsText(child, "key"), SegmentRowsText(child, "kind"),
                        SegmentRowsText(child, "value")});
      continue;
    }
    if (std::strcmp(child.name(), kRow) != 0) continue;
    // Any non-empty text drops the row, even "0". Dropped rows do not count towards the limit.
    if (!SegmentRowsText(child, "ignored").empty()) continue;
    if (rows_.size() >= kMaxRows) {
      Log::Error("Service settings: too many store rows, the rest is skipped");
      // Ends the whole read, so store types placed after this row are not read either.
      break;
    }
    SegmentRow row;
    row.enabled = SegmentRowsInt(child, "enabled", 1) != kDisabled;
    row.amount = Long(child, "amount");
    row.saleAmount = Long(child, "saleAmount");
    row.saleStart = Long(child, "saleStart");
    row.saleEnd = Long(child, "saleEnd");
    row.saleName = SegmentRowsText(child, "saleName");
    row.saleText = SegmentRowsText(child, "saleText");
    row.saleFlag = XmlUtils::ParseBool(child.attribute("saleFlag"), false);
    row.storeKey = SegmentRowsText(child, "storeKey");
    row.storeItemIndex = SegmentRowsInt(child, "storeItem", 0);
    row.value2 = SegmentRowsInt(child, "value2", 0);
    row.saleKey = SegmentRowsText(child, "saleKey");
    row.priceText = SegmentRowsText(child, "priceText");
    row.priceSuffix = SegmentRowsText(child, "priceSuffix");
    row.text3 = SegmentRowsText(child, "note");
    row.productId = SegmentRowsText(child, "product");
    // An absent attribute leaves the record's initial value.
    if (child.attribute("currency")) row.currencyCode = SegmentRowsText(child, "currency");
    row.unlockKey = SegmentRowsText(child, "unlockKey");
    row.variants = SegmentRowsText(child, "variants");
    row.segment = SegmentRowsText(child, "segment");
    rows_.push_back(std::move(row));
  }
}

// Parts are compared exactly, spaces included. For "a|b" the first pass tests "a", then "b"
// remains without a bar, and a miss there ends the search.
bool SegmentRowTable::MatchesVariant(std::string_view variants) {
  if (variants.empty()) return true;
  const std::string platform = BuildConfig::PlatformValue();
  const std::string form = BuildConfig::PlatformFormText();
  while (true) {
    const std::size_t bar = variants.find('|');
    const std::string_view part = variants.substr(0, bar);
    if (part == platform || part == form) return true;
    if (bar == std::string_view::npos) return false;
    variants.remove_prefix(bar + 1);
  }
}

bool SegmentRowTable::MatchesSegment(std::string_view text, int32_t segment) {
  if (text.empty()) return true;
  while (true) {
    const std::size_t comma = text.find(',');
    int32_t value = 0;
    // A part that is no number counts as 0, so "x,4" matches segments 0 and 4.
    if (!engine::TryParseInt32(text.substr(0, comma), engine::NumberStyles::Integer, value)) value = 0;
    if (value == segment) return true;
    if (comma == std::string_view::npos) return false;
    text.remove_prefix(comma + 1);
  }
}

std::vector<SegmentRow> SegmentRowTable::GetSegmentRows(int32_t segment) const {
  std::vector<SegmentRow> result;
  for (const auto& row : rows_) {
    if (row.enabled && MatchesVariant(row.variants) && MatchesSegment(row.segment, segment)) result.push_back(row);
  }
  return result;
}

// The first type wins when a key repeats.
const StoreTypeRecord* SegmentRowTable::FindStoreType(std::string_view key) const {
  for (const auto& type : types_) {
    if (type.key == key) return &type;
  }
  return nullptr;
}

const StoreTypeRecord* SegmentRowTable::FindStoreType(const SegmentRow& row) const {
  // A key decides alone: an unknown one gives null and the index is not tried. A row with neither
  // attribute has index 0 and gets the first store type, if there is one.
  if (!row.storeKey.empty()) return FindStoreType(row.storeKey);
  if (row.storeItemIndex < 0 || static_cast<std::size_t>(row.storeItemIndex) >= types_.size()) return nullptr;
  return &types_[static_cast<std::size_t>(row.storeItemIndex)];
}

}  // namespace riposte
