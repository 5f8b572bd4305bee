#pragma once
// A reference to a value of one of the two fighters, and a comparison of two.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// A reference to a value of one of the two fighters: the side (self 1, opponent 2, else 0)
// and the value kind, with the lists and sub-records its readers fill.
class ValueRef {
 public:
  static constexpr const char* kKindAttribute = "value";
  struct SubRecord {
    std::string name;
    float value = 0.0f;
  };

  ValueRef() = default;
  explicit ValueRef(pugi::xml_node element) { Load(element); }
  // A reference made with a comparison starts with the extra flag cleared.
  static ValueRef ForComparison() {
    ValueRef ref;
    ref.extraFlag = false;
    return ref;
  }
  // The side attribute (as the rule records read it) and the value kind (default 0).
  void Load(pugi::xml_node element);

  std::int32_t side = 0;
  std::int32_t valueKind = 0;
  float number = 0.0f;
  bool extraFlag = true;
  std::vector<std::string> names;
  std::vector<float> values;
  SubRecord first;
  SubRecord second;
};

// Two value references and the operator code (0) comparing them.
struct ValueComparison {
  std::int32_t op = 0;
  ValueRef left = ValueRef::ForComparison();
  ValueRef right = ValueRef::ForComparison();
};

}  // namespace riposte
