/*
 * Reads named tables of floats from a binary section and looks values up by row number and column
 * name. ReadSection walks the tables one after another, and Load reports how many bytes each took,
 * which is the only way the next one is found. A table with bad contents but a usable length is
 * therefore logged and stepped over, while an unusable length ends the walk.
 */
#include "data/float_table.h"

#include <bit>
#include <cstring>

#include "foundation/log.h"

namespace riposte {

namespace {

// Assembles the value from its lowest byte up, whatever the machine's byte order: 01 02 00 00
// gives 513. Testing at first keeps the subtraction from wrapping.
bool ReadI32(std::span<const uint8_t> bytes, std::size_t at, int32_t& out) {
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  out = static_cast<int32_t>(v);
  return true;
}

// The text up to a zero byte within [at, end); false when there is none.
bool ReadName(std::span<const uint8_t> bytes, std::size_t& at, std::size_t end, std::string& out) {
  for (std::size_t i = at; i < end; ++i) {
    if (bytes[i] != 0) continue;
    out.assign(reinterpret_cast<const char*>(bytes.data()) + at, i - at);
    at = i + 1;
    return true;
  }
  return false;
}

const char* NameOf(const std::string& owner) { return owner.empty() ? "(no owner)" : owner.c_str(); }

}  // namespace

void FloatTable::Clear() {
  rows_.clear();
  columns_.clear();
}

// Returns the bytes taken, the four of the length included, or all of them when the length cannot
// be used. Old rows and columns are dropped first, so a failed load leaves an empty table rather
// than the previous contents.
std::size_t FloatTable::Load(std::string owner, std::span<const uint8_t> bytes) {
  owner_ = std::move(owner);
  Clear();
  int32_t length = 0;
  if (!ReadI32(bytes, 0, length)) {
    Log::ErrorFormat("Float table of {0}: the data ends before the body length", NameOf(owner_));
    return bytes.size();
  }
  const std::size_t available = bytes.size() - 4;
  if (length < 0 || static_cast<std::size_t>(length) > available) {
    Log::ErrorFormat("Float table of {0}: a body of {1} bytes runs past the data", NameOf(owner_), length);
    return bytes.size();
  }
  const std::size_t end = 4 + static_cast<std::size_t>(length);
  const std::size_t taken = end;
  int32_t count = 0;
  // The view is cut at the body's end so that a short body cannot borrow its count from the next
  // table. Success also proves end is at least 8, which the subtraction below relies on.
  if (!ReadI32(bytes.first(end), 4, count) || count < 0) {
    Log::ErrorFormat("Float table of {0}: the body is shorter than its header", NameOf(owner_));
    return taken;
  }
  std::size_t at = 8;
  // Each name takes a byte at least: a count above the body's bytes cannot be met.
  if (static_cast<std::size_t>(count) > end - at) {
    Log::ErrorFormat("Float table of {0}: {1} columns do not fit a body of {2} bytes", NameOf(owner_), count, length);
    return taken;
  }
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!ReadName(bytes, at, end, name)) {
      Log::ErrorFormat("Float table of {0}: the body is shorter than its header", NameOf(owner_));
      return taken;
    }
    names.push_back(std::move(name));
  }
  // Set only once every name has been read; a body that breaks off among the names leaves no
  // columns.
  columns_ = std::move(names);
  const std::size_t valueBytes = end - at;
  if (valueBytes % 4 != 0) {
    Log::ErrorFormat("Float table of {0}: {1} value bytes are not whole values", NameOf(owner_), valueBytes);
  }
  const std::size_t n = valueBytes / 4;
  const std::size_t c = columns_.size();
  if ((c == 0 && n != 0) || (c != 0 && n % c != 0)) {
    Log::ErrorFormat("Float table of {0}: {1} values do not fill rows of {2}", NameOf(owner_), n, c);
  }
  // Incomplete data is logged but the full rows are kept: with 3 columns, 30 value bytes hold 7
  // whole values, giving 2 rows and dropping the rest.
  const std::size_t rowCount = c == 0 ? 0 : n / c;
  rows_.reserve(rowCount);
  for (std::size_t r = 0; r < rowCount; ++r) {
    std::vector<float>& row = rows_.emplace_back(c);
    for (std::size_t k = 0; k < c; ++k) {
      int32_t raw = 0;
      // The result needs no check, since rowCount times c values fit within the value bytes.
      ReadI32(bytes, at, raw);
      row[k] = std::bit_cast<float>(raw);
      at += 4;
    }
  }
  return taken;
}

// The first of several equal names wins. A miss is logged here only when the table has an owner.
int FloatTable::IndexOf(std::string_view column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i] == column) return static_cast<int>(i);
  }
  if (!owner_.empty()) Log::ErrorFormat("Float table of {0} has no column {1}", owner_, column);
  return -1;
}

// A row out of range gives 0 silently, before the column is looked up; an unknown column gives 0
// with a log entry. Callers cannot tell either from a stored 0.
float FloatTable::GetValue(int row, std::string_view column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0.0f;
  const int index = IndexOf(column);
  if (index < 0) {
    Log::ErrorFormat("Float table: no value of column {0}", column);
    return 0.0f;
  }
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(index)];
}

std::size_t FloatTable::ReadSection(std::span<const uint8_t> bytes, const OwnerLookup& owners) {
  int32_t count = 0;
  if (!ReadI32(bytes, 0, count) || count < 0) {
    Log::Error("Float tables: the section ends before its table count");
    return bytes.size();
  }
  std::size_t at = 4;
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!ReadName(bytes, at, bytes.size(), name)) {
      Log::ErrorFormat("Float tables: the section ends inside table {0} of {1}", i + 1, count);
      return bytes.size();
    }
    FloatTable spare;
    FloatTable* table = owners ? owners(name) : nullptr;
    if (!table) {
      Log::ErrorFormat("Float tables: no record owns the table {0}", name);
      // An unowned table is still loaded, into a throwaway, because its length is needed to reach
      // the next one.
      table = &spare;
    }
    at += table->Load(name, bytes.subspan(at));
    if (at >= bytes.size() && i + 1 < count) {
      Log::ErrorFormat("Float tables: the section ends after {0} of {1} tables", i + 1, count);
      return bytes.size();
    }
  }
  return at;
}

}  // namespace riposte
