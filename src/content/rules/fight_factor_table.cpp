#include "content/rules/fight_factor_table.h"

#include "content/rules/stat_table.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

void FightFactor::Load(pugi::xml_node element) {
  name = element.name();
  value = XmlUtils::GetFloat(element.attribute(FightFactorTable::kValueAttribute), 0.0f);
  statName = element.attribute(FightFactorTable::kStatAttribute).value();
}

void FightFactorTable::Load(pugi::xml_node section) {
  factors_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (factors_.size() >= kMaxFactors) {
      Log::ErrorFormat("More than {0} fight factors; the rest is ignored", kMaxFactors);
      break;
    }
    FightFactor factor;
    factor.Load(child);
    factors_.push_back(std::move(factor));
  }
}

const FightFactor* FightFactorTable::FindByName(std::string_view name) const {
  for (const auto& factor : factors_) {
    if (factor.name == name) return &factor;
  }
  return nullptr;
}

float FightFactorTable::GetFactor(std::string_view name, const StatTable* stats) const {
  const FightFactor* factor = FindByName(name);
  if (!factor) {
    Log::ErrorFormat("{0}: no such fight factor", name);
    return 0.0f;
  }
  if (!stats) return factor->value;
  int32_t v = 0;
  if (!stats->Apply(factor->statName, v, true, false)) return factor->value;
  return factor->value * static_cast<float>(v);
}

}  // namespace riposte
