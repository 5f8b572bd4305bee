#pragma once
// Kind 7 of the conditions: a ratio of two values of the tested object (its first over its
// second) inside a range read as one pair (default 0 and 0), inverted when asked.
#include <pugixml.hpp>

#include "data/xml_utils.h"

namespace riposte {

class RatioRangeCondition {
 public:
  static constexpr int kKind = 7;
  RatioRangeCondition() = default;
  explicit RatioRangeCondition(pugi::xml_node element) { Load(element); }
  void Load(pugi::xml_node element) {
    const Pair<float, float> range = XmlUtils::GetFloatPair(element, 0.0f, 0.0f);
    min = range.First;
    max = range.Second;
  }
  // An undefined ratio (0 over 0) lies in no range.
  bool Test(float first, float second) const {
    const float r = first / second;
    return (min <= r && r <= max) != invert;
  }
  int GetKind() const { return kKind; }

  bool invert = false;
  float min = 0.0f;
  float max = 0.0f;
};

}  // namespace riposte
