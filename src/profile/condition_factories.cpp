/*
 * Builds condition objects from XML elements: the element's name selects a kind, the kind selects
 * the class, and the attributes fill it in. ReadList runs Create over a parent's children and
 * leaves out those that give null, so its callers get a list without null entries. ModeVariantDef
 * is built by DefRecordFactory instead, once Register has installed its maker.
 */
#include "profile/condition_factories.h"

#include <string>

#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n_condition_factory = condition_factory_names;
namespace {

// A text outside the list, or a missing attribute, gives 0, the same code as the first word; "mid"
// gives 1.
int WordCode(const std::array<std::string_view, 3>& words, std::string_view text) {
  for (int i = 0; i < 3; ++i) {
    if (words[static_cast<std::size_t>(i)] == text) return i;
  }
  return 0;
}

}  // namespace

int QuestConditionFactory::KindOf(std::string_view elementName) {
  for (const auto& [name, kind] : n_condition_factory::kQuestKinds) {
    if (name == elementName) return kind;
  }
  return 0;
}

ConditionBasePtr QuestConditionFactory::Create(pugi::xml_node element) {
  if (element.type() != pugi::node_element) return nullptr;
  ConditionBasePtr condition;
  switch (KindOf(element.name())) {
    case ItemIdCondition::kKind:
      condition = std::make_unique<ItemIdCondition>(
          XmlExt::GetString(element, n_condition_factory::kItemId));
      break;
    case 5: {
      auto match = std::make_unique<ListMatchCondition>();
      match->Load(element);
      condition = std::move(match);
      break;
    }
    default:
      Log::ErrorFormat("Unknown quest condition {0}", std::string(element.name()));
      return nullptr;
  }
  condition->set_negate(XmlExt::GetBool(element, n_condition_factory::kNegate, false));
  return condition;
}

std::vector<ConditionBasePtr> QuestConditionFactory::ReadList(pugi::xml_node parent) {
  std::vector<ConditionBasePtr> conditions;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // The limit counts kept conditions, so unknown elements do not use it up. A list of exactly
    // 256 ends without the message; it comes when another element follows.
    if (conditions.size() >= kMaxConditions) {
      Log::ErrorFormat("Too many quest conditions in {0}; the rest is skipped",
                       std::string(parent.name()));
      break;
    }
    if (ConditionBasePtr condition = Create(child)) conditions.push_back(std::move(condition));
  }
  return conditions;
}

void ModeVariantDef::Load(pugi::xml_node element) {
  LoadCommon(element);
  condition.mode = WordCode(n_condition_factory::kModeWords,
                            element.attribute(n_condition_factory::kMode).value());
  condition.variant = WordCode(n_condition_factory::kVariantWords,
                               element.attribute(n_condition_factory::kVariant).value());
  // Test asks only the condition, so the record's flag has to be copied into it.
  condition.negate = invert;
}

void ModeVariantDef::Register() {
  DefRecordFactory::InstallKind(kKind, [] { return std::make_shared<ModeVariantDef>(); });
}

}  // namespace riposte
