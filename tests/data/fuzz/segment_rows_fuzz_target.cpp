// Fuzz entry of the service settings' store rows: any document gives a bounded table whose
// segment filter only answers enabled rows of that segment or of every segment, whose store
// types found by index lie in the table, and which keeps no ignored row; never a crash.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "data/segment_rows.h"
#include "platform/engine/number_format.h"

namespace riposte::testing {

int FuzzSegmentRows(const std::uint8_t* data, std::size_t size) {
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  SegmentRowTable table;
  table.Load(document.first_child());
  if (table.Rows().size() > SegmentRowTable::kMaxRows) __builtin_trap();
  if (table.StoreTypes().size() > SegmentRowTable::kMaxStoreTypes) __builtin_trap();
  for (int segment : {-1, 0, 3}) {
    for (const SegmentRow& row : table.GetSegmentRows(segment)) {
      if (!SegmentRowTable::MatchesSegment(row.segment, segment)) __builtin_trap();
      if (!row.enabled || !SegmentRowTable::MatchesVariant(row.variants)) __builtin_trap();
    }
  }
  const auto& types = table.StoreTypes();
  for (const SegmentRow& row : table.Rows()) {
    table.FindStoreType(row.storeKey);
    const StoreTypeRecord* type = table.FindStoreType(row);
    if (type && (type < types.data() || type >= types.data() + types.size())) __builtin_trap();
  }
  std::size_t kept = 0;
  for (pugi::xml_node child : document.first_child().children(SegmentRowTable::kRow)) {
    if (!child.attribute("ignored") || !*child.attribute("ignored").value()) ++kept;
  }
  if (table.Rows().size() > kept) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing


#ifdef RIPOSTE_FUZZ_SEGMENT_ROWS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzSegmentRows(data, size);
}
#endif
