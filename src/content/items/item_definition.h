#pragma once
// The definition of a perk or item effect package: what an owned or shop item brings into a
// fight. It holds texts, a stat table, named variables, the rules the fight's rule runtime runs,
// entry records and a lineage of parent definitions. Base definitions are read once into the
// definition list and keep their element; derived variants are built from a base by overriding
// variables and keep no XML. During a fight a definition is bound to a fighter and answers the
// value functions of its rules' templates. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/fight_subject.h"
#include "content/items/name_substitution.h"
#include "content/rules/stat_table.h"

namespace riposte {

class RuleDef;
class TextTemplate;
struct TemplateResolveArgs;

// One record of a definition's entry list: its element name and its attributes after the
// definition's variables were put into their `_name` placeholders.
struct DefinitionEntry {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  void Load(pugi::xml_node element, const std::map<std::string, std::string>& variables);
  // The attribute's value, or none.
  const std::string* Find(const std::string& attribute) const;
};

// What the value functions read of the fighter a definition is bound to. The fight implements
// it; every answer defaults to "no value".
class DefinitionFighter {
 public:
  virtual ~DefinitionFighter() = default;
  virtual DefinitionFighter* GetOpponent() const { return nullptr; }
  // The loadout's stat, none without a loadout.
  virtual std::optional<int32_t> GetStat(const std::string& name) const {
    (void)name;
    return std::nullopt;
  }
  // A fighter property by its table index (0..12), already in its text form; none for no value.
  virtual std::optional<std::string> GetProperty(int index) const {
    (void)index;
    return std::nullopt;
  }
  // The float of the fighter's value table under that name.
  virtual std::optional<float> GetNamedValue(const std::string& name) const {
    (void)name;
    return std::nullopt;
  }
  virtual const AnchorSkeleton* GetSkeleton() const { return nullptr; }
};

// What the value functions read of the running fight; installed by the fight controller for the
// fight's life. Outside a fight there is none.
class DefinitionFightView {
 public:
  virtual ~DefinitionFightView() = default;
  // One of the four fight counters by index 0..3.
  virtual std::optional<int32_t> GetCounter(int index) const = 0;
  // A property of the hit being resolved by index 0..7 (index 0 answers with the fighter that
  // asks), none without a hit.
  virtual std::optional<std::string> GetHitProperty(int index,
                                                    const DefinitionFighter* asking) const = 0;
  virtual int GetFightKind() const = 0;

  static const DefinitionFightView* Current();
  static void SetCurrent(const DefinitionFightView* view);
};

class ItemDefinition : public RuleOwner {
 public:
  using Variables = std::map<std::string, std::string>;
  using RulePtr = std::shared_ptr<RuleDef>;

  ItemDefinition();
  ItemDefinition(const ItemDefinition&) = delete;
  ItemDefinition& operator=(const ItemDefinition&) = delete;
  ~ItemDefinition() override;

  void Load(pugi::xml_node element);
  // Re-reads the attributes with the base's values (this definition's without one) as defaults.
  void LoadOver(pugi::xml_node element, const ItemDefinition* base);
  // A derived definition from the definition list's base of this id, with the variables of the
  // element (or pairs) put over the base's, and the entry list element when the base has none.
  std::shared_ptr<ItemDefinition> ApplyTemplate(pugi::xml_node variables,
                                                pugi::xml_node entries) const;
  std::shared_ptr<ItemDefinition> ApplyTemplateValues(
      const std::vector<std::pair<std::string, std::string>>& pairs, pugi::xml_node entries) const;
  void ReleaseXml();

  // The value, or the name itself when there is no such variable.
  std::string GetVariable(const std::string& name) const;
  const Variables& GetVariables() const { return variables_; }
  // True for an empty id and for every id of the lineage.
  bool IsA(const std::string& id) const;
  // 1 without a set or with the set completely equipped, else 0.5.
  float GetSetFactor() const;
  const std::vector<RulePtr>& GetEffects() const { return effects_; }
  const std::vector<RulePtr>& GetRules() const { return effects_; }
  // The first effect of the name (exact), or null.
  const RuleDef* FindEffect(std::string_view name) const;
  // Appends every rule with a trigger of that event kind once.
  void GetEffectsForEvent(std::vector<RulePtr>& result, int eventKind) const;
  std::vector<RulePtr> CollectRulesForKind(int eventKind) const;
  DefinitionFighter* GetFighter() const { return fighter_; }
  void SetFighter(DefinitionFighter* fighter) { fighter_ = fighter; }
  pugi::xml_node GetElement() const { return element_; }
  // d - 2^(-x/b) (d - 1) for x >= 0, a + 2^(x/b) below, with the fight generator's a, b, d.
  static float Curve(float x);

  // Inheritance from the definitions the lineage names (after the whole list is loaded).
  void BuildAncestors();
  void InheritEffects();
  void InheritEntries(pugi::xml_node entries);
  void InheritVariables(pugi::xml_node variables);

  // The value functions of the rules' templates (see item_value_functions.cpp).
  void ReadValue(TemplateResolveArgs& args) const;
  static void ReadNothing(TemplateResolveArgs& args);
  // RuleOwner: the templates of the definition's rules ask the definition.
  void BindResolvers(TextTemplate& text) const override;
  std::string OwnerName() const override { return id ? *id : std::string(); }

  bool GetFromSpecialCategory() const { return fromSpecialCategory_; }
  void SetFromSpecialCategory(bool value) { fromSpecialCategory_ = value; }
  bool GetLoadoutFlag() const { return loadoutFlag_; }
  void SetLoadoutFlag(bool value) { loadoutFlag_ = value; }

  const std::string& GetId() const;
  // The picture name the interface shows for the definition: its icon, else its id.
  const std::string& GetIconName() const;

  // The names this definition replaces by others (empty until a loader sets some).
  NameSubstitution substitution;

  // Fields read from the element; none is an absent attribute.
  std::optional<std::string> text1;
  std::optional<std::string> id = std::string();
  std::string text2;
  std::optional<std::string> text3 = std::string();
  std::optional<std::string> text4 = std::string();
  std::optional<std::string> levelVariable = std::string();
  std::optional<std::string> text5 = std::string();
  std::optional<std::string> setName = std::string();
  int32_t amount = 0;
  int32_t groupNumber = -1;
  int32_t variant = 0;
  int32_t levelOffset = 0;
  int32_t level = 0;
  bool flag = false;
  bool derived = false;
  bool plainPerk = true;
  StatTable stats;
  std::vector<DefinitionEntry> entries;
  std::vector<std::string> lineage;
  std::vector<std::string> ancestors;

 private:
  void SubstituteVariables(pugi::xml_node element) const;
  void SubstituteAttribute(pugi::xml_attribute attribute) const;
  void ReadEntries(pugi::xml_node list);
  void AddEffect(pugi::xml_node effect);
  std::shared_ptr<ItemDefinition> Derive(
      const std::function<void(pugi::xml_node definition)>& applyVariables,
      pugi::xml_node entries) const;

  bool fromSpecialCategory_ = false;
  bool loadoutFlag_ = false;
  std::unique_ptr<pugi::xml_document> document_;
  pugi::xml_node element_;
  Variables variables_;
  DefinitionFighter* fighter_ = nullptr;
  std::vector<RulePtr> effects_;
};

using ItemDefinitionPtr = std::shared_ptr<ItemDefinition>;

}  // namespace riposte
