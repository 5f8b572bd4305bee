#pragma once
// One block of the fight AI's binary decision data: five record levels kept as flat lists, in
// which every parent owns a contiguous slice of the level below. The file store decodes each
// block with Read; the game constants check it (IsEmpty) and attach it to its moves.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/move_lookup.h"

namespace riposte {

// A block that cannot be decoded: it ends early, an index leaves its table, or its counts ask
// for more records than its bytes can hold. Nothing is allocated for such counts.
class BinaryDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's threshold table: n thresholds make n - 1 intervals, interval i gives values[i].
struct RangeTable {
  std::weak_ptr<MoveAiTarget> target;  // the moves belong to the fight's move table
  std::vector<float> thresholds;
  std::vector<int32_t> values;

  // At least two thresholds and thresholds[0] <= x < the last one.
  bool Contains(float x) const;
  // values[i] for the first i with x < thresholds[i + 1]; -1 when not contained.
  int32_t Lookup(float x) const;
};

struct AiRow {
  std::vector<std::shared_ptr<RangeTable>> tables;
};

// A tick table: row i holds the tables of tick value + i; name is its node name or move key.
struct AiSection {
  std::string name;
  std::vector<std::shared_ptr<AiRow>> rows;
  int16_t value = 0;

  const std::string& key() const { return name; }
  int baseTick() const { return value; }
  // tick - base tick when that is below the row count (negative before the base tick), else -1.
  int IndexOf(int tick) const;
  // The row of the tick, or null (also for a row slot left empty).
  const AiRow* GetRow(int tick) const;
  int GetLastTick() const { return value + static_cast<int>(rows.size()) - 1; }
};
using TickTable = AiSection;

struct AiGroup {
  std::string key;
  std::vector<std::shared_ptr<AiSection>> sections;

  // The first table of that key, or null.
  const AiSection* FindTable(std::string_view table_key) const;
};
using AiTableSet = AiGroup;

struct AiMoveEntry {
  std::shared_ptr<MoveAiTarget> move;
  std::shared_ptr<const AiGroupList> groups = std::make_shared<AiGroupList>();
};
// One record per entry of the reader's move list.
using BinaryListRecord = AiMoveEntry;

class BinaryDataReader {
 public:
  BinaryDataReader() = default;

  // Decodes the bytes into this block; an empty array leaves it untouched. Throws
  // BinaryDataError for a block that cannot be read; what was read before stays.
  void Read(std::span<const uint8_t> bytes, int kind, std::string tag);
  // Appends (entry's groups, tag) to the list of this block's kind of every entry's move.
  void AttachToMoves() const;
  // False when groups, sections, rows and floats all hold something; else logs and is true.
  bool IsEmpty() const;
  // Empties every list but the tables.
  void Clear();

  std::vector<AiMoveEntry> entries;
  std::vector<std::shared_ptr<AiGroup>> groups;
  std::vector<std::shared_ptr<AiSection>> sections;
  std::vector<std::shared_ptr<AiRow>> rows;
  std::vector<std::shared_ptr<RangeTable>> tables;
  std::vector<float> floats;
  std::vector<int32_t> ints;
  int kind = 0;
  std::string tag;
};

}  // namespace riposte
