#include "data/segment_rows.h"

#include <cstring>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {
std::string Text(pugi::xml_node e, const char* name) { return XmlUtils::GetString(e.attribute(name)); }
int64_t Long(pugi::xml_node e, const char* name) { return XmlUtils::GetLong(e.attribute(name), 0); }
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
      if (types_.size() >= kMaxStoreTypes) continue;
      types_.push_back({Text(child, "key"), Text(child, "kind"), Text(child, "value")});
      continue;
    }
    if (std::strcmp(child.name(), kRow) != 0) continue;
    if (rows_.size() >= kMaxRows) {
      Log::Error("Service settings: too many store rows, the rest is skipped");
      break;
    }
    SegmentRow row;
    row.amount = Long(child, "amount");
    row.price = Long(child, "price");
    row.priceText = Text(child, "priceText");
    row.secondPrice = Long(child, "secondPrice");
    row.storeKey = Text(child, "storeKey");
    row.storeId = Text(child, "storeId");
    row.secondPriceText = Text(child, "secondPriceText");
    row.text1 = Text(child, "text1");
    row.thirdPriceText = Text(child, "thirdPriceText");
    row.productId = Text(child, "product");
    row.text2 = Text(child, "text2");
    row.text3 = Text(child, "text3");
    row.text4 = Text(child, "variant");
    row.segment = Text(child, "segment");
    row.flag = XmlUtils::ParseBool(child.attribute("flag"), false);
    rows_.push_back(std::move(row));
  }
}

std::vector<SegmentRow> SegmentRowTable::GetSegmentRows(int32_t segment) const {
  const std::string number = engine::FormatInt(segment);
  std::vector<SegmentRow> result;
  for (const auto& row : rows_) {
    if (row.segment.empty() || row.segment == number) result.push_back(row);
  }
  return result;
}

const StoreTypeRecord* SegmentRowTable::FindStoreType(std::string_view key) const {
  for (const auto& type : types_) {
    if (type.key == key) return &type;
  }
  return nullptr;
}

}  // namespace riposte
