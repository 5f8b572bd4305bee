/*
 * Reads one item definition from XML and builds its rules, entries, variables, lineage and stats.
 * Load keeps an untouched copy of the element and works on a second one, where "_name"
 * placeholders in the effects give way to the definition's variables. The inheritance methods look
 * parents up by id in the shared RecordList: BuildAncestors has to fill the ancestor list before
 * InheritEffects and InheritEntries walk it, and InheritVariables belongs before them because
 * inherited content is filled in with this object's variables. Derive makes changed variants by
 * editing a copy of the base list's XML and loading that.
 */
#include "content/items/item_definition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "content/fight/rule_filters.h"
#include "content/fight/rule_records.h"
#include "content/items/item_names.h"
#include "content/items/record_list.h"
#include "content/rules/named_values.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "data/xml_utils.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace {

namespace nm_items = names::items;

// A missing attribute gives no value while an empty one gives an empty string, which lets callers
// tell the two apart.
std::optional<std::string> AttributeText(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

// An attribute that is present but empty still wins over the fallback, so an overlay can blank out
// a base text.
std::optional<std::string> TextOr(pugi::xml_node element, const char* name,
                                  const std::optional<std::string>& fallback) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return fallback;
  return std::string(attribute.value());
}

// The cast keeps isalnum defined for bytes above 127, which are negative where char is signed.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Hands out a reference to the one static pointer, which SetCurrent writes through and Current
// reads. The view is not owned: whoever sets it must keep it alive or set another before it goes.
const DefinitionFightView*& CurrentView() {
  static const DefinitionFightView* view = nullptr;
  return view;
}

}  // namespace

// --- entries ---

void DefinitionEntry::Load(pugi::xml_node element,
                           const std::map<std::string, std::string>& variables) {
  name = element.name();
  attributes.clear();
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string value = attribute.value();
    // A value that is a variable's placeholder takes the variable's text.
    if (value.size() > 1 && value[0] == '_') {
      auto it = variables.find(value.substr(1));
      if (it != variables.end()) value = it->second;
    }
    attributes.emplace_back(attribute.name(), std::move(value));
  }
}

const std::string* DefinitionEntry::Find(const std::string& attribute) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute) return &value;
  }
  return nullptr;
}

const DefinitionFightView* DefinitionFightView::Current() {
  return CurrentView();
}
void DefinitionFightView::SetCurrent(const DefinitionFightView* view) {
  CurrentView() = view;
}

// --- definition ---

ItemDefinition::ItemDefinition() : document_(std::make_unique<pugi::xml_document>()) {}
ItemDefinition::~ItemDefinition() = default;

const std::string& ItemDefinition::GetId() const {
  static const std::string empty;
  return id ? *id : empty;
}

const std::string& ItemDefinition::GetIconName() const {
  return text1 && !text1->empty() ? *text1 : GetId();
}

// The source has to lie outside this object's own document, because reset frees that tree before
// the copy is taken. The document is created anew when ReleaseXml has dropped it.
void ItemDefinition::Load(pugi::xml_node source) {
  if (!document_) document_ = std::make_unique<pugi::xml_document>();
  document_->reset();
  element_ = document_->append_copy(source);
  // Substitution rewrites a private copy; the kept element stays as read.
  pugi::xml_document reading;
  pugi::xml_node element = reading.append_copy(source);

  groupNumber = XmlUtils::GetInt(element.attribute(nm_items::GroupAttribute), -1);
  variant = XmlUtils::GetInt(element.attribute(nm_items::VariantAttribute), 0);
  id = AttributeText(element, nm_items::IdAttribute);
  text3 = AttributeText(element, nm_items::Text3Attribute);
  text4 = AttributeText(element, nm_items::Text4Attribute);
  levelOffset = XmlUtils::GetInt(element.attribute(nm_items::LevelOffsetAttribute), 0);
  levelVariable = AttributeText(element, nm_items::LevelVariableAttribute);
  text1 = AttributeText(element, nm_items::Text1Attribute);
  text2 = XmlUtils::GetString(element.attribute(nm_items::Text2Attribute), "");
  text5 = AttributeText(element, nm_items::Text5Attribute);
  flag = XmlUtils::ParseBool(element.attribute(nm_items::FlagAttribute), false);
  setName = AttributeText(element, nm_items::SetAttribute);

  lineage.clear();
  const std::string line = XmlUtils::GetString(element.attribute(nm_items::LineageAttribute), "");
  std::string_view rest = line;
  // A line "a|b" with id c gives a, b, c. An empty line still yields one empty part ahead of the
  // id. The own id goes last, which BuildAncestors relies on.
  while (true) {
    const size_t bar = rest.find('|');
    lineage.emplace_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  lineage.push_back(GetId());

  plainPerk =
      XmlUtils::GetString(element.attribute(nm_items::TypeAttribute), "") != nm_items::SetPerkType;

  // The registry decides which attributes count as stats. An absent attribute sets nothing, so it
  // does not overwrite a stat with 0.
  for (const NamedValuePtr& value : RuleState::ValueRegistry().All) {
    if (!value || !value->GetName()) continue;
    const pugi::xml_attribute attribute = element.attribute(value->GetName()->c_str());
    if (attribute) stats.Set(*value->GetName(), XmlUtils::GetInt(attribute, 0), false);
  }

  // The variables have to be in the map before the level, the effects and the entries below, which
  // all look names up there.
  if (pugi::xml_node vars = element.child(nm_items::VariablesElement)) {
    for (pugi::xml_attribute attribute : vars.attributes()) {
      variables_[attribute.name()] = attribute.value();
    }
  }

  level = 0;
  if (levelVariable) {
    auto it = variables_.find(*levelVariable);
    if (it != variables_.end()) {
      float base = 0.0f;
      // The value is clamped before the cast, since casting a float outside the int32 range is
      // undefined; 2147483520 is the largest float below 2^31. "7.9" with offset 2 gives 9,
      // unreadable text leaves just the offset, and an unknown variable leaves level 0.
      if (ParseUtils::TryParseFloat(std::string_view(it->second), base) && std::isfinite(base)) {
        level = static_cast<int32_t>(std::clamp(std::trunc(base), -2147483648.0f, 2147483520.0f));
      }
      level = level + levelOffset;
    }
  }

  for (pugi::xml_node effect : element.children(nm_items::EffectElement)) AddEffect(effect);
  if (pugi::xml_node list = element.child(nm_items::EntryListElement)) ReadEntries(list);
}

namespace {
// True for an effect whose name is the text, compared byte for byte.
struct EffectNamed {
  std::string_view name;
  bool operator()(const ItemDefinition::RulePtr& effect) const { return effect && effect->GetName() == name; }
};
}  // namespace

const RuleDef* ItemDefinition::FindEffect(std::string_view name) const {
  const auto it = std::find_if(effects_.begin(), effects_.end(), EffectNamed{name});
  return it == effects_.end() ? nullptr : it->get();
}

// Rewrites the passed node in place before the rule reads it, so callers must pass a scratch copy
// rather than a kept element.
void ItemDefinition::AddEffect(pugi::xml_node effect) {
  SubstituteVariables(effect);
  auto rule = std::make_shared<RuleDef>();
  rule->SetOwner(this);
  rule->Load(effect);
  effects_.push_back(std::move(rule));
}

// Lays the element's attributes over base, or over this object's own values when base is null:
// with base variant 2 and no variant attribute the result is 2. Effects, entries, variables,
// lineage and level stay as they were.
void ItemDefinition::LoadOver(pugi::xml_node element, const ItemDefinition* base) {
  const ItemDefinition& from = base != nullptr ? *base : *this;
  groupNumber = XmlUtils::GetInt(element.attribute(nm_items::GroupAttribute), from.groupNumber);
  variant = XmlUtils::GetInt(element.attribute(nm_items::VariantAttribute), from.variant);
  id = TextOr(element, nm_items::IdAttribute, from.id);
  text3 = TextOr(element, nm_items::Text3Attribute, from.text3);
  text4 = TextOr(element, nm_items::Text4Attribute, from.text4);
  levelOffset =
      XmlUtils::GetInt(element.attribute(nm_items::LevelOffsetAttribute), from.levelOffset);
  levelVariable = TextOr(element, nm_items::LevelVariableAttribute, from.levelVariable);
  text1 = TextOr(element, nm_items::Text1Attribute, from.text1);
  text2 = XmlUtils::GetString(element.attribute(nm_items::Text2Attribute), from.text2);
  text5 = TextOr(element, nm_items::Text5Attribute, from.text5);
  flag = XmlUtils::ParseBool(element.attribute(nm_items::FlagAttribute), from.flag);
  setName = TextOr(element, nm_items::SetAttribute, from.setName);
  // The type has no fallback: it is judged from this element alone.
  plainPerk = XmlUtils::GetString(element.attribute(nm_items::TypeAttribute), "") !=
              nm_items::SecondSetPerkType;
  // Base stats go in first so that the element's own attributes can replace them in the loop
  // below.
  if (base != nullptr && base != this) stats.CopyFrom(base->stats);
  for (const NamedValuePtr& value : RuleState::ValueRegistry().All) {
    if (!value || !value->GetName()) continue;
    const pugi::xml_attribute attribute = element.attribute(value->GetName()->c_str());
    if (attribute) stats.Set(*value->GetName(), XmlUtils::GetInt(attribute, 0), false);
  }
}

// Rewrites the attributes of the elements below this one; its own attributes are left alone.
void ItemDefinition::SubstituteVariables(pugi::xml_node element) const {
  // Depth first without recursion: a rule nested thousands deep must not exhaust the stack.
  pugi::xml_node node = element.first_child();
  while (node && node != element) {
    if (node.type() == pugi::node_element) {
      for (pugi::xml_attribute attribute : node.attributes()) SubstituteAttribute(attribute);
      if (node.first_child()) {
        node = node.first_child();
        continue;
      }
    }
    while (node && node != element && !node.next_sibling()) node = node.parent();
    // The climb above stops at the starting element, so the walk does not run on into that
    // element's siblings.
    if (node && node != element) node = node.next_sibling();
  }
}

void ItemDefinition::SubstituteAttribute(pugi::xml_attribute attribute) const {
  const std::string value = attribute.value();
  if (value.find('_') == std::string::npos) return;
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size();) {
    // An underscore opens a placeholder only where no name character precedes it. With power = 5,
    // "2*_power" becomes "2*5" while "max_power" stays.
    const bool starts = value[i] == '_' && (i == 0 || !IsNameChar(value[i - 1]));
    if (!starts) {
      out.push_back(value[i++]);
      continue;
    }
    size_t end = i + 1;
    while (end < value.size() && IsNameChar(value[end])) ++end;
    if (end == i + 1) {
      out.push_back(value[i++]);
      continue;
    }
    // GetVariable returns an unknown name itself, so "_foo" without a variable foo comes out as
    // "foo".
    out += GetVariable(value.substr(i + 1, end - i - 1));
    i = end;
  }
  attribute.set_value(out.c_str());
}

void ItemDefinition::ReadEntries(pugi::xml_node list) {
  // A list with content replaces the entries read so far, while an empty list element keeps them.
  if (list.first_child()) entries.clear();
  for (pugi::xml_node child : list.children(nm_items::EntryElement)) {
    DefinitionEntry entry;
    entry.Load(child, variables_);
    entries.push_back(std::move(entry));
  }
}

// Works in a local document, which may go at the end because Load takes its own copy. Without a
// base definition the variables get a fresh element to land in; with neither, the derived object
// keeps its defaults apart from the amount and the derived mark.
std::shared_ptr<ItemDefinition> ItemDefinition::Derive(
    const std::function<void(pugi::xml_node definition)>& applyVariables,
    pugi::xml_node extraEntries) const {
  pugi::xml_document document;
  pugi::xml_node definition;
  // A variant starts from the base list's definition of the id, not from this object's values.
  if (ItemDefinitionPtr base = RecordList::Instance().FindById(GetId())) {
    if (base->element_) definition = document.append_copy(base->element_);
  }
  if (applyVariables) {
    if (!definition) definition = document.append_child(nm_items::DefinitionElement);
    applyVariables(definition);
  }
  // The given list is a fallback for a definition that has none. It is copied under its own
  // element name, and Load reads it only if that name is EntryListElement.
  if (extraEntries && definition && !definition.child(nm_items::EntryListElement)) {
    definition.append_copy(extraEntries);
  }
  auto derived = std::make_shared<ItemDefinition>();
  if (definition) derived->Load(definition);
  derived->amount = amount;
  derived->derived = true;
  derived->ReleaseXml();
  return derived;
}

std::shared_ptr<ItemDefinition> ItemDefinition::ApplyTemplate(pugi::xml_node variables,
                                                              pugi::xml_node entries) const {
  std::function<void(pugi::xml_node)> apply;
  if (variables) {
    // Merges by name: base variables level=1, power=5 and a given level=3 end as level=3, power=5.
    apply = [variables](pugi::xml_node definition) {
      pugi::xml_node vars = definition.child(nm_items::VariablesElement);
      if (!vars) vars = definition.append_child(nm_items::VariablesElement);
      for (pugi::xml_attribute attribute : variables.attributes()) {
        pugi::xml_attribute target = vars.attribute(attribute.name());
        if (!target) target = vars.append_attribute(attribute.name());
        target.set_value(attribute.value());
      }
    };
  }
  return Derive(apply, entries);
}

std::shared_ptr<ItemDefinition> ItemDefinition::ApplyTemplateValues(
    const std::vector<std::pair<std::string, std::string>>& pairs, pugi::xml_node entries) const {
  std::function<void(pugi::xml_node)> apply;
  if (!pairs.empty()) {
    // Holding the pairs by reference works because Derive calls this before it returns.
    apply = [&pairs](pugi::xml_node definition) {
      pugi::xml_node vars = definition.child(nm_items::VariablesElement);
      if (!vars) vars = definition.append_child(nm_items::VariablesElement);
      for (const auto& [name, value] : pairs) {
        pugi::xml_attribute target = vars.attribute(name.c_str());
        if (!target) target = vars.append_attribute(name.c_str());
        target.set_value(value.c_str());
      }
    };
  }
  return Derive(apply, entries);
}

void ItemDefinition::ReleaseXml() {
  // The handle points into the document, so both must go together; the inheritance methods test
  // element_ to skip a parent without XML.
  element_ = pugi::xml_node();
  document_.reset();
}

std::string ItemDefinition::GetVariable(const std::string& name) const {
  auto it = variables_.find(name);
  return it != variables_.end() ? it->second : name;
}

// An empty name matches everything, and since Load puts the own id in the lineage, a loaded
// definition also matches itself.
bool ItemDefinition::IsA(const std::string& other) const {
  if (other.empty()) return true;
  return std::find(lineage.begin(), lineage.end(), other) != lineage.end();
}

float ItemDefinition::GetSetFactor() const {
  if (!setName || setName->empty()) return 1.0f;
  return RuleHooks::Current().IsSetEquipped(*setName) ? 1.0f : 0.5f;
}

// Appends to result without clearing it. The break adds a rule once even when several of its
// filters match the event kind.
void ItemDefinition::GetEffectsForEvent(std::vector<RulePtr>& result, int eventKind) const {
  for (const RulePtr& rule : effects_) {
    for (const auto& filter : rule->GetFilters()) {
      if (filter && filter->GetEventKind() == eventKind) {
        result.push_back(rule);
        break;
      }
    }
  }
}

std::vector<ItemDefinition::RulePtr> ItemDefinition::CollectRulesForKind(int eventKind) const {
  std::vector<RulePtr> result;
  GetEffectsForEvent(result, eventKind);
  return result;
}

// Bends x into a factor that is 1 at x = 0. With parameters 0, 10 and 3, x = 10 gives 3 - 0.5 * 2
// = 2 and x = -10 gives 0 + 0.5 = 0.5. The second parameter is a divisor and must not be 0.
float ItemDefinition::Curve(float x) {
  const float (&p)[3] = RuleState::GeneratorParameters();
  const float a = p[0];
  const float b = p[1];
  const float d = p[2];
  if (x >= 0.0f) return d - engine::Mathf::Pow(2.0f, -x / b) * (d - 1.0f);
  return a + engine::Mathf::Pow(2.0f, x / b);
}

// --- inheritance ---

void ItemDefinition::BuildAncestors() {
  ancestors.clear();
  std::vector<std::string> seen;
  auto add = [&](const std::string& ancestor) {
    if (ancestor == GetId()) return;
    if (std::find(ancestors.begin(), ancestors.end(), ancestor) == ancestors.end()) {
      ancestors.push_back(ancestor);
    }
  };
  for (size_t i = 0; i + 1 < lineage.size(); ++i) add(lineage[i]);
  // Breadth first over the parents' lineages; an id is expanded once, so a loop ends.
  for (size_t i = 0; i < ancestors.size(); ++i) {
    // The list grows while this loop runs, so it goes by index. Own lineage A, B and A's lineage
    // C, B, A give A, B, C.
    ItemDefinitionPtr parent = RecordList::Instance().FindById(ancestors[i]);
    if (!parent || parent.get() == this) continue;
    for (size_t j = 0; j + 1 < parent->lineage.size(); ++j) add(parent->lineage[j]);
  }
}

// Inherited effects are appended with this object as owner and filled with its variables, not the
// parent's.
void ItemDefinition::InheritEffects() {
  for (const std::string& ancestor : ancestors) {
    ItemDefinitionPtr parent = RecordList::Instance().FindById(ancestor);
    if (!parent || parent.get() == this || !parent->element_) continue;
    pugi::xml_document reading;
    // AddEffect rewrites its node; the copy keeps the parent's stored element as read for other
    // children.
    pugi::xml_node copy = reading.append_copy(parent->element_);
    for (pugi::xml_node effect : copy.children(nm_items::EffectElement)) AddEffect(effect);
  }
}

// A given list ends the search. Otherwise each ancestor's list with content replaces the one
// before, so the last such ancestor supplies the entries.
void ItemDefinition::InheritEntries(pugi::xml_node list) {
  if (list) {
    ReadEntries(list);
    return;
  }
  for (const std::string& ancestor : ancestors) {
    ItemDefinitionPtr parent = RecordList::Instance().FindById(ancestor);
    if (!parent || parent.get() == this || !parent->element_) continue;
    if (pugi::xml_node entriesList = parent->element_.child(nm_items::EntryListElement)) {
      ReadEntries(entriesList);
    }
  }
}

void ItemDefinition::InheritVariables(pugi::xml_node vars) {
  // Later writes replace earlier ones: for lineage A, B, own id, B's variables are copied first
  // and A's then win on a shared name.
  std::vector<std::string> reversed(lineage.rbegin(), lineage.rend());
  for (const std::string& ancestor : reversed) {
    ItemDefinitionPtr parent = RecordList::Instance().FindById(ancestor);
    if (!parent || parent.get() == this) continue;
    for (const auto& [name, value] : parent->variables_) variables_[name] = value;
  }
  // The given variables are written last and so win over the inherited ones.
  if (vars) {
    for (pugi::xml_attribute attribute : vars.attributes()) {
      variables_[attribute.name()] = attribute.value();
    }
  }
}

// The call resolver keeps a bare pointer to this definition, so the definition must outlive any
// resolving through the template.
void ItemDefinition::BindResolvers(TextTemplate& text) const {
  text.SetCallResolver([this](TemplateResolveArgs& args) { ReadValue(args); });
  text.SetVariableResolver(&ItemDefinition::ReadNothing);
}

void ItemDefinition::ReadNothing(TemplateResolveArgs&) {}

}  // namespace riposte
