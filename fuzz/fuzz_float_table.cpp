// The float tables of the binary data file on any bytes: a body or a whole table section. A
// table never holds more values than the bytes it was read from, its rows are all as wide as
// its columns, and a read never takes more bytes than it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "data/float_table.h"

namespace {

void Check(const riposte::FloatTable& table, std::size_t size) {
  std::size_t values = 0;
  for (const auto& row : table.Rows()) {
    if (row.size() != table.ColumnNames().size()) std::abort();
    values += row.size();
  }
  if (values * 4 > size) std::abort();
  if (table.RowCount() > 0 && !table.ColumnNames().empty()) {
    (void)table.GetValue(0, table.ColumnNames().front());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 256 * 1024) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    riposte::FloatTable table;
    if (table.Load("fuzz", bytes) > bytes.size()) std::abort();
    Check(table, bytes.size());
    return 0;
  }
  riposte::FloatTable owned;
  const std::size_t taken = riposte::FloatTable::ReadSection(bytes, [&owned](const std::string& name) {
    return name == "jab" ? &owned : nullptr;
  });
  if (taken > bytes.size()) std::abort();
  Check(owned, bytes.size());
  return 0;
}
