/*
 * Decodes one packed block into flat record lists and links them into a tree of entries, groups,
 * sections, rows and tables. Read pulls the bytes through a ByteCursor in a fixed order: names,
 * strings, counts, flat values, then the tree, whose counts cut consecutive slices out of the flat
 * lists. Parents and flat lists share the same records, so filling one through its parent fills it
 * in the list too. IsEmpty and AttachToMoves work on what Read left behind.
 */
#include "data/binary_data_reader.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_constants.h"
#include "foundation/log.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// Little-endian reads over the block; running past the end throws.
class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }

  // `count` characters of UTF-8 text (a malformed byte is one character).
  std::string Chars(size_t count) {
    // `count` is in characters while pos_ moves in bytes: two characters of one and three bytes
    // advance it by 4.
    const std::string_view rest(reinterpret_cast<const char*>(bytes_.data()) + pos_, remaining());
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
      if (at >= rest.size()) throw BinaryDataError("binary data ends inside a text");
      size_t length = 1;
      engine::unicode::DecodeAt(rest, at, &length);
      at += length;
    }
    // The loop tests just where each character starts; a last character reaching past the end is
    // caught here, before pos_ moves.
    if (at > rest.size()) throw BinaryDataError("binary data ends inside a text");
    pos_ += at;
    return std::string(rest.substr(0, at));
  }

  // Characters up to a NUL, which is consumed and not part of the text.
  std::string ZeroTerminated() {
    const uint8_t* begin = bytes_.data() + pos_;
    for (size_t i = pos_; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) {
        std::string text(reinterpret_cast<const char*>(begin), i - pos_);
        pos_ = i + 1;
        return text;
      }
    }
    throw BinaryDataError("binary data ends inside a zero-terminated text");
  }

 private:
  // Lowest byte first: the bytes 34 12 (hex) give 0x1234. The length is tested before a byte is
  // read, so a failed read leaves pos_ unchanged.
  uint64_t Take(size_t n) {
    if (remaining() < n) throw BinaryDataError("binary data ends early");
    uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) value |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// All length bytes come first, then the texts back to back: lengths 2 and 3 followed by abcde give
// ab and cde.
std::vector<std::string> ReadTexts(ByteCursor& in, size_t count) {
  // Each text needs at least its length byte, so a larger count cannot be met; testing it here
  // keeps it from sizing the vectors.
  if (count > in.remaining()) throw BinaryDataError("binary data: text table longer than block");
  std::vector<uint8_t> lengths(count);
  for (auto& length : lengths) length = in.U8();
  std::vector<std::string> texts;
  texts.reserve(count);
  for (uint8_t length : lengths) texts.push_back(in.Chars(length));
  return texts;
}

template <typename T>
std::vector<std::shared_ptr<T>> FreshRecords(uint32_t count) {
  std::vector<std::shared_ptr<T>> records;
  records.reserve(count);
  for (uint32_t i = 0; i < count; ++i) records.push_back(std::make_shared<T>());
  return records;
}

// The slice [cursor, cursor + length) of a flat list; the cursor moves past it.
template <typename T>
std::vector<T> Slice(const std::vector<T>& list, size_t& cursor, size_t length, const char* what) {
  // Length is compared first so that the subtraction cannot wrap. With 5 items and the cursor at
  // 3, length 2 passes, while length 3 throws because 3 > 2.
  if (length > list.size() || cursor > list.size() - length) {
    throw BinaryDataError(fmt::format("binary data: {} slice runs past its list", what));
  }
  std::vector<T> slice(list.begin() + static_cast<std::ptrdiff_t>(cursor),
                       list.begin() + static_cast<std::ptrdiff_t>(cursor + length));
  cursor += length;
  return slice;
}

struct Sizes {
  uint32_t entries, groups, sections, rows, tables, floats, ints;
};

// The bytes the rest of a block with these sizes takes whatever its tree uses: each entry's
// move and group count, every float, int and table target, and the scale.
uint64_t CertainBytes(const Sizes& s) {
  // The 64-bit factors keep large counts from wrapping. One entry, three floats, two ints and one
  // table need 4 + 6 + 8 + 2 + 2 = 22 bytes.
  return 4ull * s.entries + 2ull * s.floats + 4ull * s.ints + 2ull * s.tables + 2ull;
}

// Records the tree takes from a flat list: a block may declare more than its tree uses (one
// error line per list, not a refusal), so the list is made only as long as the block's bytes
// can use, each used record taking at least `least` bytes of the tree.
uint32_t UsableRecords(uint32_t declared, size_t remaining, size_t least) {
  // With 1000 declared, 40 bytes left and 4 bytes per record, 10 records are made; a tree that
  // asks for more fails in Slice.
  return static_cast<uint32_t>(std::min<uint64_t>(declared, remaining / least));
}

}  // namespace

bool RangeTable::Contains(float x) const {
  return thresholds.size() >= 2 && thresholds.front() <= x && x < thresholds.back();
}

// Thresholds 0, 10, 20 with values 5, 7 give 7 for x = 10, since 10 < 10 fails and 10 < 20 holds;
// x = 20 gives -1. An interval without a value also gives -1.
int32_t RangeTable::Lookup(float x) const {
  if (!Contains(x)) return -1;
  for (size_t i = 0; i + 1 < thresholds.size(); ++i) {
    if (x < thresholds[i + 1]) return i < values.size() ? values[i] : -1;
  }
  return -1;
}

// With base tick 10 and three rows, tick 12 gives 2, tick 13 gives -1 and tick 8 gives -2, so
// callers must test for below zero, not for -1.
int AiSection::IndexOf(int tick) const {
  const int d = tick - static_cast<int>(value);
  return d < static_cast<int>(rows.size()) ? d : -1;
}

const AiRow* AiSection::GetRow(int tick) const {
  const int index = IndexOf(tick);
  if (index < 0) return nullptr;
  return rows[static_cast<size_t>(index)].get();
}

const AiSection* AiGroup::FindTable(std::string_view table_key) const {
  for (const auto& section : sections) {
    if (section && section->name == table_key) return section.get();
  }
  return nullptr;
}

// Names and strings are decoded into locals before a member changes, so a block that fails there
// leaves the old contents whole. A later failure throws with the members partly replaced.
void BinaryDataReader::Read(std::span<const uint8_t> bytes, int block_kind, std::string block_tag) {
  if (bytes.empty()) return;
  ByteCursor in(bytes);

  const uint16_t name_count = in.U16();
  const std::vector<std::string> names = ReadTexts(in, name_count);
  const bool strict = GameConstants::GetStrictMoveNames();
  std::vector<std::shared_ptr<MoveAiTarget>> moves;
  moves.reserve(names.size());
  for (const auto& name : names) moves.push_back(MoveLookup::FindMove(name, strict));
  auto move_at = [&moves](uint16_t index) {
    return index < moves.size() ? moves[index] : std::shared_ptr<MoveAiTarget>();
  };

  const int16_t string_count = in.I16();
  if (string_count < 0) throw BinaryDataError("binary data: negative string count");
  const std::vector<std::string> strings = ReadTexts(in, static_cast<size_t>(string_count));

  kind = block_kind;
  tag = std::move(block_tag);
  Sizes n{};
  n.entries = in.U32();
  n.groups = in.U32();
  n.sections = in.U32();
  n.rows = in.U32();
  n.tables = in.U32();
  n.floats = in.U32();
  n.ints = in.U32();
  // Has to run before the reserves below, which take the declared counts as they stand.
  if (CertainBytes(n) > in.remaining()) {
    throw BinaryDataError("binary data: record counts exceed the bytes of the block");
  }

  // Tree bytes of a used group: key and section count; section: NUL and row count; row: table
  // count; table: its two counts.
  groups = FreshRecords<AiGroup>(UsableRecords(n.groups, in.remaining(), 4));
  sections = FreshRecords<AiSection>(UsableRecords(n.sections, in.remaining(), 3));
  rows = FreshRecords<AiRow>(UsableRecords(n.rows, in.remaining(), 2));
  tables = FreshRecords<RangeTable>(UsableRecords(n.tables, in.remaining(), 4));

  entries.clear();
  entries.reserve(n.entries);
  std::vector<bool> placeholder(n.entries, false);
  for (uint32_t i = 0; i < n.entries; ++i) {
    AiMoveEntry entry;
    entry.move = move_at(in.U16());
    if (!entry.move) {
      entry.move = std::make_shared<MoveAiTarget>();
      placeholder[i] = true;
    }
    entries.push_back(std::move(entry));
  }

  // One factor for the whole float list: raw 3 with scale 100 gives 300. The product of two 16-bit
  // values fits int32_t.
  int32_t scale = in.I16();
  if (scale == 0) scale = 1;
  floats.clear();
  floats.reserve(n.floats);
  for (uint32_t i = 0; i < n.floats; ++i) {
    floats.push_back(static_cast<float>(static_cast<int32_t>(in.I16()) * scale));
  }
  ints.clear();
  ints.reserve(n.ints);
  for (uint32_t i = 0; i < n.ints; ++i) ints.push_back(in.I32());

  std::vector<std::shared_ptr<MoveAiTarget>> targets;
  targets.reserve(n.tables);
  for (uint32_t i = 0; i < n.tables; ++i) targets.push_back(move_at(in.U16()));

  // One cursor per flat list, moving forward only, so slices never overlap: if the first entry has
  // 2 groups and the second 3, they take [0, 2) and [2, 5).
  size_t group_at = 0, section_at = 0, row_at = 0, table_at = 0, float_at = 0, int_at = 0,
         target_at = 0;
  for (auto& entry : entries) {
    auto entry_groups = std::make_shared<AiGroupList>(Slice(groups, group_at, in.U16(), "group"));
    for (const auto& group : *entry_groups) {
      const uint16_t key = in.U16();
      if (key >= strings.size()) throw BinaryDataError("binary data: string index out of range");
      group->key = strings[key];
      group->sections = Slice(sections, section_at, in.U16(), "section");
      for (const auto& section : group->sections) {
        section->name = in.ZeroTerminated();
        const uint16_t row_count = in.U16();
        section->rows = Slice(rows, row_at, row_count, "row");
        // A section without rows has no base tick in the bytes; reading one here would shift
        // everything after it.
        if (row_count == 0) continue;
        section->value = in.I16();
        for (const auto& row : section->rows) {
          const uint16_t table_count = in.U16();
          row->tables = Slice(tables, table_at, table_count, "table");
          if (table_count == 0) continue;
          // Separate passes because of the byte order: a row holds the threshold counts of all its
          // tables, then their value counts. Merging the loops would take one kind of count for
          // the other.
          for (const auto& table : row->tables) {
            if (target_at >= targets.size()) {
              throw BinaryDataError("binary data: table target slice runs past its list");
            }
            table->target = targets[target_at++];
          }
          for (const auto& table : row->tables) {
            table->thresholds = Slice(floats, float_at, in.U16(), "threshold");
          }
          for (const auto& table : row->tables) {
            table->values = Slice(ints, int_at, in.U16(), "value");
          }
        }
      }
    }
    entry.groups = std::move(entry_groups);
  }

  // A mismatch is reported but does not refuse the block. Record lists are compared with their
  // declared counts, since UsableRecords may have made the lists shorter.
  auto check = [](size_t used, size_t size, const char* what) {
    if (used != size) {
      Log::Error(fmt::format("Binary AI data: the tree uses {} {} of {}", used, what, size));
    }
  };
  check(group_at, n.groups, "groups");
  check(section_at, n.sections, "sections");
  check(row_at, n.rows, "rows");
  check(float_at, floats.size(), "thresholds");
  check(target_at, targets.size(), "table targets");
  check(int_at, ints.size(), "table values");
  check(table_at, n.tables, "tables");

  // Closes the gaps in place and keeps the order: of A, unknown, C, the C moves to slot 1 and the
  // size becomes 2.
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (placeholder[i]) {
      Log::Info(fmt::format("Binary AI data: entry of unknown move '{}' dropped",
                            entries[i].move->name()));
      continue;
    }
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);

  if (!in.AtEnd()) {
    Log::Error(fmt::format("Binary AI data: {} bytes left after the tree of block '{}'",
                           in.remaining(), tag));
  }
}

// Does not look for earlier links, so a second call appends them again. After Read each entry has
// a move, because the marked ones were dropped.
void BinaryDataReader::AttachToMoves() const {
  for (const auto& entry : entries) entry.move->AiList(kind).push_back(AiLink(entry.groups, tag));
}

bool BinaryDataReader::IsEmpty() const {
  if (!groups.empty() && !sections.empty() && !rows.empty() && !floats.empty()) return false;
  Log::Info(fmt::format("Binary AI data block '{}' of kind {} is empty", tag, kind));
  return true;
}

void BinaryDataReader::Clear() {
  entries.clear();
  groups.clear();
  sections.clear();
  rows.clear();
  floats.clear();
  ints.clear();
}

}  // namespace riposte
