/*
 * Loads quest stage conditions from XML into a tree and evaluates that tree against the stage
 * variables. LoadList and Load call each other: LoadList makes one node per element, and Load
 * fills that node and hands a group's content back to LoadList one level deeper. Evaluate then
 * walks the finished tree without changing it.
 */
#include "quests/stage_condition.h"

#include <pugixml.hpp>

#include "core/util/template_text.h"
#include "foundation/log.h"

namespace riposte {
namespace {

bool OnlyText(const pugi::xml_node& parent) {
  // A second sibling of any type, even an XML comment node, makes this false.
  pugi::xml_node first = parent.first_child();
  return first && !first.next_sibling() &&
         (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata);
}

}  // namespace

void StageCondition::LoadList(const pugi::xml_node& parent, std::vector<StageConditionPtr>& out, int depth) {
  if (OnlyText(parent)) {
    auto c = std::make_unique<StageCondition>();
    c->LoadText(parent.first_child().value());
    out.push_back(std::move(c));
    return;
  }
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    // Comments and loose text between conditions are not conditions.
    if (child.type() != pugi::node_element) continue;
    auto c = std::make_unique<StageCondition>();
    c->Load(child, depth);
    out.push_back(std::move(c));
  }
}

void StageCondition::Load(const pugi::xml_node& node, int depth) {
  const std::string_view name = node.name();
  if (name == "any" || name == "all") {
    Mode = name == "any" ? 1 : 2;
    // Groups at depths 0 to 15 load their children; one at depth 16 keeps its mode but stays
    // childless.
    if (depth >= kMaxDepth) {
      Log::Error("Stage conditions nest too deeply; the group is empty");
      return;
    }
    LoadList(node, Children, depth + 1);
    return;
  }
  Mode = 0;
  pugi::xml_attribute value = node.attribute("value");
  // A value attribute that is present but empty still wins over the element's text.
  Expression = value ? value.value() : node.text().get();
}

bool StageCondition::Evaluate(const StageVariables& variables, const StageRecord* record) const {
  // The first true child decides an any group, so an empty one is false; an empty all group below
  // is true.
  if (Mode == 1) {
    for (const auto& c : Children) {
      if (c->Evaluate(variables, record)) return true;
    }
    return false;
  }
  if (Mode == 2) {
    for (const auto& c : Children) {
      if (!c->Evaluate(variables, record)) return false;
    }
    return true;
  }
  return TemplateText::IsPositive(TemplateData::Of(&variables), NullableText(Expression));
}

}  // namespace riposte
