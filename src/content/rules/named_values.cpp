/*
 * Loads definitions of named values from XML and formats integers by their rules for decimals and
 * units. Each definition is one shared object held in All in document order and, if it has a name,
 * also in ByName for lookup. Loading replaces both containers together.
 */
#include "content/rules/named_values.h"

#include <cstdlib>

#include "content/rules/rule_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace rn_rule = rule_names;

// The integer holds the decimals as its last digits. With Decimals 2, -1250 splits into "-12" and
// "50", the trailing zero goes, and the text is -12, the separator and 5, followed by the suffix
// if there is one.
std::string NamedValueDef::FormatValue(int32_t value) const {
  const int64_t wide = value;
  // Widened to 64 bits first, because the lowest int32_t has no positive counterpart in 32 bits.
  // These digits leave out the minus sign, so it is not counted as a digit below.
  const std::string digits = engine::FormatInt(wide < 0 ? -wide : wide);
  std::string text = engine::FormatInt(wide);
  if (Decimals > 0 && static_cast<size_t>(Decimals) < digits.size()) {
    const size_t point = text.size() - static_cast<size_t>(Decimals);
    std::string decimals = text.substr(point);
    text.resize(point);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    // If only zeros followed the point, the separator is left out too: 1200 with two decimals
    // gives 12.
    if (!decimals.empty()) {
      text += rn_rule::DecimalSeparator;
      text += decimals;
    }
  }
  if (Suffix) text += *Suffix;
  return text;
}

void NamedValueRegistry::Clear() {
  ByName.clear();
  All.clear();
}

void NamedValueRegistry::Load(pugi::xml_node section) {
  Clear();
  for (pugi::xml_node child : section.children()) {
    // Comments and text between the definitions are not definitions.
    if (child.type() != pugi::node_element) continue;
    auto def = std::make_shared<NamedValueDef>();
    def->Name = XmlUtils::GetNullableString(child.attribute(rn_rule::ValueIdAttribute));
    def->IconName = XmlUtils::GetNullableString(child.attribute(rn_rule::ValueIconAttribute));
    def->CaptionAlias =
        XmlUtils::GetNullableString(child.attribute(rn_rule::ValueCaptionAttribute));
    def->Decimals = XmlUtils::GetInt(child.attribute(rn_rule::ValueDecimalsAttribute), 0);
    def->Suffix = XmlUtils::GetNullableString(child.attribute(rn_rule::ValueUnitAttribute));
    if (def->Suffix && *def->Suffix == rn_rule::PercentUnitWord)
      def->Suffix = rn_rule::PercentUnitText;
    def->Hidden = XmlUtils::ParseBool(child.attribute(rn_rule::ValueHiddenAttribute), false);
    def->SecondFlag = XmlUtils::ParseBool(child.attribute(rn_rule::ValueSecondAttribute), false);
    def->ThirdFlag = XmlUtils::ParseBool(child.attribute(rn_rule::ValueThirdAttribute), false);
    def->DisplayAlias =
        XmlUtils::GetNullableString(child.attribute(rn_rule::ValueDisplayAttribute));
    All.push_back(def);
    // A definition without a name stays in All but cannot be found by Find.
    if (!def->Name) continue;
    // emplace does not overwrite, so the first definition keeps the name, while the repeated one
    // is still listed in All.
    if (!ByName.emplace(*def->Name, def).second) {
      Log::Warning("Named value defined twice, the first is kept: " + *def->Name);
    }
  }
}

const NamedValueDef* NamedValueRegistry::Find(std::string_view name) const {
  const auto it = ByName.find(name);
  return it == ByName.end() ? nullptr : it->second.get();
}

}  // namespace riposte
