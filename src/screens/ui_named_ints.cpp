/*
 * Keeps the pairs in one process-wide list in the order added; adding a name again leaves both
 * entries in the list, and Find goes on returning the earlier value until Clear.
 */
#include "screens/ui_named_ints.h"

namespace riposte {
namespace {

std::vector<std::pair<std::string, int32_t>>& Table() {
  static std::vector<std::pair<std::string, int32_t>> table;
  return table;
}

}  // namespace

void UiNamedInts::Add(std::string name, int32_t value) { Table().emplace_back(std::move(name), value); }

void UiNamedInts::Clear() { Table().clear(); }

std::optional<int32_t> UiNamedInts::Find(const std::string& name) {
  for (const auto& [text, value] : Table()) {
    if (text == name) return value;
  }
  return std::nullopt;
}

const std::vector<std::pair<std::string, int32_t>>& UiNamedInts::Entries() { return Table(); }

}  // namespace riposte
