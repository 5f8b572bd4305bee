#pragma once
// The player's loadout variant: it carries the online player's two extra items (the second is a
// consumable, the raid item) in two slots of their own. The rules wrap a copy of the player's
// loadout in it for raid fights; spawned fighters get one too.
#include <memory>
#include <string>
#include <vector>

#include "content/rules/fight_factor_table.h"
#include "fight/loadout/fighter_loadout.h"

namespace riposte {

class PlayerLoadout : public FighterLoadout {
 public:
  // The base defaults, then FillFromPlayerState (which does nothing before isPlayer is set).
  PlayerLoadout();
  // A copy of source (CopyFrom), then FillFromPlayerState.
  explicit PlayerLoadout(const FighterLoadout& source);

  // Puts the online player's extra items into the two variant slots; only on the player's side.
  void FillFromPlayerState();

  ShopItemPtr GetSlotItem(const std::string& slotKey, const std::string& subKey) const override;
  void SetSlotItem(const std::string& slotKey, ShopItemPtr item) override;
  std::vector<ShopItemPtr> GetItems() const override;
  void SaveSlots(SlotRecord& record) const override;
  void RestoreSlots(const SlotRecord& record) override;
  std::shared_ptr<FighterLoadout> Clone() const override;

  bool IsVariantSlot1NonDefault() const;
  // 0 unless on the player's side; else a draw of RandomUtils in the rules' range [from, to)
  // for the first extra item's id (0 without a range).
  int32_t RollVariantBonus() const;
  int32_t GetFixedDamage() const { return RollVariantBonus(); }
  // The raid item: the consumable of the second variant slot (null when none).
  const ShopItemPtr& GetRaidItem() const { return variantSlot2; }
  bool HasRaidItem() const { return variantSlot2 != nullptr; }

  ShopItemPtr variantSlot1;
  ShopItemPtr variantSlot2;
};

// The loadout class of spawned fighters and of the rules' raid fights.
using SpawnedLoadout = PlayerLoadout;
using RaidLoadout = PlayerLoadout;

namespace loadout_names {
inline constexpr const char* kVariantSub1 = "bonus";
inline constexpr const char* kVariantSub2 = "raid";
inline constexpr const char* kVariantStat = "bonusValue";
}  // namespace loadout_names

}  // namespace riposte
