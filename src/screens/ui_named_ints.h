#pragma once
// Named integers of the interface configuration (a name with its value, first match wins). The
// fight statistics read their difficulty bounds by name through it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace riposte {

class UiNamedInts {
 public:
  static void Add(std::string name, int32_t value);
  static void Clear();
  // The value of the first entry with that name, or none.
  static std::optional<int32_t> Find(const std::string& name);
  static const std::vector<std::pair<std::string, int32_t>>& Entries();
};

}  // namespace riposte
