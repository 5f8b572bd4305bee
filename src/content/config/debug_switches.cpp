/*
 * Reads a small tree of on/off switches from a configuration section into one shared instance.
 * Each switch comes from the first attribute of its element, and a missing element counts as off.
 * Child switches are read only under a parent that is on.
 */
#include "content/config/debug_switches.h"

#include "content/config/section_names.h"
#include "data/config_names.h"
#include "data/xml_utils.h"
#include "data/xml_ext.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

bool SwitchOf(pugi::xml_node element) {
  return element && XmlUtils::ParseBool(XmlExt::GetFirstAttribute(element), false);
}

}  // namespace

DebugSwitches& DebugSwitches::Instance() {
  static DebugSwitches switches;
  return switches;
}

bool DebugSwitches::Get(int number) const {
  return number >= 1 && number <= 8 && switches_[number - 1];
}

void DebugSwitches::Load(pugi::xml_node section) {
  // The early return and the skipped children below leave their switches untouched, so without
  // this reset values from an earlier load would survive.
  Reset();
  enabled_ = SwitchOf(section);
  if (!enabled_) return;
  bool* s = switches_;
  pugi::xml_node a = section.child(sn::DebugAElement);
  s[0] = SwitchOf(a);
  if (s[0]) s[1] = SwitchOf(a.child(sn::DebugA1Element));
  s[2] = SwitchOf(section.child(sn::DebugCElement));
  s[6] = SwitchOf(section.child(sn::DebugDElement));
  s[7] = SwitchOf(section.child(sn::DebugEElement));
  pugi::xml_node b = section.child(sn::DebugBElement);
  s[3] = SwitchOf(b);
  if (s[3]) {
    s[4] = SwitchOf(b.child(sn::DebugB1Element));
    s[5] = SwitchOf(b.child(sn::DebugB2Element));
  }
}

}  // namespace riposte
