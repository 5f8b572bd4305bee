#pragma once
// The game rules' diminishing-returns curves.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct CurveDef {
  std::optional<std::string> name;
  float base = 2.0f;
  float coefficient = 0.1f;
  float threshold = 0.0f;
  std::string side;  // one of the two side literals; anything else reads as the first

  bool IsFirstSide() const;
  // For d at or above the threshold and a side flag that matches the curve's side:
  // scale * round2((1 - (1 - coefficient) * base^(-d / scale)) / coefficient), with round2
  // rounding to two decimals, halves to even. Else d unchanged.
  float Apply(float d, float scale, bool firstSide) const;
};

class CurveTable {
 public:
  CurveTable() = default;
  void Load(pugi::xml_node element);
  const CurveDef* Find(std::string_view name) const;
  const std::vector<CurveDef>& Curves() const { return curves_; }
  void Clear() { curves_.clear(); }

 private:
  std::vector<CurveDef> curves_;
};

// Rounds to two decimals, a half going to the even neighbour.
float RoundTwoDecimalsToEven(float value);

}  // namespace riposte
