#pragma once
// The texts of owned item records: their save-tree attributes, their two state texts and the
// categories the inventory treats apart.
namespace riposte::inventory_names {

// The profile element's child that holds one element per owned item.
inline constexpr const char* kItemList = "Items";
inline constexpr const char* kItemIdAttribute = "id";
inline constexpr const char* kItemEquippedAttribute = "equipped";
inline constexpr const char* kItemCountAttribute = "count";
inline constexpr const char* kItemTimerEndAttribute = "timerEnd";
inline constexpr const char* kItemTargetLevelAttribute = "targetLevel";
inline constexpr const char* kItemLevelAttribute = "level";
inline constexpr const char* kItemStateAttribute = "state";

inline constexpr const char* kItemStateDefault = "";
// Set when the record's level was moved onto one of the item's levels.
inline constexpr const char* kItemStateMarker = "normalized";

// Items of this category are flagged new when they are added.
inline constexpr const char* kNewOnAddCategory = "pack";
// Equipped items of this category go on the loadout's list.
inline constexpr const char* kBoundCategory = "trinket";
inline constexpr const char* kEquipmentCategories[] = {"weapon", "armor", "helmet", "charm", "ring"};
inline constexpr const char* kSlotCategory = "special";
inline constexpr const char* kSlotSubCategory = "shield";

}  // namespace riposte::inventory_names
