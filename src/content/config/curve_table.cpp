/*
 * Reads a list of named curves from XML and applies one to a number. Load rebuilds the whole list,
 * Find looks a curve up by name, and Apply bends the value when threshold and side fit. Pointers
 * from Find point into the list, so the next Load or Clear leaves them dangling.
 */
#include "content/config/curve_table.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "content/config/section_names.h"
#include "data/xml_utils.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace {

namespace ss = names::sections;

}  // namespace

bool CurveDef::IsFirstSide() const { return side == ss::CurveSideFirst; }

float RoundTwoDecimalsToEven(float value) {
  // In double so the scaled value keeps the float's exact digits; nearbyint rounds half-even.
  const double scaled = static_cast<double>(value) * 100.0;
  return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

float CurveDef::Apply(float d, float scale, bool firstSide) const {
  // Also keeps the divisions by scale and coefficient below from dividing by zero. The negated
  // comparison lets a NaN d through unchanged.
  if (!(d >= threshold) || firstSide != IsFirstSide() || !(scale != 0.0f) || coefficient == 0.0f) {
    return d;
  }
  // With base 2, coefficient 0.1, scale 10 and d 10, power is 0.5, inner is (1 - 0.9 * 0.5) / 0.1
  // = 5.5, and the result is 55.
  const float power = engine::Mathf::Pow(base, -d / scale);
  const float inner = (1.0f - (1.0f - coefficient) * power) / coefficient;
  return scale * RoundTwoDecimalsToEven(inner);
}

void CurveTable::Load(pugi::xml_node element) {
  curves_.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    CurveDef curve;
    if (pugi::xml_attribute id = child.attribute(ss::CurveIdAttribute)) curve.name = id.value();
    curve.base = XmlUtils::GetFloat(child.attribute(ss::CurveBaseAttribute), 2.0f);
    curve.coefficient = XmlUtils::GetFloat(child.attribute(ss::CurveCoefficientAttribute), 0.1f);
    curve.threshold = XmlUtils::GetFloat(child.attribute(ss::CurveThresholdAttribute), 0.0f);
    const std::string_view side = child.attribute(ss::CurveSideAttribute).value();
    curve.side = side == ss::CurveSideSecond ? ss::CurveSideSecond : ss::CurveSideFirst;
    curves_.push_back(std::move(curve));
  }
}

const CurveDef* CurveTable::Find(std::string_view name) const {
  for (const CurveDef& curve : curves_) {
    // A curve without an id has no name and is never found; of duplicates the first wins.
    if (curve.name && *curve.name == name) return &curve;
  }
  return nullptr;
}

}  // namespace riposte
