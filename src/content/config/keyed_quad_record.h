#pragma once
// A keyed record of four floats.
#include <string>

#include <pugixml.hpp>

namespace riposte {

// A keyed record of four floats (code 3), read by the stat-entry readers.
struct KeyedQuadRecord {
  int code = 3;
  std::string key;
  bool firstValueSet = false;
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  KeyedQuadRecord() = default;
  explicit KeyedQuadRecord(pugi::xml_node element);
};

}  // namespace riposte
