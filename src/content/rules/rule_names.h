#pragma once
// Element and attribute names of the game rules' sections in the master configuration, shared
// by the section readers, the tests and the data in assets/.
namespace riposte::rule_names {

inline constexpr char ValueAttribute[] = "value";
// Stat definitions: one element per stat.
inline constexpr char StatElement[] = "stat";
inline constexpr char StatNameAttribute[] = "name";
inline constexpr char StatBaseAttribute[] = "base";
inline constexpr char StatFactorAttribute[] = "factor";
// The stat curve's settings: the scale is the value attribute.
inline constexpr char LevelStepAttribute[] = "levelStep";
// Default items: one pair per category.
inline constexpr char DefaultItemElement[] = "defaultItem";
inline constexpr char CategoryAttribute[] = "category";
inline constexpr char ItemAttribute[] = "item";
// A stat factor rule (block damage, critical damage, passive health, life steal).
inline constexpr char RuleStatAttribute[] = "stat";
inline constexpr char RuleFactorAttribute[] = "factor";
// The random fight generator's three parameters.
inline constexpr char GeneratorAAttribute[] = "a";
inline constexpr char GeneratorBAttribute[] = "b";
inline constexpr char GeneratorCAttribute[] = "c";
// A loadout's level rules: one element per rule; toLevel repeats the rule up to that level.
inline constexpr char LevelRuleElement[] = "levelRule";
inline constexpr char LevelRuleWeightAttribute[] = "weight";
inline constexpr char LevelRuleOffsetAttribute[] = "offset";
inline constexpr char LevelRuleLevelAttribute[] = "level";
inline constexpr char LevelRuleToLevelAttribute[] = "toLevel";
inline constexpr char LevelRuleModeAttribute[] = "mode";

}  // namespace riposte::rule_names

namespace riposte::rule_names {

// Named value definitions: one element per value.
inline constexpr char ValueIdAttribute[] = "id";
inline constexpr char ValueIconAttribute[] = "icon";
inline constexpr char ValueCaptionAttribute[] = "caption";
inline constexpr char ValueDecimalsAttribute[] = "decimals";
inline constexpr char ValueUnitAttribute[] = "unit";
inline constexpr char ValueHiddenAttribute[] = "hidden";
inline constexpr char ValueSecondAttribute[] = "second";
inline constexpr char ValueThirdAttribute[] = "third";
inline constexpr char ValueDisplayAttribute[] = "display";
// The unit word that stands for the percent sign, and the decimal separator of shown values.
inline constexpr char PercentUnitWord[] = "percent";
inline constexpr char PercentUnitText[] = "%";
inline constexpr char DecimalSeparator = '.';

}  // namespace riposte::rule_names

namespace riposte::rule_names {

// Value match rules: one element per rule, the text it matches and its value.
inline constexpr char ValueMatchElement[] = "match";
inline constexpr char ValueMatchTextAttribute[] = "text";
inline constexpr char ValueMatchValueAttribute[] = "value";

}  // namespace riposte::rule_names
