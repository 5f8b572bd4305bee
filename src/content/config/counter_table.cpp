/*
 * Reads counter definitions from the configuration and keeps them in one table, in document order.
 * Each definition maps its title through the resolver and builds a condition tree from its child
 * elements. The table's titleResolver has to be set before Load, because titles are mapped while
 * they are read.
 */
#include "content/config/counter_table.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/config/section_names.h"
#include "data/config_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

namespace sn = names::master::sections;

// Empty titles skip the resolver, so it is never asked for an empty name.
std::string Resolved(const CounterDef::TitleResolver& resolve, const std::string& text) {
  return resolve && !text.empty() ? resolve(text) : text;
}

}  // namespace

CounterDef::CounterDef(std::string id, const std::string& title, int kind_)
    : name(std::move(id)), displayName(title), kind(kind_) {}

void CounterDef::Load(pugi::xml_node element, const TitleResolver& resolve) {
  namespace ss = names::sections;
  name = XmlUtils::GetString(element.attribute(ss::CounterIdAttribute), "");
  maximum = XmlUtils::GetInt(element.attribute(sn::CounterMaxAttribute), 0);
  displayName = Resolved(resolve, XmlUtils::GetString(element.attribute(ss::CounterTitleAttribute), ""));
  text = XmlUtils::GetString(element.attribute(sn::CounterTextAttribute), "");
  const std::string_view kindText = element.attribute(ss::CounterKindAttribute).value();
  // Any other kind text, or none, falls back to 0.
  kind = kindText == ss::CounterKindOne ? 1 : kindText == ss::CounterKindTwo ? 2 : 0;
  value = XmlUtils::GetFloat(element.attribute(ss::CounterValueAttribute), 0.0f);
  flag = XmlExt::GetBool(element.attribute(ss::CounterFlagAttribute), false);
  // The raid switch wins: the mode text is not looked at when it is set.
  if (XmlExt::GetBool(element.attribute(ss::CounterRaidAttribute), false)) {
    type = 2;
  } else {
    const std::string_view mode = element.attribute(ss::CounterModeAttribute).value();
    type = mode == ss::CounterModeFirst ? 0 : mode == ss::CounterModeSecond ? 1 : 3;
  }
  // A fresh tree per read: a copy of this definition must not share the old one's children.
  tracker = std::make_shared<ContentConditionGroup>();
  tracker->SetMode(2);
  if (element.first_child()) {
    // Record elements are accepted here but ignored.
    ContentConditionReader::ReadInto(element, *tracker, [](pugi::xml_node) {});
    // Resolves the leaves' codes now; if the name table changes later, ResetTracker has to run.
    tracker->Prepare();
  }
}

void CounterDef::CopyFrom(const CounterDef& other, const TitleResolver& resolve) {
  name = other.name;
  displayName = Resolved(resolve, other.displayName);
  // A definition of kind 1 stays 1 even when the other has kind 0 or 2.
  if (kind != 1) kind = other.kind;
  maximum = other.maximum;
  text = other.text;
  value = other.value;
  flag = other.flag;
  type = other.type;
  // Both definitions now share one tree, so resetting it through either affects both.
  tracker = other.tracker;
}

void CounterDef::SetTitle(const std::string& title, const TitleResolver& resolve) {
  displayName = Resolved(resolve, title);
}

// With maximum 10, 15 gives 10 and -3 gives 0. A maximum of 0 or less gives 0 for any value.
int CounterDef::Clamp(int value) const {
  return std::max(0, std::min(value, maximum));
}

CounterTable& CounterTable::Instance() {
  static CounterTable list;
  return list;
}

void CounterTable::Load(pugi::xml_node section) {
  defs_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    defs_.emplace_back(child, titleResolver);
  }
}

void CounterTable::AddOrMerge(pugi::xml_node element) {
  CounterDef read(element, titleResolver);
  for (CounterDef& def : defs_) {
    if (def.name == read.name) {
      def.CopyFrom(read, titleResolver);
      return;
    }
  }
  // Appending may move the vector's storage, so pointers from FindById do not survive it.
  defs_.push_back(std::move(read));
}

// With duplicate ids the first one wins. The pointer is valid until the table is loaded, cleared
// or added to.
const CounterDef* CounterTable::FindById(std::string_view id) const {
  for (const CounterDef& def : defs_) {
    if (def.name == id) return &def;
  }
  return nullptr;
}

}  // namespace riposte
