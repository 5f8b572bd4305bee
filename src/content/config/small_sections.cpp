/*
 * Reads several small configuration sections from XML into process-wide objects that other code
 * then queries. Counter definitions form a list that a load replaces and that single elements can
 * later extend or merge into by name; their titles pass through a resolver taken from the current
 * content hosts. The debug switches, camera settings and window motion each live in a
 * function-local static, hold defaults until loaded and are overwritten by their own load.
 */
#include "content/config/small_sections.h"

#include <algorithm>

#include "content/config/section_names.h"
#include "content/content_hosts.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

// Fetched on every call instead of being kept, so the current host's resolver is the one used; it
// may be empty, which Resolve tests for.
const std::function<std::string(const std::string&)>& NameResolver() { return ContentHosts::Current().counterName; }

// The state is the element's first attribute, whatever that is called; a missing element counts as
// off.
bool SwitchOf(pugi::xml_node element) {
  return element && XmlUtils::ParseBool(XmlExt::GetFirstAttribute(element), false);
}

struct WindowState {
  WindowMotionSection::Motion motion;
  WindowMotionSection::Extra extra;
};
WindowState& Window() {
  static WindowState state;
  return state;
}

}  // namespace

CounterDef::CounterDef(std::string id, const std::string& title, int kind_)
    : name(std::move(id)), displayName(CounterTable::Resolve(title)), kind(kind_) {}

// Every field is assigned again, with a default for a missing attribute, so nothing from an
// earlier load survives.
void CounterDef::Load(pugi::xml_node element) {
  namespace ss = names::sections;
  name = XmlUtils::GetString(element.attribute(ss::CounterIdAttribute), "");
  maximum = XmlUtils::GetInt(element.attribute(sn::CounterMaxAttribute), 0);
  displayName =
      CounterTable::Resolve(XmlUtils::GetString(element.attribute(ss::CounterTitleAttribute), ""));
  text = XmlUtils::GetString(element.attribute(sn::CounterTextAttribute), "");
  const std::string_view kindText = element.attribute(ss::CounterKindAttribute).value();
  kind = kindText == ss::CounterKindOne ? 1 : kindText == ss::CounterKindTwo ? 2 : 0;
  value = XmlUtils::GetFloat(element.attribute(ss::CounterValueAttribute), 0.0f);
  flag = XmlExt::GetBool(element.attribute(ss::CounterFlagAttribute), false);
  // A true raid attribute wins: the type is 2 and the mode is not looked at. Otherwise the mode
  // text gives 0 or 1, and any other text gives 3.
  if (XmlExt::GetBool(element.attribute(ss::CounterRaidAttribute), false)) {
    type = 2;
  } else {
    const std::string_view mode = element.attribute(ss::CounterModeAttribute).value();
    type = mode == ss::CounterModeFirst ? 0 : mode == ss::CounterModeSecond ? 1 : 3;
  }
  // A fresh tree per read: a copy of this definition must not share the old one's children.
  tracker = std::make_shared<ContentConditionGroup>();
  tracker->SetMode(2);
  // An element without child nodes keeps an empty group that is neither filled nor prepared. The
  // callback handed to the reader does nothing.
  if (element.first_child()) {
    ContentConditionReader::ReadInto(element, *tracker, [](pugi::xml_node) {});
    tracker->Prepare();
  }
}

// Takes over the other definition's fields, except that a kind of 1 already held here stays. The
// tracker pointer is shared, not cloned, so both definitions refer to one group until either loads
// again.
void CounterDef::CopyFrom(const CounterDef& other) {
  name = other.name;
  displayName = CounterTable::Resolve(other.displayName);
  if (kind != 1) kind = other.kind;
  maximum = other.maximum;
  text = other.text;
  value = other.value;
  flag = other.flag;
  type = other.type;
  tracker = other.tracker;
}

void CounterDef::SetTitle(const std::string& title) { displayName = CounterTable::Resolve(title); }

// With a maximum of 5, 7 becomes 5 and -2 becomes 0. The lower bound is applied last, so a
// negative maximum gives 0.
int CounterDef::Clamp(int value) const {
  return std::max(0, std::min(value, maximum));
}

CounterTable& CounterTable::Instance() {
  static CounterTable list;
  return list;
}

std::string CounterTable::Resolve(const std::string& text) {
  return NameResolver() && !text.empty() ? NameResolver()(text) : text;
}

// Equal names are not merged here, unlike in AddOrMerge: both entries stay and FindById gives the
// first. Clearing the list invalidates pointers FindById returned earlier.
void CounterTable::Load(pugi::xml_node section) {
  defs_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    defs_.emplace_back(child);
  }
}

// A known name is updated in place and keeps its position. A new one goes to the end, which may
// move the whole list and so invalidate pointers from FindById.
void CounterTable::AddOrMerge(pugi::xml_node element) {
  CounterDef read(element);
  for (CounterDef& def : defs_) {
    if (def.name == read.name) {
      def.CopyFrom(read);
      return;
    }
  }
  defs_.push_back(std::move(read));
}

const CounterDef* CounterTable::FindById(std::string_view id) const {
  for (const CounterDef& def : defs_) {
    if (def.name == id) return &def;
  }
  return nullptr;
}

DebugSwitches& DebugSwitches::Instance() {
  static DebugSwitches switches;
  return switches;
}

// Number n sits at index n - 1. The range test comes first, so 0 or 9 answers false without
// touching the array.
bool DebugSwitches::Get(int number) const {
  return number >= 1 && number <= 8 && switches_[number - 1];
}

// The reset comes first because the early return and the nested switches below leave entries
// unassigned; those must read as off. A missing section therefore turns everything off.
void DebugSwitches::Load(pugi::xml_node section) {
  Reset();
  enabled_ = SwitchOf(section);
  if (!enabled_) return;
  bool* s = switches_;
  pugi::xml_node a = section.child(sn::DebugAElement);
  s[0] = SwitchOf(a);
  // The inner switch counts only while its parent is on; the same holds for the two below the
  // fourth switch.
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

FightCameraSection::FightCameraSection()
    : FocusNodeA(sn::CameraTextADefault), FocusNodeB(sn::CameraTextBDefault) {}

FightCameraSection& FightCameraSection::Instance() {
  static FightCameraSection section;
  return section;
}

void FightCameraSection::Load(pugi::xml_node section) {
  FocusNodeA = XmlUtils::GetString(section.attribute(sn::CameraTextAAttribute),
                                   sn::CameraTextADefault);
  FocusNodeB = XmlUtils::GetString(section.attribute(sn::CameraTextBAttribute),
                                   sn::CameraTextBDefault);
  EdgeTolerance = XmlUtils::GetFloat(section.attribute(sn::CameraValueAAttribute), 0.0f);
  MinVisibleWidth = XmlUtils::GetFloat(section.attribute(sn::CameraValueCAttribute), -1.0f);
  EdgeMargin = XmlUtils::GetFloat(section.attribute(sn::CameraValueBAttribute), 0.0f);
}

void WindowMotionSection::Load(pugi::xml_node section) {
  pugi::xml_node a = RequireChild(section, sn::WindowOpenElement);
  Motion& m = Window().motion;
  m.duration = XmlUtils::GetFloat(a.attribute(sn::WindowDurationAttribute), 0.0f);
  m.startX = XmlUtils::GetFloat(a.attribute(sn::WindowStartXAttribute), 0.0f);
  m.startY = XmlUtils::GetFloat(a.attribute(sn::WindowStartYAttribute), 0.0f);
  m.endX = XmlUtils::GetFloat(a.attribute(sn::WindowEndXAttribute), 0.0f);
  m.endY = XmlUtils::GetFloat(a.attribute(sn::WindowEndYAttribute), 0.0f);
  // The motion is already stored when this element is looked up, so the two halves are not
  // replaced as one unit.
  pugi::xml_node b = RequireChild(section, sn::WindowExtraElement);
  for (int i = 0; i < 3; ++i) {
    Window().extra.values[i] = XmlUtils::GetFloat(b.attribute(sn::WindowExtraAttributes[i]), 0.0f);
  }
}

WindowMotionSection::Motion& WindowMotionSection::GetMotion() {
  return Window().motion;
}
WindowMotionSection::Extra& WindowMotionSection::GetExtra() {
  return Window().extra;
}
// Assigns into the existing object, so references from GetMotion and GetExtra stay valid and then
// show the defaults.
void WindowMotionSection::Reset() {
  Window() = WindowState();
}

}  // namespace riposte
