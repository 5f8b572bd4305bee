#pragma once
// A small matrix of float32 values with named columns and numbered rows, read from the binary
// data file and looked up by (row, column name); a fight data record owns one (the fight AI
// reads a value per tick and per body node of a move from it).
//
// Body (little-endian): int32 length L, then L bytes: int32 column count C, C zero-terminated
// names, then float32 values in row order, C a row. A malformed body is logged and read as far
// as it goes; one whose length runs past the data or below its header reads as an empty table,
// and the reader still ends after the body's L bytes where the data holds them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class FloatTable {
 public:
  // Stores the owner's name (empty for none), reads the body at the start of the bytes and
  // returns the bytes it takes: 4 + L, or all of them when L runs past the data.
  std::size_t Load(std::string owner, std::span<const uint8_t> bytes);
  // The first column of exactly that name, or -1 (logged naming the owner, when there is one).
  int IndexOf(std::string_view column) const;
  // 0 for a row at or past the row count (silently) or an unknown column (logged).
  float GetValue(int row, std::string_view column) const;
  // The names the fight AI reads a move's node offsets by.
  float GetX(int tick, std::string_view node) const { return GetValue(tick, node); }

  std::size_t RowCount() const { return rows_.size(); }
  const std::vector<std::string>& ColumnNames() const { return columns_; }
  const std::vector<std::vector<float>>& Rows() const { return rows_; }
  const std::string& Owner() const { return owner_; }

  // A kind-7 section of the binary data file: int32 table count, then per table a zero-
  // terminated name and its body. Each table goes to the owner the lookup gives for its name;
  // one without an owner is read into a throw-away table so that the reader stays in step.
  // Returns the bytes taken; a count or name that runs past the data ends the section (logged).
  using OwnerLookup = std::function<FloatTable*(const std::string& name)>;
  static std::size_t ReadSection(std::span<const uint8_t> bytes, const OwnerLookup& owners);

 private:
  void Clear();

  std::vector<std::vector<float>> rows_;
  std::vector<std::string> columns_;
  std::string owner_;
};

using NodeOffsetTable = FloatTable;

}  // namespace riposte
