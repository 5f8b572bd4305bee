/*
 * Reads two sets of tuning numbers from XML into process-wide state. One is an object with six
 * single values and a list of tier values, where anything absent becomes 0. The other is four
 * groups in one static, filled mostly from elements fetched through RequireChild and handed out by
 * mutable reference.
 */
#include "content/config/tier_values.h"

#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

struct Groups {
  PresentationTuning::Group0 g0;
  PresentationTuning::Group1 g1;
  PresentationTuning::Group2 g2;
  PresentationTuning::Group3 g3;
};

Groups& State() {
  static Groups groups;
  return groups;
}

float FloatValue(pugi::xml_node parent, const char* child) {
  return XmlUtils::GetFloat(RequireChild(parent, child).attribute(names::ValueAttribute), 0.0f);
}
int IntValue(pugi::xml_node parent, const char* child) {
  return XmlUtils::GetInt(RequireChild(parent, child).attribute(names::ValueAttribute), 0);
}
// Takes the element's first attribute under any name, unlike the two helpers above, which read the
// value attribute.
pugi::xml_attribute First(pugi::xml_node parent, const char* child) {
  return XmlExt::GetFirstAttribute(RequireChild(parent, child));
}

}  // namespace

TierValues::TierValues() : valueAttribute_(names::ValueAttribute) {}

TierValues& TierValues::Instance() {
  static TierValues values;
  return values;
}

void TierValues::Load(pugi::xml_node section) {
  // Fields and element names are paired by position, so the order here must follow that of the
  // name array.
  float* fields[6] = {&valueA, &valueB, &valueC, &valueD, &valueE, &valueF};
  for (int i = 0; i < 6; ++i) {
    *fields[i] = XmlUtils::GetFloat(
        section.child(sn::TierSingleElements[i]).attribute(valueAttribute_.c_str()), 0.0f);
  }
  LoadTiers(section);
}

// Adds one number per listed tier name, with 0 for an absent element, so the list length is fixed
// and an index always means the same tier.
void TierValues::LoadTiers(pugi::xml_node section) {
  tiers_.clear();
  pugi::xml_node list = section.child(sn::TierListElement);
  for (const char* tier : sn::TierElements) {
    tiers_.push_back(
        XmlUtils::GetFloat(list.child(tier).attribute(valueAttribute_.c_str()), 0.0f));
  }
}

void PresentationTuning::Load(pugi::xml_node section) {
  // A missing section leaves all groups as they were.
  if (!section) return;
  Groups& s = State();
  pugi::xml_node a = RequireChild(section, sn::PresentAElement);
  s.g2.g2a = FloatValue(a, sn::PresentA1Element);
  s.g2.g2b = FloatValue(a, sn::PresentA2Element);

  pugi::xml_node b = RequireChild(section, sn::PresentBElement);
  s.g0.g0a = XmlUtils::GetFloat(First(b, sn::PresentB1Element), 0.0f);
  s.g0.g0b = XmlUtils::GetFloat(First(b, sn::PresentB2Element), 0.0f);
  s.g0.g0c = IntValue(b, sn::PresentB3Element);

  // This group is optional: without its element the earlier values stay, and they are not set back
  // to defaults.
  if (pugi::xml_node c = section.child(sn::PresentCElement)) {
    s.g3.g3a = XmlUtils::GetInt(First(c, sn::PresentC1Element), 0);
    s.g3.g3b = XmlUtils::GetInt(First(c, sn::PresentC2Element), 0);
    s.g3.g3c = IntValue(c, sn::PresentC3Element);
    s.g3.g3d = IntValue(c, sn::PresentC4Element);
  }

  pugi::xml_node d = RequireChild(section, sn::PresentDElement);
  // The first three child names are the same as in the optional group above, but are looked up
  // under a different parent and stored in another group.
  s.g1.g1a = IntValue(d, sn::PresentC1Element);
  s.g1.g1b = IntValue(d, sn::PresentC2Element);
  s.g1.g1c = IntValue(d, sn::PresentC3Element);
  // Collected in a local list and moved in at the end, so a reload replaces the old texts and does
  // not append to them. A child without an id still adds an empty text, which keeps positions in
  // step with the elements.
  std::vector<std::string> texts;
  for (pugi::xml_node child : RequireChild(d, sn::PresentD4Element).children()) {
    if (child.type() == pugi::node_element) {
      texts.push_back(XmlUtils::GetString(child.attribute(names::IdAttribute), ""));
    }
  }
  s.g1.texts = std::move(texts);
}

PresentationTuning::Group0& PresentationTuning::GetGroup0() {
  return State().g0;
}
PresentationTuning::Group1& PresentationTuning::GetGroup1() {
  return State().g1;
}
PresentationTuning::Group2& PresentationTuning::GetGroup2() {
  return State().g2;
}
PresentationTuning::Group3& PresentationTuning::GetGroup3() {
  return State().g3;
}
// Overwrites the groups in place, so references from the getters stay valid and then show the
// defaults.
void PresentationTuning::Reset() {
  State() = Groups();
}

}  // namespace riposte
