/*
 * Loads small configuration records from XML elements and holds the arithmetic and text
 * conversions that go with them. Numbers are read with a default given at the call, and nodes that
 * are not elements are skipped where children are read. For curves, CurveTable::Load fills the
 * definitions, Find picks one by name and CurveDef::Apply evaluates it.
 */
#include "content/config/small_records.h"

#include <cmath>

#include "content/config/section_names.h"
#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace {

namespace ss = names::sections;

constexpr char kLineEnd = '\n';

}  // namespace

ProductRef::ProductRef(pugi::xml_node element) {
  productId = XmlUtils::GetString(element.attribute(ss::ProductIdAttribute), "");
  for (int i = 0; i < 5; ++i) {
    values[i] = XmlUtils::GetFloat(element.attribute(ss::ProductFloatAttributes[i]), 0.0f);
  }
  product = ShopCatalog::Instance().FindById(productId);
}

bool CurveDef::IsFirstSide() const { return side == ss::CurveSideFirst; }

// Halves go to the even neighbour: 0.125 is scaled to 12.5 and gives 0.12, while 0.375 gives 0.38.
float RoundTwoDecimalsToEven(float value) {
  // In double so the scaled value keeps the float's exact digits; nearbyint rounds half-even.
  const double scaled = static_cast<double>(value) * 100.0;
  return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

float CurveDef::Apply(float d, float scale, bool firstSide) const {
  // Returns d unchanged when the curve does not apply. The negated comparison also catches a NaN
  // d, and a zero scale or coefficient must stop here because both are divisors below.
  if (!(d >= threshold) || firstSide != IsFirstSide() || !(scale != 0.0f) || coefficient == 0.0f) {
    return d;
  }
  // With base 2, coefficient 0.5, and d and scale both 100, power is 0.5, inner is 1.5 and the
  // result is 150.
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
    // Anything but the second word, a missing attribute included, selects the first side.
    curve.side = side == ss::CurveSideSecond ? ss::CurveSideSecond : ss::CurveSideFirst;
    curves_.push_back(std::move(curve));
  }
}

const CurveDef* CurveTable::Find(std::string_view name) const {
  for (const CurveDef& curve : curves_) {
    // Curves without a name stay in the table but cannot be found, not even by an empty name.
    if (curve.name && *curve.name == name) return &curve;
  }
  return nullptr;
}

void LineBuffer::WriteLine(std::string_view text) {
  for (char c : text) {
    // Line breaks inside the text are removed so that one call yields one line: a, CR, LF, b is
    // stored as "ab" and a single line end.
    if (c != kLineEnd && c != '\r') bytes_.push_back(static_cast<uint8_t>(c));
  }
  bytes_.push_back(static_cast<uint8_t>(kLineEnd));
}

namespace {
constexpr const char* kPlacementTexts[3] = {"center", "top", "bottom"};
constexpr const char* kQuadAttributes[4] = {"a", "b", "c", "d"};
constexpr char kQuadKeyAttribute[] = "key";
}  // namespace

const char* PlacementCode::ToText(int code) {
  return code == 1 ? kPlacementTexts[1] : code == 2 ? kPlacementTexts[2] : kPlacementTexts[0];
}

int PlacementCode::FromText(const char* text) {
  if (!text) return 0;
  const std::string_view t = text;
  return t == kPlacementTexts[1] ? 1 : t == kPlacementTexts[2] ? 2 : 0;
}

KeyedQuadRecord::KeyedQuadRecord(pugi::xml_node element) {
  key = XmlUtils::GetString(element.attribute(kQuadKeyAttribute), "");
  // Tells an absent or empty attribute from a written 0, which values[0] alone cannot do.
  firstValueSet = *element.attribute(kQuadAttributes[0]).value() != '\0';
  for (int i = 0; i < 4; ++i) {
    values[i] = XmlUtils::GetFloat(element.attribute(kQuadAttributes[i]), 0.0f);
  }
}

}  // namespace riposte

namespace riposte {

void RandomPuzzle::Fill() {
  for (int i = 0; i < 4; ++i) AddValue(Range(0, 2));
}

int32_t RandomPuzzle::Evaluate() const {
  return GetValue(1) < GetValue(2) && GetValue(3) > GetValue(4) ? 1 : 0;
}

void ValueRef::Load(pugi::xml_node element) {
  // A temporary record does the common reading, and only its side is kept.
  DefRecord sideReader;
  sideReader.LoadCommon(element);
  side = sideReader.targetSide;
  valueKind = XmlUtils::GetInt(element.attribute(kKindAttribute), 0);
}

}  // namespace riposte

namespace riposte {

void ListedRecord::Load(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Values are appended without clearing, so the limit also counts those of earlier loads.
    if (values_.size() >= kMaxValues) break;
    values_.push_back(XmlUtils::GetInt(child.attribute(kValueAttribute), 0));
  }
}

}  // namespace riposte
