#pragma once
// One entry of the shop catalogue: everything the player can own, buy or be given as an item.
// Owned records in the profile point to it by id; the inventory, the purchase code and the shop
// screens read its values. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/stat_table.h"

namespace riposte {

class ItemDefinition;

// One upgrade level of an item: the item level it gives and the player level it belongs to.
struct ShopItemLevel {
  int32_t itemLevel = 0;
  int32_t playerLevel = 0;
};

class ShopItem {
 public:
  static constexpr const char* kDefaultDisplayText = "item";
  static constexpr const char* kDefaultCurrencyCode = "USD";
  ShopItem() = default;
  // Reads the item from its catalogue element; a missing or empty attribute keeps the default.
  explicit ShopItem(pugi::xml_node element) { Load(element); }
  virtual ~ShopItem() = default;

  void Load(pugi::xml_node element);
  // A positive override replaces every positive duration read after it is set (-1: none).
  static int32_t& DurationOverride();
  void ApplyDurationOverride();

  std::string Id;
  std::string Title;
  std::string Details;
  std::string Category;
  std::string SubCategory;
  std::string UnlockKey;
  std::string StoreProductId;
  std::string StorePriceText;
  std::string StorePriceNumber;
  std::string StoreCurrencyCode;
  std::string DisplayText1 = kDefaultDisplayText;
  std::string DisplayText2, DisplayText3, DisplayText4, DisplayText5;
  std::string LevelTableName;
  bool ShopFlag1 = false;
  bool ShopFlag2 = false;
  bool HasPlayerLevel = false;
  bool GrantsOnPurchase = false;
  int32_t VariantGate = 0;
  int32_t SpareNumber = 0;
  int32_t Bonus = 0;
  int32_t ExtraAmount = 0;
  int32_t DisplayNumber = 0;
  bool Consumable = false;
  int32_t PlayerLevel = 0;
  int32_t LockValue = 0;
  bool Available = true;
  bool LoadedAvailable = false;
  int32_t NeverNew = 0;
  int32_t ItemLevel = 0;
  int64_t Duration = 0;
  int64_t CoinPrice = 0;
  int64_t GemPrice = 0;
  int64_t SkipPrice = 0;
  int64_t CoinAmount = 0;
  int64_t GemAmount = 0;
  bool OneOnly = false;
  std::shared_ptr<ShopItem> BaseItem;
  std::vector<ShopItemLevel> Levels;
  std::vector<std::shared_ptr<ItemDefinition>> FightDefinitions;
  std::vector<std::shared_ptr<ItemDefinition>> Perks;

  bool IsNew() const { return is_new_; }
  // True is kept only while the item may ever be new.
  void SetNew(bool value) { is_new_ = value && NeverNew == 0; }
  virtual bool IsLocked() const { return LockValue > 0; }
  void RestoreAvailable() { Available = LoadedAvailable; }
  bool IsVariant() const { return BaseItem != nullptr; }
  // Each non-empty text replaces the item's own.
  void CopyCategoryTexts(const std::string& category, const std::string& subCategory);
  // The item's levels over all player levels (empty for an item without levels).
  std::vector<ShopItemLevel> GetLevels() const;

 private:
  bool is_new_ = false;

 public:
  // loadout: what a fighter's loadout reads of an equipped item
  // Named integer stats, one attribute per stat definition of the rules.
  StatTable Stats;
  // The model resource of the item; empty for none.
  std::string ResourceName;
  // Set on an instance a fight put into a slot, so that the player's owned effects skip it.
  bool GrantedByFight = false;
  // The slot an item goes into is its category; the sub key its sub-category.
  const std::string& GetSlotKey() const { return Category; }
  const std::string& GetSubKey() const { return SubCategory; }
  // A new instance of this definition (a plain copy; subclasses copy themselves).
  virtual std::shared_ptr<ShopItem> NewInstance() const;
  // An item's perk children are outside input: at most this many are read.
  static constexpr size_t kMaxPerks = 16;
  // Reads the resource name, one stat attribute per name of statNames (the rules' stat list)
  // and the item's perks (each a fight definition with its rules); the catalogue reader calls
  // it after Load.
  void LoadFightValues(pugi::xml_node element, const std::vector<std::string>& statNames);
};

using ShopItemPtr = std::shared_ptr<ShopItem>;

}  // namespace riposte
