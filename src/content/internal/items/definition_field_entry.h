#pragma once
// A six-field record of a data definition, read in one step from its element: three texts and
// three whole numbers, each from its own attribute (texts empty and numbers 0 when absent).
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace riposte {

namespace definition_field_names {
inline constexpr const char* kName = "name";
inline constexpr const char* kText = "text";
inline constexpr const char* kValue = "value";
inline constexpr const char* kExtra = "extra";
inline constexpr const char* kFirst = "first";
inline constexpr const char* kSecond = "second";
}  // namespace definition_field_names

struct DefinitionFieldEntry {
  DefinitionFieldEntry() = default;
  explicit DefinitionFieldEntry(pugi::xml_node element);

  std::string name;
  std::string text;
  int32_t value = 0;
  std::string extra;
  int32_t first = 0;
  int32_t second = 0;
};

}  // namespace riposte
