#pragma once
// Indexed float entries of fight definitions.
#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace riposte {

struct IndexedFloatEntry {
  int32_t Index = 0;
  float Value = 0.0f;
  std::string Text;
  void Load(pugi::xml_node element);
  // Keyed by index; a later entry of an index replaces the earlier one.
  static void AddTo(std::map<int32_t, IndexedFloatEntry>& entries, pugi::xml_node element);
};

namespace indexed_float_entry_names {
inline constexpr const char* kIndex = "index";
inline constexpr const char* kValue = "value";
inline constexpr const char* kText = "text";
}  // namespace indexed_float_entry_names

}  // namespace riposte
