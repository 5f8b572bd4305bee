#pragma once
// What the definitions ask of the game state and the fight above them: the player's level, the
// price exponent, the reward variant and raid switches, owned items. The game state installs
// its own at start-up; until then each call answers as for no player (level 1, exponent 0,
// switches off, nothing owned).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class ItemRecord;
class RegistryItem;
class ShopItem;

// An owned item the game state picked: its record, the record's catalogue item and its level.
struct OwnedItemPick {
  std::shared_ptr<ItemRecord> record;
  std::shared_ptr<ShopItem> definition;
  int32_t level = 0;
};

class RuleHooks {
 public:
  virtual ~RuleHooks() = default;
  // The player's level.
  virtual int GetLevel() const { return 1; }
  // Whether a player profile is there to answer (the level above is a stand-in otherwise).
  virtual bool HasPlayer() const { return false; }
  // Digits of the profile's price precision.
  virtual int GetPriceExponent() const { return 0; }
  // The profile's reward-variant switch.
  virtual bool IsAlternateMode() const { return false; }
  // The raid client's active flag.
  virtual bool IsRaidActive() const { return false; }
  // Whether the player owns the catalogue item of that id.
  virtual bool OwnsItem(const std::string& itemId) const {
    (void)itemId;
    return false;
  }
  // The id of the catalogue product's variant for the level (or, with an index of 0 or more,
  // its level at that index, the last when beyond); none when the catalogue has no such product.
  virtual std::optional<std::string> ProductVariant(const std::string& itemId, int level,
                                                    int levelIndex) const {
    (void)itemId;
    (void)level;
    (void)levelIndex;
    return std::nullopt;
  }

  // An owned-item record for a catalogue item, bound to the save node it is given (not
  // equipped, count 1, the level, no timer, target level 0); none while no game state is there.
  virtual std::shared_ptr<ItemRecord> CreateItemRecord(const std::shared_ptr<ShopItem>& item,
                                                       pugi::xml_node saveNode,
                                                       int32_t level) const {
    (void)item;
    (void)saveNode;
    (void)level;
    return nullptr;
  }
  // A random owned item of the category, none when the player owns none.
  virtual std::optional<OwnedItemPick> PickRandomOfCategory(const std::string& category) const {
    (void)category;
    return std::nullopt;
  }
  // Whether every item of the catalogue's item set of that name is equipped.
  virtual bool IsSetEquipped(const std::string& setName) const {
    (void)setName;
    return false;
  }

  // perks: what the perk schemes and item sets ask of the profile
  // The profile's stored count of a counter or currency name (0 for none).
  virtual int64_t GetStoredCount(const std::string& name) const {
    (void)name;
    return 0;
  }
  // The owned record of the item id, none when the player owns none.
  virtual std::shared_ptr<RegistryItem> FindOwnedItem(const std::string& itemId) const {
    (void)itemId;
    return nullptr;
  }
  virtual bool IsItemEquipped(const std::string& itemId) const {
    (void)itemId;
    return false;
  }
  // The worn records in the inventory's order.
  virtual std::vector<std::shared_ptr<RegistryItem>> GetEquippedItems() const { return {}; }

  // Whether the rules' group table has the group and one of its records carries the id.
  virtual bool GroupContains(const std::string& group, const std::string& id) const {
    (void)group;
    (void)id;
    return false;
  }

  // clock: the game object's clock in whole seconds (0 while no game state is there)
  virtual int64_t GetGameTime() const { return 0; }
  // The profile's owned items recompute their level variants (after a price rounding pass).
  virtual void RefreshOwnedVariants() const {}

  // catalogue: whether an unlock key is empty or one the player has; without a player only the
  // empty key is.
  virtual bool IsKeyKnown(const std::string& key) const { return key.empty(); }

  // The installed one (`ContentHosts::rules`), else the defaults.
  static const RuleHooks& Current();
};

}  // namespace riposte
