/*
 * Turns the child elements of a rule's filter list into filter objects and tests fired events
 * against them. The element name decides both the event kind and the class, then Load reads the
 * attributes. A test starts from the shared check of side and kind and goes on to the named values
 * in the event's context, which the filters only read. An empty text or a negative number in a
 * filter mostly means that field is not tested. CloneByKind copies a filter by its kind, so kind
 * and class have to stay in step.
 */
#include "content/fight/rule_filters.h"


#include "content/fight/definition_names.h"
#include "data/xml_ext.h"
#include "content/moves/move_data.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

// The kind is the name's position in the table plus one, so the third name gives 3 and 0 is left
// for an unknown name. Reordering the table renumbers the kinds that the switches below rely on.
int RuleFilter::KindOfElement(std::string_view element_name) {
  for (std::size_t i = 0; i < n::kFilterKindElements.size(); ++i) {
    if (n::kFilterKindElements[i] == element_name) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::shared_ptr<RuleFilter> RuleFilter::CreateForElement(std::string_view element_name) {
  switch (KindOfElement(element_name)) {
    case 5:
    case 6:
    case 7: return std::make_shared<HitFilter>();
    case 10: return std::make_shared<MoveNameFilter>();
    case 11: return std::make_shared<ActionEndedFilter>();
    case 2: return std::make_shared<MultipleOfFilter>();
    // Kinds without fields of their own and unknown names both get the plain filter, so the result
    // is never null and ReadList can use it unchecked.
    default: return std::make_shared<RuleFilter>();
  }
}

std::vector<std::shared_ptr<RuleFilter>> RuleFilter::ReadList(pugi::xml_node list,
                                                              const RuleOwner* rule_owner) {
  std::vector<std::shared_ptr<RuleFilter>> result;
  for (pugi::xml_node child : list.children()) {
    if (child.type() != pugi::node_element) continue;
    std::shared_ptr<RuleFilter> filter = CreateForElement(child.name());
    filter->ruleOwner = rule_owner;
    filter->SetOwner(rule_owner);
    filter->Load(child);
    // Load sets the kind from the element name, so an unknown element can only be dropped after
    // loading. The kept filters stay in file order.
    if (filter->eventKind == 0) continue;
    result.push_back(std::move(filter));
  }
  return result;
}

void RuleFilter::Load(pugi::xml_node element) {
  LoadCommon(element);
  eventKind = KindOfElement(element.name());
}

// Fighters are compared by pointer: side 1 wants the event fired for the rule's own fighter, side
// 2 for a different one, and side 0 accepts both.
bool RuleFilter::RoleMatches(const RuleEvent& event) const {
  if (targetSide == 1) return event.owner == event.subject;
  if (targetSide == 2) return event.owner != event.subject;
  return true;
}

bool RuleFilter::BaseMatches(const RuleEvent& event) const {
  return RoleMatches(event) && eventKind == event.kind;
}

bool RuleFilter::Matches(const RuleEvent& event) const { return BaseMatches(event); }

// Copies through the concrete class so that its own fields survive; copying through the base type
// would slice them off. An unlisted kind is logged but still yields a plain copy, so callers get
// no null.
std::shared_ptr<RuleFilter> RuleFilter::CloneByKind() const {
  switch (eventKind) {
    case 5:
    case 6:
    case 7:
      if (auto* hit = dynamic_cast<const HitFilter*>(this)) return std::make_shared<HitFilter>(*hit);
      break;
    case 11:
      if (auto* ended = dynamic_cast<const ActionEndedFilter*>(this)) {
        return std::make_shared<ActionEndedFilter>(*ended);
      }
      break;
    case 2:
      if (auto* tick = dynamic_cast<const MultipleOfFilter*>(this)) return std::make_shared<MultipleOfFilter>(*tick);
      break;
    case 10:
      if (auto* move = dynamic_cast<const MoveNameFilter*>(this)) return std::make_shared<MoveNameFilter>(*move);
      break;
    case 1:
    case 8:
    case 9:
    case 12:
    case 13: return std::make_shared<RuleFilter>(*this);
    default:
      Log::Error("Rule filter of unknown event kind: " + std::to_string(eventKind));
      return std::make_shared<RuleFilter>(*this);
  }
  // A filter whose class does not fit its kind: the kind's class with the common fields.
  std::shared_ptr<RuleFilter> copy = CreateForElement(n::kFilterKindElements[eventKind - 1]);
  // Only kinds 2, 5, 6, 7, 10 and 11 break out to here, so the table index above is never
  // negative. The assignment copies the DefRecord part alone, which is why the rule owner and kind
  // follow by hand; the class's own fields keep their defaults.
  static_cast<DefRecord&>(*copy) = static_cast<const DefRecord&>(*this);
  copy->ruleOwner = ruleOwner;
  copy->eventKind = eventKind;
  return copy;
}

void ActionEndedFilter::Load(pugi::xml_node element) {
  RuleFilter::Load(element);
  actionId = element.attribute(n::kEndedActionId).value();
  excludedGroup = element.attribute(n::kExcludedGroup).value();
}

bool ActionEndedFilter::Matches(const RuleEvent& event) const {
  if (excludedGroup.empty()) {
    if (!BaseMatches(event)) return false;
  } else if (event.actionKey == excludedGroup) {
    return false;
  }
  if (event.context == nullptr) return false;
  const RuleValues::Value* ended = event.context->Find(rule_keys::kEndedAction);
  // A missing entry or None is accepted here and later reads as empty text, so it passes only when
  // no action id is asked for.
  if (ended != nullptr && !std::holds_alternative<std::string>(*ended) &&
      !std::holds_alternative<RuleValues::None>(*ended)) {
    Log::Error("Ended action entry of the rule context is not a text");
    return false;
  }
  // Identity counts, not equal content: the item in the context must be the very object this
  // filter was loaded for. A missing item reads as null.
  if (event.context->GetItem(rule_keys::kActionItem) != ruleOwner) return false;
  if (actionId.empty()) return true;
  return actionId == event.context->GetText(rule_keys::kEndedAction);
}

void MultipleOfFilter::Load(pugi::xml_node element) {
  RuleFilter::Load(element);
  Divisor = XmlExt::GetInt(element, n::kTickDivisor, 0);
}

bool MultipleOfFilter::Matches(const RuleEvent& event) const {
  if (!BaseMatches(event) || event.context == nullptr) return false;
  // 0 passes every tick; -1 divides everything (and INT_MIN % -1 would trap).
  if (Divisor == 0 || Divisor == -1) return true;
  // Without a tick count the filter passes. A count that is present but not an int reads as 0,
  // which also passes. With divisor 3, tick 6 leaves 0 and passes, while tick 7 leaves 1 and
  // fails.
  if (!event.context->Has(rule_keys::kEventTickCount)) return true;
  // The signed remainder: negative multiples pass too.
  return event.context->GetInt(rule_keys::kEventTickCount) % Divisor == 0;
}

void HitFilter::Load(pugi::xml_node element) {
  RuleFilter::Load(element);
  hitName = element.attribute(n::kFilterText).value();
  moveName = element.attribute(n::kFilterText2).value();
  // For the three states -1 means not tested, 0 wants the flag false or absent, and 1 wants it
  // true.
  blockState = XmlExt::GetInt(element, n::kFilterNumber1, -1);
  criticalState = XmlExt::GetInt(element, n::kFilterNumber2, -1);
  knockdownState = XmlExt::GetInt(element, n::kFilterNumber3, -1);
  minDamage = XmlExt::GetFloat(element, n::kFilterValue1, -1.0f);
  maxDamage = XmlExt::GetFloat(element, n::kFilterValue2, -1.0f);
}

bool HitFilter::Matches(const RuleEvent& event) const {
  if (!BaseMatches(event) || event.context == nullptr) return false;
  const RuleValues& c = *event.context;
  if (!hitName.empty() && c.GetText(rule_keys::kDamageKind) != hitName) return false;
  if (!moveName.empty()) {
    const MoveData* move = c.GetMove(rule_keys::kMove);
    if (move == nullptr || !move->AnswersTo(moveName)) return false;
  }
  // A state compares with the flag as 0 or 1, so a state above 1 never passes.
  const auto state_fails = [&c](int state, std::string_view key) {
    return state >= 0 && state != (c.GetBool(key) ? 1 : 0);
  };
  if (state_fails(criticalState, rule_keys::kCritical)) return false;
  if (state_fails(knockdownState, rule_keys::kStagger)) return false;
  if (state_fails(blockState, rule_keys::kBlocked)) return false;
  // Both bounds are inclusive: with 10 and 20, damage of exactly 10 or 20 passes. A bound of -1 or
  // below is off, while 0 is a real bound. Missing damage counts as 0, so it fails a minimum of 5.
  const float damage = c.GetFloat(rule_keys::kDamage);
  if (minDamage > -1.0f && damage < minDamage) return false;
  if (maxDamage > -1.0f && damage > maxDamage) return false;
  return true;
}

void MoveNameFilter::Load(pugi::xml_node element) {
  RuleFilter::Load(element);
  name = element.attribute(n::kMoveNameId).value();
}

bool MoveNameFilter::Check(const RuleEvent& event) const {
  if (!BaseMatches(event) || event.context == nullptr) return false;
  // An empty name accepts the event before the move is looked up, so even an event without a move
  // passes.
  if (name.empty()) return true;
  const MoveData* move = event.context->GetMove(rule_keys::kMove);
  return move != nullptr && move->MatchesName(name);
}

}  // namespace riposte
