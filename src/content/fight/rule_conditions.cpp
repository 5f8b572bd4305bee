/*
 * Reads the conditions of a fight rule from their elements and tests them against a fighter.
 * ReadList makes each condition by element name, gives it its owner and loads it; groups call
 * ReadList again for their children, so a tree results. Check then picks the fighter or its
 * opponent by the stored side, takes a live value and compares it with loaded bounds, words or
 * rendered templates. Check gives the plain answer without the invert flag, which a group applies
 * to its children. Loading must come first, and the owner must be set before it, since templates
 * are bound to the owner's resolvers.
 */
#include "content/fight/rule_conditions.h"

#include <map>

#include "content/fight/attack_data.h"
#include "content/fight/definition_names.h"
#include "content/internal/fight/template_parse.h"
#include "content/fight/trigger_entry.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_ext.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/syntax.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace n = fight_names;

namespace {

// Null when the parser refuses the text (logged).
std::shared_ptr<TextTemplate> MakeTemplate(std::string_view source, const RuleOwner* owner,
                                           pugi::xml_node element, std::string_view attribute) {
  // Resolvers are bound before parsing; the condition loads below keep the same order.
  auto text = std::make_shared<TextTemplate>();
  if (owner != nullptr) owner->BindResolvers(*text);
  if (!ParseRuleTemplate(*text, source, element, attribute)) return nullptr;
  return text;
}

// A text the parser refuses (logged) leaves the template as for an absent attribute.
void ParseOrEmpty(std::shared_ptr<TextTemplate>& text, const RuleOwner* owner,
                  std::string_view source, pugi::xml_node element, std::string_view attribute) {
  // The template must already exist, as it is parsed in place. On refusal a new object replaces
  // it, so nothing half parsed remains, and the new one needs its own binding.
  if (ParseRuleTemplate(*text, source, element, attribute)) return;
  text = std::make_shared<TextTemplate>();
  if (owner != nullptr) owner->BindResolvers(*text);
  text->Parse(std::string_view());
}

float RenderFloat(TextTemplate& text) { return text.Render(false).ToFloat(); }

}  // namespace

void DefRecord::LoadCommon(pugi::xml_node element) {
  const std::string_view side = element.attribute(n::kSide).value();
  // A missing side means the fighter itself. An unknown word gives 0, for which ResolveTarget
  // finds nobody, so conditions that need a subject fail.
  targetSide = side.empty() || side == n::kSelfWord ? 1 : side == n::kOpponentWord ? 2 : 0;
  invert = XmlExt::GetInt(element, n::kInvert, 0) != 0;
}

const RuleSubject* DefRecord::ResolveTarget(const RuleSubject* fighter) const {
  if (fighter == nullptr) return nullptr;
  if (targetSide == 1) return fighter;
  if (targetSide == 2) return fighter->GetOpponent();
  return nullptr;
}

namespace {

// A bound that is a plain number renders to itself: it is read once and needs no template.
// A refused template leaves the bound at its plain value, as a template that renders nothing.
void LoadBound(pugi::xml_node element, const char* name, const RuleOwner* owner, float& bound,
               bool& open, std::shared_ptr<TextTemplate>& text) {
  const pugi::xml_attribute attribute = element.attribute(name);
  // An absent or empty bound stays open. Written as "10" it closes the bound at 10 with no
  // template; other text becomes a template that Evaluate renders before each test.
  if (!attribute || *attribute.value() == '\0') return;
  open = false;
  if (ParseUtils::TryParseFloat(std::string_view(attribute.value()), bound)) return;
  text = MakeTemplate(attribute.value(), owner, element, name);
}

}  // namespace

void ValueRange::Load(pugi::xml_node element, const RuleOwner* owner) {
  LoadBound(element, n::kLower, owner, lower, lowerOpen, lowerTemplate);
  LoadBound(element, n::kUpper, owner, upper, upperOpen, upperTemplate);
}

// Overwrites the stored bounds with freshly rendered values, so it must run before Test whenever a
// bound has a template. Plain numbers are left alone.
void ValueRange::Evaluate() {
  if (lowerTemplate) lower = RenderFloat(*lowerTemplate);
  if (upperTemplate) upper = RenderFloat(*upperTemplate);
}

// Both ends are inclusive: with bounds 10 and 20, the values 10 and 20 pass and 9.5 fails. With
// both ends open every value passes.
bool ValueRange::Test(float x) const {
  if (!lowerOpen && x < lower) return false;
  return upperOpen || x <= upper;
}

// Comparison operators are tried first, then the factors name, then the table. Null means the name
// is not a condition, and ReadList passes over that element.
std::shared_ptr<RuleCondition> RuleCondition::Create(std::string_view name) {
  for (std::string_view op : syntax::kComparisonTexts) {
    if (name == op) return std::make_shared<ComparisonCondition>();
  }
  if (name.empty()) return nullptr;
  if (name == n::kFactorsCondition) return std::make_shared<FactorsCondition>();
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> t;
    for (size_t i = 0; i < n::kConditionElements.size(); ++i) {
      t.emplace(std::string(n::kConditionElements[i]), static_cast<int>(i));
    }
    return t;
  }();
  auto it = table.find(name);
  if (it == table.end()) return nullptr;
  // The kind code is the name's position in kConditionElements plus one: the first name is 1, the
  // chance condition. Moving or inserting a name there would shift the codes of those after it.
  switch (it->second + 1) {
    case 1: return std::make_shared<ChanceCondition>();
    case 2: return std::make_shared<TierRangeCondition>();
    case 4: return std::make_shared<CategoryCondition>();
    case 6: return std::make_shared<IntervalCondition>();
    case 8: return std::make_shared<EquippedItemCondition>();
    case 9: return std::make_shared<ValueEqualsCondition>();
    case 12: return std::make_shared<IdCondition>();
    case 14: return std::make_shared<RuleConditionGroup>();
    case 15: return std::make_shared<FlagCondition>();
    case 16: return std::make_shared<OwnerIdCondition>();
    default: return std::make_shared<RangeCondition>(it->second + 1);  // 3, 5, 7, 10, 11, 13
  }
}

std::vector<std::shared_ptr<RuleCondition>> RuleCondition::ReadList(pugi::xml_node list,
                                                                    const RuleOwner* owner) {
  std::vector<std::shared_ptr<RuleCondition>> result;
  for (pugi::xml_node child : list.children()) {
    if (child.type() != pugi::node_element) continue;
    std::shared_ptr<RuleCondition> condition = Create(child.name());
    if (!condition) continue;
    // The owner must be set before Load, which binds templates to it and, in a group, passes it on
    // to the children.
    condition->SetOwner(owner);
    condition->Load(child);
    result.push_back(std::move(condition));
  }
  return result;
}

void RangeCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  range_.Load(element, GetOwner());
  // The extra attribute depends on the kind: 5 needs a move name, 10 a selector and 11 a text. The
  // range is read for all of them.
  if (GetKindCode() == 5) moveName = element.attribute(n::kName).value();
  if (GetKindCode() == 10) selector = element.attribute(n::kSelector).value();
  if (GetKindCode() == 11) text = element.attribute(n::kMeterText).value();
}

// Fetches one number by kind code and tests it against the range. Without a fighter, a subject or
// the needed state the answer is false, not an open range's true.
bool RangeCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  if (fighter == nullptr) {
    if (GetKindCode() == 7) Log::Error("Health condition without a fighter");
    return false;
  }
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) {
    // The stagger test has no subject but the fighter or its opponent: said once, then quiet.
    if (GetKindCode() == 13 && targetSide != 1 && targetSide != 2 && !subject_logged_) {
      subject_logged_ = true;
      Log::Error("Stagger condition without a subject, side " + std::to_string(targetSide));
    }
    return false;
  }
  float x = 0.0f;
  switch (GetKindCode()) {
    case 3: x = static_cast<float>(subject->GetRuleValue(3)); break;
    // The frame counts only while the named move is the subject's current one. With bounds 5 to 8,
    // frame 6 of another move fails.
    case 5: {
      const std::string* move = subject->GetCurrentMove();
      if (move == nullptr || *move != moveName) return false;
      x = static_cast<float>(subject->GetCurrentFrame());
      break;
    }
    case 7:
      if (!subject->HasLoadout()) return false;
      x = subject->GetHealth();
      break;
    case 10:
      if (selector == n::kSelectorCharges) {
        x = static_cast<float>(subject->GetMeterCharges());
      } else if (selector == n::kSelectorCounter) {
        x = static_cast<float>(subject->GetMeterCounter());
      } else {
        return false;
      }
      break;
    case 11: x = subject->GetMeter(); break;
    case 13: x = subject->GetStagger(); break;
    default: return false;
  }
  // Bounds are rendered on each check, after the early exits, so a template follows the current
  // values and is not rendered when the subject has none to test.
  range_.Evaluate();
  return range_.Test(x);
}

void ChanceCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  // The formula's value functions are its owner definition's.
  if (GetOwner() != nullptr) GetOwner()->BindResolvers(*probability);
  ParseOrEmpty(probability, GetOwner(), element.attribute(n::kProbability).value(), element,
               n::kProbability);
}

// The probability is a fraction: 0.25 becomes 25, and a draw of 0.1 becomes 10, which is below 25
// and passes. The comparison is strict, so with probability 0 a draw of 0 fails.
bool ChanceCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  if (fighter == nullptr) return false;
  Bind(fighter);
  const float p = RenderFloat(*probability) * 100.0f;
  // Above 100 no random value is taken, while exactly 100 takes one and then passes. Reordering
  // these tests would change how many values are drawn from the shared generator and so the later
  // results.
  if (p > 100.0f) return true;
  const float u = FightRandom::GameValue();
  // The shared draw may be exactly 1: a certain chance still passes.
  if (p >= 100.0f) return true;
  return u * 100.0f < p;
}

// Binds again before a render, as the resolvers depend on the owner's state. The result tells
// whether a subject exists; the chance and comparison checks ignore it, so their side does not
// decide the outcome.
bool FormulaCondition::Bind(const RuleSubject* fighter) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  // The formula reads the owner definition's values; the owner knows its current fighter.
  if (GetOwner() != nullptr && Formula()) GetOwner()->BindResolvers(*Formula());
  return subject != nullptr;
}

// Null outside debug mode. The pointer is borrowed from the condition and must not be kept beyond
// it.
const TextTemplate* FormulaCondition::GetDebugTemplate() const {
  return BuildConfig::IsDebugMode() ? Formula().get() : nullptr;
}

namespace {
// Gives the word's position, or -1 for a missing or unknown word, which the check takes as an open
// end.
int TierIndex(const pugi::xml_attribute& attribute) {
  if (!attribute) return -1;
  for (size_t i = 0; i < n::kTierWords.size(); ++i) {
    if (n::kTierWords[i] == attribute.value()) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

void TierRangeCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  lower = TierIndex(element.attribute(n::kLower));
  upper = TierIndex(element.attribute(n::kUpper));
}

// Inclusive at both ends: lower 1 and upper 3 accept tiers 1, 2 and 3. The order of kTierWords
// must match the numbering of GetTierIndex.
bool TierRangeCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) return false;
  const int tier = subject->GetTierIndex();
  if (lower != -1 && tier < lower) return false;
  return upper == -1 || tier <= upper;
}

void CategoryCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  const std::string_view word = element.attribute(n::kName).value();
  // Codes start at 1 because 0 stands for no category asked: a missing or unknown word lets any
  // existing subject pass.
  category = 0;
  for (size_t i = 0; i < n::kCategoryWords.size(); ++i) {
    if (word == n::kCategoryWords[i]) category = static_cast<int>(i) + 1;
  }
}

bool CategoryCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) return false;
  return category == 0 || category == subject->GetCategory();
}

void IntervalCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  name = element.attribute(n::kName).value();
  const pugi::xml_attribute type = element.attribute(n::kType);
  code = AttackInterval::CodeOfType(type ? type.value() : nullptr);
}

bool IntervalCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) return false;
  const std::vector<const AttackInterval*>* intervals = subject->CurrentIntervals();
  if (intervals == nullptr) return false;
  // Name and code are looked for separately and may be met by different entries: intervals (A, 1)
  // and (B, 2) satisfy name A with code 2. An empty name or code 0 counts as found from the start.
  bool name_found = name.empty();
  bool code_found = code == 0;
  for (const AttackInterval* entry : *intervals) {
    if (entry == nullptr) continue;
    name_found = name_found || entry->GetName() == name;
    code_found = code_found || entry->GetCode() == code;
  }
  return name_found && code_found;
}

void EquippedItemCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  item = element.attribute(n::kName).value();
  second = element.attribute(n::kSecondText).value();
  third = element.attribute(n::kThirdText).value();
}

bool EquippedItemCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) return false;
  // Here one entry has to match every text that is given. With all three texts empty any entry
  // will do, but a subject with nothing equipped still fails.
  for (const EquippedEntry& entry : subject->EquippedEntries()) {
    if ((item.empty() || item == entry.id) && (second.empty() || second == entry.second) &&
        (third.empty() || third == entry.third)) {
      return true;
    }
  }
  return false;
}

void FactorsCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  for (size_t i = 0; i < n::kFactorAttributes.size(); ++i) {
    // An absent factor reads as 1, which is neutral in a product.
    factors[i] = XmlExt::GetFloat(element, n::kFactorAttributes[i], 1.0f);
  }
}

// Passes even without a fighter: this condition only carries its factors.
bool FactorsCondition::Check(const RuleSubject*, const ContextList*) const { return true; }

void ValueEqualsCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  if (GetOwner() != nullptr) GetOwner()->BindResolvers(*value);
  ParseOrEmpty(value, GetOwner(), element.attribute(n::kValue).value(), element, n::kValue);
}

bool ValueEqualsCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  if (subject == nullptr) return false;
  return value->Render(false).ToInt() == subject->GetRuleValue(9);
}

void IdCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  id = element.attribute(n::kName).value();
  group = element.attribute(n::kGroup).value();
}

bool IdCondition::Check(const RuleSubject* fighter, const ContextList* context) const {
  // The group is asked before the fighter is looked at, so a listed id passes even with no fighter
  // or context. Otherwise the id must stand in the context list itself.
  if (!group.empty() && RuleHooks::Current().GroupContains(group, id)) return true;
  if (fighter == nullptr || context == nullptr) return false;
  for (const std::string& entry : *context) {
    if (entry == id) return true;
  }
  return false;
}

void RuleConditionGroup::Load(pugi::xml_node element) {
  LoadCommon(element);
  const std::string_view word = element.attribute(n::kMode).value();
  mode = word == n::kAnyMode ? 1 : word == n::kAllMode ? 2 : 0;
  // Groups nest through the document; a bound keeps a hostile file off the stack.
  static int depth = 0;
  // The counter is shared by all groups and tells how many are being loaded above this one: the
  // outermost sees 0, its child 1, so kMaxGroupDepth levels load. A deeper group stays in its
  // parent's list without children. Groups must be loaded by one thread at a time.
  if (depth >= kMaxGroupDepth) {
    Log::Error("Condition groups nested too deep");
    return;
  }
  ++depth;
  children = ReadList(element, GetOwner());
  --depth;
}

// Mode 1 stops at the first child that holds, mode 2 at the first that does not, so a later chance
// child may draw no random value. Without children mode 1 gives false and mode 2 true. Any other
// mode runs every child and passes.
bool RuleConditionGroup::Check(const RuleSubject* fighter, const ContextList* context) const {
  if (fighter == nullptr) return false;
  for (const auto& child : children) {
    // The inequality applies the child's invert: false with invert set counts as holding, true
    // with it set does not.
    const bool holds = child->Check(fighter, context) != child->invert;
    if (mode == 1 && holds) return true;
    if (mode == 2 && !holds) return false;
  }
  return mode != 1;
}

bool FlagCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  const RuleSubject* subject = ResolveTarget(fighter);
  return subject != nullptr && subject->GetRuleFlag();
}

// The owner's list is asked, not the fighter, who only has to exist; the side is not used.
bool OwnerIdCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  return fighter != nullptr && GetOwner() != nullptr && GetOwner()->OwnerListHolds(number);
}

void ComparisonCondition::Load(pugi::xml_node element) {
  LoadCommon(element);
  // Packs both sides and the operator into one template text, in the order left, right, operator:
  // sides 3 and 5 give "3,5," followed by the element's name.
  source = std::string(element.attribute(n::kLeft).value()) + "," +
           element.attribute(n::kRight).value() + "," + element.name();
  if (GetOwner() != nullptr) GetOwner()->BindResolvers(*comparison);
  ParseOrEmpty(comparison, GetOwner(), source, element, n::kLeft);
}

bool ComparisonCondition::Check(const RuleSubject* fighter, const ContextList*) const {
  if (fighter == nullptr) return false;
  Bind(fighter);
  // Both sides are rendered in one pass, then the finished text is split and compared. A render
  // without text is compared as an empty string.
  const TextValue& rendered = comparison->Render(false);
  return TextTemplate::EvaluateComparison(rendered.text.value_or(std::string()));
}

// Missing filters become -1 or an empty text, so a written -1 cannot be told from an absent
// number.
void FilteredRuleTrigger::Load(pugi::xml_node element) {
  LoadCommon(element);
  code = TriggerEntry::CodeOf(element.name());
  firstText = element.attribute(n::kFilterText).value();
  firstNumber = XmlExt::GetInt(element, n::kFilterNumber1, -1);
  secondNumber = XmlExt::GetInt(element, n::kFilterNumber2, -1);
  thirdNumber = XmlExt::GetInt(element, n::kFilterNumber3, -1);
  secondText = element.attribute(n::kFilterText2).value();
  firstValue = XmlExt::GetFloat(element, n::kFilterValue1, -1.0f);
  secondValue = XmlExt::GetFloat(element, n::kFilterValue2, -1.0f);
}

}  // namespace riposte
