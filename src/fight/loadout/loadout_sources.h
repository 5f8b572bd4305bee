#pragma once
// What a loadout asks of the layers above the fight: the profile's owned items, the shop
// catalogue, the online player state, the content data and the game rules' stat tables and
// rating function. The runner installs them as `FightGameHosts::loadout`; each default answers
// as for a game without a profile, catalogue or online state, so a loadout still computes its own
// stats.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/pair.h"

namespace riposte {

class FighterLoadout;
class ItemDefinition;
class ShopItem;
class StatTable;

// One stat of the rules' stat list: with onlyWhenPresent, a stat no table gives stays absent.
struct StatDescriptor {
  std::string name;
  bool onlyWhenPresent = true;
};

struct LoadoutSources {
  // The rules' stat list, in list order. Default: the seven loadout stat keys and the stats
  // the rule state's fight formulas name, each only when present.
  std::function<std::vector<StatDescriptor>()> statDescriptors;
  // The rules' flat-bonus and per-level tables; null: none.
  std::function<const StatTable*()> flatBonusTable;
  std::function<const StatTable*()> perLevelTable;
  // The inventory: whether the profile owns this item, and the owned item with an id.
  std::function<bool(const ShopItem&)> ownsItem;
  std::function<std::shared_ptr<ShopItem>(const std::string& id)> ownedItem;
  // The owned record's effects of an item (or the definition's second list without one).
  std::function<std::vector<std::shared_ptr<ItemDefinition>>(const ShopItem&)> ownedEffects;
  // False when an active owned special record refuses the effect. Default: accepted.
  std::function<bool(const ItemDefinition&)> acceptsEffect;
  // The shop catalogue's item with an id; null when none.
  std::function<std::shared_ptr<ShopItem>(const std::string& id)> catalogItem;
  // The rules' default item id for a slot key or sub key. Default: the rule state's.
  std::function<std::string(const std::string& key)> defaultItemId;
  // The rules' rating of a loadout against an opponent for one stat key. Default: 0.
  std::function<float(bool forPlayer, const FighterLoadout& loadout, const FighterLoadout& opponent,
                      const std::vector<ValueWithFloat<std::string>>& pairs, const std::string& key)>
      rating;
  // The online player's two extra item ids and consumable counts. Default: none.
  std::function<std::string()> firstExtraItemId;
  std::function<std::string()> secondExtraItemId;
  std::function<int(const std::string& id)> consumableCount;
  // The content service: the number its item index gives for an id, and the effects of its
  // item entry when the entry carries an effect element.
  std::function<std::optional<float>(const std::string& id)> contentItemNumber;
  std::function<std::optional<std::vector<std::shared_ptr<ItemDefinition>>>(const std::string& id)>
      contentItemEffects;
  // The rules' response curve of a rating modifier (a, b, d of the rules' response record).
  // Default: 1, the modifier's whole factor.
  std::function<float(float x)> responseCurve;
  // The rules' variant bonus range [from, to) of an item id; none when the rules have none.
  std::function<std::optional<std::pair<int, int>>(const std::string& id)> variantBonusRange;

  // The loadout a linked fighter's reference names (a definition of the fight data); none for an
  // unknown reference. Default: none.
  std::function<std::shared_ptr<FighterLoadout>(const std::string& reference)> linkedLoadout;

  // The sources with each empty member at its default.
  static LoadoutSources WithDefaults(LoadoutSources sources);
  // The installed sources (`FightGameHosts::loadout`).
  static const LoadoutSources& Get();
  // Every source back at its default.
  static void Reset();
};

}  // namespace riposte
