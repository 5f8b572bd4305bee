/*
 * Reads the tier children of a preparation element into two lists, plain and alternate, when the
 * object is built, and later answers lookups by player level from them. The document order is kept
 * because the lookup depends on it.
 */
#include "fight/setup/fight_preparation.h"

#include <cstring>

#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace pn_preparation = preparation_names;

PreparationTier ReadTier(pugi::xml_node element) {
  PreparationTier tier;
  const auto bounds = XmlUtils::GetIntPairUnsigned(element, 0u, 0xFFFFFFFFu);
  tier.lower = bounds.First;
  tier.upper = bounds.Second;
  tier.valueA = XmlExt::GetLong(element.attribute(pn_preparation::kValueA), 0);
  tier.valueB = XmlExt::GetLong(element.attribute(pn_preparation::kValueB), 0);
  tier.level = XmlExt::GetInt(element.attribute(pn_preparation::kValueLevel), 0);
  return tier;
}

}  // namespace

FightPreparation::FightPreparation(pugi::xml_node element, int32_t minLevel, int32_t maxLevel)
    : element_(element), name_(element.name()), min_level_(minLevel), max_level_(maxLevel) {
  bool logged = false;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const bool plain = std::strcmp(child.name(), pn_preparation::kTierElement) == 0;
    const bool alternate = std::strcmp(child.name(), pn_preparation::kAltTierElement) == 0;
    if (!plain && !alternate) continue;
    std::vector<PreparationTier>& list = plain ? tiers_ : alt_tiers_;
    // The cap holds for each list on its own, while the log flag is shared, so one preparation
    // logs at most once even if both lists overflow.
    if (list.size() >= kMaxTiers) {
      if (!logged) Log::ErrorFormat("Preparation {0} has too many tiers; the rest is ignored", name_);
      logged = true;
      continue;
    }
    list.push_back(ReadTier(child));
  }
}

const PreparationTier* FightPreparation::FindTier(int64_t playerLevel, bool alternate) const {
  // The choice of list is made once, before the search: when alternate tiers exist but none covers
  // the level, the answer is null and the plain tiers are not tried.
  const std::vector<PreparationTier>& list = alternate && !alt_tiers_.empty() ? alt_tiers_ : tiers_;
  for (const PreparationTier& tier : list) {
    // With tiers 1 to 10 and 5 to 20, level 7 gets the first. The pointer leads into this object's
    // vector, so it must not outlive the preparation.
    if (tier.Covers(playerLevel)) return &tier;
  }
  return nullptr;
}

}  // namespace riposte
