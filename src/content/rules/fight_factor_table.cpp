/*
 * Loads named factors from XML and multiplies them by a fighter's stat on request. The factors
 * stay in document order in a vector that is searched from the front, so the first of two equal
 * names is the one used.
 */
#include "content/rules/fight_factor_table.h"

#include "content/rules/rule_state.h"
#include "content/rules/stat_table.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

void RatingFactor::Load(pugi::xml_node element) {
  name = element.name();
  factor = XmlUtils::GetFloat(element.attribute(RatingFactorTable::kValueAttribute), 0.0f);
  statKey = element.attribute(RatingFactorTable::kStatAttribute).value();
}

RatingFactorTable& RatingFactorTable::Instance() { return RuleState::GetFightFactors(); }

void RatingFactorTable::Load(pugi::xml_node section) {
  factors_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (factors_.size() >= kMaxFactors) {
      Log::ErrorFormat("More than {0} rating factors; the rest is ignored", kMaxFactors);
      break;
    }
    RatingFactor factor;
    factor.Load(child);
    factors_.push_back(std::move(factor));
  }
}

// The pointer leads into factors_ and does not survive the next Load or Clear.
const RatingFactor* RatingFactorTable::FindByName(std::string_view name) const {
  for (const auto& factor : factors_) {
    if (factor.name == name) return &factor;
  }
  return nullptr;
}

float RatingFactorTable::GetFactorValue(std::string_view name, const StatTable* stats) const {
  const RatingFactor* factor = FindByName(name);
  if (!factor) {
    Log::ErrorFormat("{0}: no such rating factor", name);
    return 0.0f;
  }
  if (!stats || factor->statKey.empty()) return factor->factor;
  int32_t v = 0;
  // Scaled (the stat's curve), no redirect: the loadout's own lookup.
  if (!stats->Apply(factor->statKey, v, true, false)) return factor->factor;
  return factor->factor * static_cast<float>(v);
}

}  // namespace riposte
