/*
 * Reads fight tuning sections into single shared objects that the getters then answer from. Until
 * a section is loaded, the getters return the defaults written in the types. Missing data is
 * treated in two ways: the grade table logs and carries on, while the other sections fetch their
 * children through RequireChild, which stops the load by throwing. Values are stored as they are
 * read, so a load that stops halfway keeps what it had already stored.
 */
#include "content/config/fight_tuning.h"

#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

float ValueOf(pugi::xml_node element, float def) {
  return XmlUtils::GetFloat(element.attribute(names::ValueAttribute), def);
}

// A missing attribute leaves the field as it was, so on a second load the earlier factor survives;
// an attribute that is present but malformed gives 0.
void ReadFactor(pugi::xml_node section, const char* name, float& field) {
  pugi::xml_attribute attribute = section.attribute(name);
  if (attribute) {
    field = XmlUtils::GetFloat(attribute, 0.0f);
  } else {
    Log::Error(std::string("Grade table: factor attribute '") + name + "' missing");
  }
}

struct BodyValues {
  float defaultFactor = 0.2f;
  float fallRate = 0.4f;
  int bodyCount = 2;
  // Load does not set this one: it changes through SetCurrentFactor and returns to 0.2 on Reset.
  float currentFactor = 0.2f;
};

BodyValues& Body() {
  static BodyValues values;
  return values;
}

}  // namespace

GradeTable& GradeTable::Instance() {
  static GradeTable table;
  return table;
}

void GradeTable::Load(pugi::xml_node section) {
  // Emptied first so that a reload replaces the grades instead of adding to them. Grade pointers
  // handed out earlier by GetGrade are invalid from here on.
  grades_.clear();
  ReadFactor(section, sn::GradeFactorAAttribute, baseFactor_);
  ReadFactor(section, sn::GradeFactorBAttribute, decayBase_);
  ReadFactor(section, sn::GradeFactorCAttribute, thirdFactor_);
  for (pugi::xml_node child : section.children()) {
    // Grades are found by position, so comments and text must not take up an index. The element's
    // own name is not checked.
    if (child.type() != pugi::node_element) continue;
    Grade grade;
    grade.name = XmlUtils::GetString(child.attribute(names::IdAttribute), "");
    grade.factor = XmlUtils::GetFloat(child.attribute(sn::GradeFactorAttribute), 0.0f);
    grade.iconPath = XmlUtils::GetString(child.attribute(sn::GradeIconAttribute), "");
    grade.secondText = XmlUtils::GetString(child.attribute(sn::GradeTextAttribute), "");
    grades_.push_back(std::move(grade));
  }
  if (grades_.empty()) Log::Error("Grade table: no grades");
}

const Grade* GradeTable::GetGrade(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= grades_.size()) return nullptr;
  return &grades_[static_cast<size_t>(index)];
}

// An index outside the table gives 0, the same as a grade whose factor is 0.
float GradeTable::GetFactor(int index) const {
  const Grade* grade = GetGrade(index);
  return grade ? grade->factor : 0.0f;
}

void BodyTuning::Load(pugi::xml_node section) {
  BodyValues& b = Body();
  b.defaultFactor = ValueOf(RequireChild(section, sn::BodyFactorElement), 0.2f);
  b.fallRate = ValueOf(RequireChild(section, sn::FallRateElement), 0.4f);
  b.bodyCount =
      XmlUtils::GetInt(RequireChild(section, sn::BodyCountElement).attribute(names::ValueAttribute), 2);
}
float BodyTuning::GetDefaultFactor() {
  return Body().defaultFactor;
}
float BodyTuning::GetFallRate() {
  return Body().fallRate;
}
int BodyTuning::GetBodyCount() {
  return Body().bodyCount;
}
float BodyTuning::GetCurrentFactor() {
  return Body().currentFactor;
}
void BodyTuning::SetCurrentFactor(float factor) {
  Body().currentFactor = factor;
}
void BodyTuning::Reset() {
  Body() = BodyValues();
}

ListLayout::Values& ListLayout::Get() {
  static Values values;
  return values;
}

void ListLayout::Load(pugi::xml_node section) {
  Values& v = Get();
  // Row i ties the i-th vector element to the two fields it fills: for i = 1 the x and y read go
  // to secondX and secondY. The order must match ListVectorElements.
  float* vectors[3][2] = {{&v.firstX, &v.firstY}, {&v.secondX, &v.secondY}, {&v.thirdX, &v.thirdY}};
  for (int i = 0; i < 3; ++i) {
    const engine::Vector2 read =
        XmlUtils::GetVector2(RequireChild(section, sn::ListVectorElements[i]), 0.0f, 0.0f);
    *vectors[i][0] = read.x;
    *vectors[i][1] = read.y;
  }
  const engine::Vector2 pair =
      XmlUtils::GetVector2(RequireChild(section, sn::ListPairElement), 0.0f, 0.0f);
  v.pairA = pair.x;
  v.pairB = pair.y;
  // Takes the element's first attribute whatever its name, unlike the values below, which are read
  // by attribute name.
  v.single =
      XmlUtils::GetFloat(XmlExt::GetFirstAttribute(RequireChild(section, sn::ListSingleElement)), 0.0f);
  for (int i = 0; i < 5; ++i) {
    v.values[i] = ValueOf(RequireChild(section, sn::ListValueElements[i]), 0.0f);
  }
}

void ScaledValue::Load(pugi::xml_node element) {
  value = ValueOf(element, 0.0f);
  statName = XmlUtils::GetString(element.attribute(names::StatAttribute), "");
}

// The plain value is the fallback for no loadout, no stat name or a stat the loadout lacks. A stat
// that is present but 0 still multiplies: value 0.5 gives 2.0 with a stat of 4, and 0 with a stat
// of 0.
float ScaledValue::Scaled(const StatTableAccess* loadout) const {
  if (loadout && !statName.empty()) {
    if (const std::optional<int> stat = loadout->Get(statName)) {
      return value * static_cast<float>(*stat);
    }
  }
  return value;
}

CriticalTuning& CriticalTuning::Instance() {
  static CriticalTuning tuning;
  return tuning;
}

void CriticalTuning::Load(pugi::xml_node section) {
  baseChance_ = XmlUtils::GetFloat(section.attribute(sn::CriticalChanceAttribute), 0.0f);
  first_.Load(RequireChild(section, sn::CriticalFirstElement));
  second_.Load(RequireChild(section, sn::CriticalSecondElement));
}

}  // namespace riposte
