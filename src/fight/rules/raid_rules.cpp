/*
 * Takes effects barred from raids out of a fighter's three effect lists and reports how many went.
 * FilterPlayerEffects finds the loadout, FilterEffects edits its lists in place, and IsExcluded
 * judges each effect by its own mark or that of a marked base.
 */
#include "fight/internal/rules/raid_rules.h"

#include <algorithm>
#include <string>

#include "content/items/item_definition.h"
#include "content/items/item_names.h"
#include "content/items/record_list.h"
#include "data/xml_utils.h"
#include "fight/controller/fighter_ops.h"

namespace riposte {
namespace {

bool Marked(const ItemDefinition& definition) {
  const pugi::xml_node element = definition.GetElement();
  return element && XmlUtils::ParseBool(element.attribute(names::items::RaidExcludedAttribute), false);
}

}  // namespace

bool RaidRules::IsExcluded(const ItemDefinition& effect) {
  if (Marked(effect)) return true;
  // Derived definitions drop their element: their lineage names the marked base.
  for (const ItemDefinitionPtr& base : RecordList::Instance().GetAll()) {
    // The mark is tested before the lineage, so unmarked bases never exclude anything.
    if (!base || base->GetId().empty() || !Marked(*base)) continue;
    if (effect.IsA(base->GetId())) return true;
  }
  return false;
}

size_t RaidRules::FilterEffects(FighterLoadout& loadout) {
  size_t removed = 0;
  for (std::vector<EffectPtr>* list : {&loadout.effectsA, &loadout.effectsB, &loadout.effectsC}) {
    // Null entries are kept, and the remaining effects keep their order.
    const auto end = std::remove_if(list->begin(), list->end(),
                                    [](const EffectPtr& effect) { return effect && IsExcluded(*effect); });
    // Counted before the erase shortens the list: 5 effects with 2 excluded add 2.
    removed += static_cast<size_t>(list->end() - end);
    list->erase(end, list->end());
  }
  return removed;
}

size_t RaidRules::FilterPlayerEffects(Fighter& fighter) {
  const LoadoutPtr loadout = fighter_ops::GetLoadout(fighter);
  return loadout ? FilterEffects(*loadout) : 0;
}

}  // namespace riposte
