#pragma once
// Writes binary AI data blocks field by field, as the file store's data files hold them.
#include <cstdint>
#include <string>
#include <vector>

namespace riposte::testing {

class BlockBuilder {
 public:
  BlockBuilder& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  BlockBuilder& U16(uint16_t v) { return U8(v & 0xff).U8(v >> 8); }
  BlockBuilder& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
  BlockBuilder& U32(uint32_t v) { return U16(v & 0xffff).U16(v >> 16); }
  BlockBuilder& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  BlockBuilder& Text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  BlockBuilder& Zero(const std::string& s) { return Text(s).U8(0); }
  // A count as u16 (names) or i16 (strings), the lengths, then the texts.
  BlockBuilder& Table(const std::vector<std::string>& texts, bool signed_count) {
    if (signed_count) {
      I16(static_cast<int16_t>(texts.size()));
    } else {
      U16(static_cast<uint16_t>(texts.size()));
    }
    for (const auto& t : texts) U8(static_cast<uint8_t>(t.size()));
    for (const auto& t : texts) Text(t);
    return *this;
  }
  BlockBuilder& Sizes(uint32_t entries, uint32_t groups, uint32_t sections, uint32_t rows,
                      uint32_t tables, uint32_t floats, uint32_t ints) {
    return U32(entries).U32(groups).U32(sections).U32(rows).U32(tables).U32(floats).U32(ints);
  }

  std::vector<uint8_t> bytes;
};

// A block over the moves "jab" and "kick" (and an unknown name "ghost"): two entries, the
// first of an unknown move; the second entry has one group with one section of one row with
// one table targeting "jab" (thresholds 5, 10, 50; values 8, 9).
inline std::vector<uint8_t> SampleBlock() {
  BlockBuilder b;
  b.Table({"jab", "kick", "ghost"}, false);
  b.Table({"near", "far"}, true);
  b.Sizes(2, 2, 2, 2, 2, 5, 3);
  b.U16(2).U16(1);  // entry moves: ghost, kick
  b.I16(5);         // scale
  b.I16(-3).I16(0).I16(1).I16(2).I16(10);
  b.I32(7).I32(8).I32(9);  // ints
  b.U16(1).U16(0);         // table targets: kick, jab
  // entry 1 (ghost): one group, key "far", one section "s0" with one row, one table.
  b.U16(1);
  b.U16(1).U16(1);
  b.Zero("s0").U16(1).I16(-4);
  b.U16(1).U16(2).U16(1);
  // entry 2 (kick): one group "near", one section "s1" with one row and one table.
  b.U16(1);
  b.U16(0).U16(1);
  b.Zero("s1").U16(1).I16(12);
  b.U16(1).U16(3).U16(2);
  return b.bytes;
}

}  // namespace riposte::testing
