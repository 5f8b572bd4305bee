#pragma once
// Small configuration records: a pair of floats read with the pair reader, and a named scale
// of two such pairs and a number.
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "data/xml_utils.h"

namespace riposte {

struct FloatPairRecord {
  FloatPairRecord() = default;
  FloatPairRecord(float a, float b) : a(a), b(b) {}
  // Both from the element's pair attributes; an absent one keeps its value.
  void Load(pugi::xml_node element) {
    const Pair<float, float> pair = XmlUtils::GetFloatPair(element, a, b);
    a = pair.First;
    b = pair.Second;
  }
  float a = 0.0f;
  float b = 0.0f;
};

struct NamedScaleRecord {
  explicit NamedScaleRecord(std::string name = {}) : name(std::move(name)) {}
  std::string name;
  FloatPairRecord first{1.0f, 1.0f};
  FloatPairRecord second{1.0f, 1.0f};
  int number = 0;
};

}  // namespace riposte
