/*
 * Turns the child elements of a rule into action records and copies those records for another
 * owner. The list reader maps an element's name to a kind code, has the matching class made, hands
 * it the owner and context, and only then lets it load its attributes. A shared table of
 * registered factories is asked before the built-in classes. The Load overrides here run the base
 * load first and then set their kind code, which Clone later checks.
 */
#include "content/fight/rule_actions.h"

#include <array>
#include <map>

#include "content/content_hosts.h"
#include "content/fight/definition_names.h"
#include "content/fight/fight_records.h"
#include "content/fight/rule_records.h"
#include "content/internal/fight/template_parse.h"
#include "data/xml_ext.h"
#include "foundation/log.h"

namespace riposte {
namespace n = fight_names;

namespace {

// Built on first use, so a slot can be registered during static initialisation of another source
// file without finding the map unconstructed.
std::map<int, NamedDefRecord::Factory>& RuleActionsRegistered() {
  static std::map<int, NamedDefRecord::Factory> slots;
  return slots;
}

const std::function<std::vector<std::string>()>& StatNames() { return ContentHosts::Current().fightModifier.statNames; }

}  // namespace

// The code is stored by the two branches of the family, not by the base, so the setter is chosen
// by the record's dynamic type. A record that is neither a condition nor a named action comes back
// unchanged.
DefRecord& DefRecord::SetKindCode(int code) {
  if (auto* condition = dynamic_cast<RuleCondition*>(this)) {
    condition->SetKindCode(code);
  } else if (auto* action = dynamic_cast<NamedDefRecord*>(this)) {
    action->SetNumber(code);
  }
  return *this;
}

bool NamedDefRecord::IsKnownKind(int kind) { return kind == 1 || (kind >= 3 && kind <= 22); }

// Gives the lasting flag to plain records, which have no constructor of their own class to set it.
// Keep it in step with the classes that set the flag themselves.
bool NamedDefRecord::IsLastingKind(int kind) {
  return kind == 1 || kind == 3 || kind == 5 || kind == 12 || kind == 15 || kind == 17 ||
         kind == 22;
}

// Registering a kind again replaces its earlier factory.
void NamedDefRecord::RegisterSlot(int kind, Factory factory) {
  RuleActionsRegistered()[kind] = std::move(factory);
}

void NamedDefRecord::ClearSlots() {
  RuleActionsRegistered().clear();
}

std::shared_ptr<NamedDefRecord> NamedDefRecord::MakeForKind(int kind) {
  // A registered factory wins over the built-in class. When it is empty, or returns null, the
  // switch below still makes the record, so a factory can decline.
  if (auto it = RuleActionsRegistered().find(kind);
      it != RuleActionsRegistered().end() && it->second) {
    if (auto record = it->second()) return record;
  }
  switch (kind) {
    case 1: return std::make_shared<PanelIconAction>();
    case 3: return std::make_shared<StatTemplateAction>();
    case 4: return std::make_shared<StopRulesAction>();
    case 7: return std::make_shared<NamedTargetAction>(7);
    case 8: return std::make_shared<AddMeterFill>();
    case 9: return std::make_shared<ModifyHit>();
    case 10: return std::make_shared<NamedTargetAction>(10);
    case 14: return std::make_shared<HealthFromHit>();
    case 21: return std::make_shared<SetDamageMultiplier>();
    case 22: return std::make_shared<SetDamageBonus>();
    case 5: return std::make_shared<LastingMarkerAction>();
    case 6: return std::make_shared<RemoveComponentsAction>();
    case 11: return std::make_shared<IconUpdateAction>();
    case 12: return std::make_shared<HealthOverTimeAction>();
    case 13: return std::make_shared<ContextTextAction>();
    case 16: return std::make_shared<AiSettingAction>();
    case 17: return std::make_shared<StatFormulaAction>();
    case 18: return std::make_shared<TripleTemplateAction>();
    case 19: return std::make_shared<SpecialStateAction>();
    case 20: return std::make_shared<ScaleAction>();
    // Of the known kinds only 15 has no case above and becomes a plain record here; 2, 0 or 23
    // gives null.
    default: return IsKnownKind(kind) ? std::make_shared<PlainAction>(kind) : nullptr;
  }
}

std::shared_ptr<TextTemplate> NamedDefRecord::TemplateOf(pugi::xml_node element,
                                                         const char* attribute) const {
  return ReadRuleTemplate(element, attribute, GetOwner());
}

void NamedDefRecord::Load(pugi::xml_node element) {
  LoadCommon(element);
  elementName = element.name();
  id = element.attribute(n::kId).value();
  valueTemplate = TemplateOf(element, n::kTemplateAttr);
  durationTemplate = TemplateOf(element, n::kDuration);
  groupName = element.attribute(n::kGroup).value();
}

std::vector<std::shared_ptr<NamedDefRecord>> NamedDefRecord::ParseList(
    pugi::xml_node element, const RuleOwner* owner, const RuleContext* context) {
  // Built once from two parallel arrays: the code at index i belongs to the name at index i, so
  // both must be extended together. The transparent comparator lets a string_view be looked up
  // without making a string.
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> t;
    for (size_t i = 0; i < n::kActionElements.size(); ++i) {
      t.emplace(std::string(n::kActionElements[i]), n::kActionCodes[i]);
    }
    return t;
  }();
  std::vector<std::shared_ptr<NamedDefRecord>> result;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name(child.name());
    std::shared_ptr<NamedDefRecord> record;
    // These two share their kinds with slot classes, so they are made by name, not by kind.
    if (name == n::kTargetRefAction) {
      record = std::make_shared<ActorRefActionDef>();
    } else if (name == n::kKeywordAction) {
      record = std::make_shared<KeywordActionDef>();
    } else if (auto it = table.find(name); it != table.end()) {
      record = MakeForKind(it->second);
    } else {
      continue;
    }
    // Owner and context go in before Load, because the load binds its templates to the resolvers
    // of the owner it finds at that moment.
    record->SetOwner(owner);
    record->context = context;
    record->Load(child);
    result.push_back(std::move(record));
  }
  return result;
}

// Classes that set their code only in Load still have code 0 when freshly made, so such a record
// must be loaded before it can be cloned. Owner and context are kept as raw pointers and must
// outlive the copy.
std::shared_ptr<NamedDefRecord> NamedDefRecord::Clone(const RuleOwner* owner,
                                                      const RuleContext* new_context) const {
  if (!IsKnownKind(kind_code_)) {
    Log::Error("Action kind not known: " + std::to_string(kind_code_));
    return nullptr;
  }
  std::shared_ptr<NamedDefRecord> copy = Copy();
  copy->SetOwner(owner);
  copy->context = new_context;
  return copy;
}

PlainAction::PlainAction(int kind) {
  SetNumber(kind);
  lasting = IsLastingKind(kind);
}

// Carries the constructor's kind across the base load, since this class serves several kinds and
// has no fixed code to set afterwards.
void PlainAction::Load(pugi::xml_node element) {
  const int kind = GetKind();
  NamedDefRecord::Load(element);
  SetNumber(kind);
}

void PanelIconAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(1);
  iconName = element.attribute(n::kIconName).value();
  flag = XmlExt::GetBool(element, n::kFlag, false);
  number = XmlExt::GetInt(element, n::kNumber, 0);
}

void StatTemplateAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(3);
  // A fresh list for each load: copies of this action share the old one by pointer and must not
  // see it change. It also keeps the list non-null when the host gives no stat names.
  templates_ = std::make_shared<Templates>();
  if (!StatNames()) return;
  for (const std::string& stat : StatNames()()) {
    const pugi::xml_attribute a = element.attribute(stat.c_str());
    if (!a) continue;
    auto text = std::make_shared<TextTemplate>();
    if (GetOwner() != nullptr) GetOwner()->BindResolvers(*text);
    // A refused text drops only its own stat. With three stats written and the second refused, the
    // list holds the first and third, in the host's order.
    if (!ParseRuleTemplate(*text, std::string_view(a.value()), element, stat)) continue;
    templates_->emplace_back(stat, std::move(text));
  }
}

void LastingMarkerAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(5);
}

void RemoveComponentsAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(6);
  name = element.attribute(n::kName).value();
  segmentKind = element.attribute(n::kSegmentKind).value();
}

void IconUpdateAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(11);
  // The same attribute that the base load has stored as the record's own id.
  targetId = element.attribute(n::kId).value();
  modeFlag = std::string_view(element.attribute(n::kMode).value()) == n::kIconUpdateMode;
}

void HealthOverTimeAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(12);
  healthPerTick = XmlExt::GetFloat(element, n::kHealthChange, 0.0f);
}

void ContextTextAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(13);
  text = element.attribute(n::kText).value();
}

void AiSettingAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(16);
  settingName = element.attribute(n::kName).value();
}

void TripleTemplateAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(18);
  // Presence is kept apart from the template, so an attribute that is written but yields no
  // template can still be told from one that is absent.
  secondPresent = static_cast<bool>(element.attribute(n::kSecondValue));
  secondTemplate = TemplateOf(element, n::kSecondValue);
  thirdPresent = static_cast<bool>(element.attribute(n::kThirdValue));
  thirdTemplate = TemplateOf(element, n::kThirdValue);
}

void SpecialStateAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(19);
  // The count is the duration read as a plain integer; documents that give it as the value
  // keep working.
  count = element.attribute(n::kDuration) ? XmlExt::GetInt(element, n::kDuration, 0)
                                          : XmlExt::GetInt(element, n::kTemplateAttr, 0);
  stateWord = element.attribute(n::kStateWord).value();
}

void ScaleAction::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(20);
  x = XmlExt::GetFloat(element, n::kX, 0.0f);
  y = XmlExt::GetFloat(element, n::kY, 0.0f);
  z = XmlExt::GetFloat(element, n::kZ, 0.0f);
}

// Shares code 6 with RemoveComponentsAction but stores other fields, so the code alone does not
// tell which class a record has.
void ActorRefActionDef::Load(pugi::xml_node element) {
  NamedDefRecord::Load(element);
  SetNumber(6);
  targetName_ = element.attribute(n::kTargetName).value();
  targetId_ = element.attribute(n::kTargetId).value();
}

void KeywordActionDef::Load(pugi::xml_node element) {
  // The family's load reads the value attribute into the shared template (none when empty).
  NamedDefRecord::Load(element);
  SetNumber(7);
  keyword_ = element.attribute(n::kKeyword).value();
}

}  // namespace riposte
