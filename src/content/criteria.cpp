/*
 * Builds criteria from XML elements and tests them against a registry item and the current level.
 * Create picks the class by element name, and a group calls it again for its children, one level
 * deeper. Testing follows the same tree, with AllHold serving plain lists and "all" groups.
 */
#include "content/internal/criteria.h"

#include <cstring>

#include "content/config/object_registry.h"
#include "content/internal/criterion_names.h"
#include "content/items/shop_item.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace cn = criterion_names;

Criterion::Ptr Criterion::Create(pugi::xml_node element) { return Create(element, 0); }

Criterion::Ptr Criterion::Create(pugi::xml_node element, int depth) {
  if (element.type() != pugi::node_element) return nullptr;
  const char* name = element.name();
  if (std::strcmp(name, cn::ItemTextElement) == 0) return std::make_shared<ItemTextCriterion>(element);
  if (std::strcmp(name, cn::RangeElement) == 0) return std::make_shared<RangeCriterion>(element);
  if (std::strcmp(name, cn::GroupElement) == 0) {
    // The outermost element has depth 0; a group at kMaxDepth is refused and its parent simply
    // leaves it out.
    if (depth >= kMaxDepth) {
      Log::Error("Criteria nested too deep");
      return nullptr;
    }
    return std::make_shared<GroupCriterion>(element, depth);
  }
  return nullptr;
}

// Null entries are skipped, and an empty list holds.
bool Criterion::AllHold(const List& criteria, const RegistryItem* subject, const void* argument) {
  for (const Ptr& criterion : criteria) {
    if (criterion && !criterion->Matches(subject, argument)) return false;
  }
  return true;
}

ItemTextCriterion::ItemTextCriterion(pugi::xml_node element) : Criterion(1) {
  // Without the attribute Text stays unset and Matches is false for each subject; an empty
  // attribute still matches an empty category.
  if (const pugi::xml_attribute type = element.attribute(cn::TypeAttribute)) Text = type.value();
}

bool ItemTextCriterion::Matches(const RegistryItem* subject, const void*) const {
  if (subject == nullptr) return false;
  const std::shared_ptr<ShopItem> definition = subject->GetShopItem();
  if (!definition) return false;
  return Text && definition->Category == *Text;
}

RangeCriterion::RangeCriterion(pugi::xml_node element) : Criterion(2) {
  Min = XmlUtils::GetInt(element.attribute(cn::MinAttribute), 0);
  Max = XmlUtils::GetInt(element.attribute(cn::MaxAttribute), 2147483647);
}

// Looks only at the level, both ends included: Min 5 and Max 10 accept 10 but not 11.
bool RangeCriterion::Matches(const RegistryItem*, const void*) const {
  const int level = RuleHooks::Current().GetLevel();
  return Min <= level && level <= Max;
}

GroupCriterion::GroupCriterion(pugi::xml_node element, int depth) : Criterion(3) {
  const std::string_view mode = element.attribute(cn::TypeAttribute).value();
  if (mode == cn::AnyWord) GroupMode = 0;
  if (mode == cn::AllWord) GroupMode = 1;
  for (pugi::xml_node child : element.children()) {
    // Unknown children are dropped, so an "all" group made only of them holds.
    if (Ptr criterion = Criterion::Create(child, depth + 1)) Children.push_back(std::move(criterion));
  }
}

bool GroupCriterion::Matches(const RegistryItem* subject, const void* argument) const {
  if (GroupMode == 0) {
    for (const Ptr& child : Children) {
      if (child->Matches(subject, argument)) return true;
    }
    return false;
  }
  if (GroupMode == 1) return AllHold(Children, subject, argument);
  // A GroupMode other than 0 and 1 matches nothing.
  return false;
}

}  // namespace riposte
