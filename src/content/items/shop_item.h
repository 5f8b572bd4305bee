#pragma once
// One entry of the shop catalogue: everything the player can own, buy or be given as an item.
// Owned records in the profile point to it by id; the inventory, the purchase code and the shop
// screens read its values. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/items/catalog_entry.h"
#include "content/rules/perk_reference.h"
#include "content/rules/stat_table.h"
#include "foundation/text/text_key_hash.h"

namespace riposte {

class ItemDefinition;

// A sale of an item: replacement prices, granted amount and store product for a time window.
// One object per sale slot; clones get copies of their slot sales.
struct SaleOffer {
  SaleOffer() = default;
  // Packed flags: bits 0-7 Flag1, 8-15 ShowFlag, 16-23 Flag3. The price text is head + tail.
  SaleOffer(std::string storeProductId, std::string label, int64_t endTime, int64_t amount,
            const std::string& priceTail, const std::string& priceHead, int64_t startTime,
            int32_t packedFlags);

  std::string Label;
  std::string StoreProductId;
  std::string PriceText;
  std::string PriceNumber;
  std::string SpareText;
  std::string DiscountText;
  bool ShowFlag = false;
  int64_t Amount = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  // False: in force whatever the window.
  bool Timed = true;
  bool Flag1 = false;
  bool Flag3 = false;

  // The price record as the store, the discount step and the game object build it: the
  // builder's record in place of the start time and the three flags one by one. The price text
  // is the first part followed by the second.
  SaleOffer(std::string id, std::string secondName, int64_t endTime, int64_t amount,
            const std::string& secondPart, const std::string& firstPart,
            std::shared_ptr<const void> source, bool firstFlag, bool secondFlag, bool thirdFlag);
  std::shared_ptr<const void> Source;
};
using PriceTag = SaleOffer;
using SaleOfferPtr = std::shared_ptr<SaleOffer>;
using LevelSaleMap = std::map<int32_t, SaleOfferPtr>;

// The values one level element sets; 0 or empty where it sets none.
class StatNameIndex;

struct ShopItemLevelValues {
  // The level's own stats; Inherited: the item's defined stats the level does not give, one
  // table shared by all levels of an item (neither is changed once the level is made).
  std::shared_ptr<StatTable> Stats = std::make_shared<StatTable>();
  std::shared_ptr<const StatTable> Inherited;
  int64_t SkipPrice = 0;
  int64_t GemPrice = 0;
  int64_t CoinPrice = 0;
  std::string GroupName;
  int64_t Duration = 0;
  int32_t PlayerLevel = 0;
  int32_t ItemLevel = 0;
  int32_t VariantGate = 0;
};

struct ShopItemLevelFlags {
  bool DurationGiven = false;
  bool SkipPriceGiven = false;
  bool GroupNameGiven = false;
  bool CoinPriceGiven = false;
  bool GemPriceGiven = false;
  bool PlayerLevelGiven = false;
  bool ItemLevelGiven = false;
  bool VariantGateGiven = false;
};

// One upgrade level of an item: the values it sets over the item's own.
struct ShopItemLevel {
  ShopItemLevel() = default;
  // A level giving only an item level and a player level.
  ShopItemLevel(int32_t itemLevel, int32_t playerLevel);
  // Reads a level element: one attribute per stat definition of the rules or name of
  // `statNames` (the stats the catalogue's products carry), then the values whose attributes
  // exist (an empty attribute is present and gives 0).
  ShopItemLevel(pugi::xml_node element, const std::string& groupName, const StatNameIndex* statNames = nullptr);

  ShopItemLevelValues Values;
  ShopItemLevelFlags Given;
  int32_t Index = 0;

  // Level order: item level ascending; the left of two equal levels counts as greater.
  static bool Before(const ShopItemLevel& a, const ShopItemLevel& b);
};
using ShopItemLevelPtr = std::shared_ptr<ShopItemLevel>;

// A variant's place among the levels of its player level.
struct LevelRank {
  int32_t Value = 0;
  bool IsPlayerLevel = false;
};

// Items are held by shared handles: a variant points to the item it was made from.
// The place of each name of a stat name list, for reading an element's stats in one walk over
// its attributes. The list must outlive the index.
class StatNameIndex {
 public:
  explicit StatNameIndex(const std::vector<std::string>& names);
  // The place of the first equal name, or -1.
  int Find(std::string_view name) const;
  const std::vector<std::string>& Names() const { return *names_; }
  // The places in the names' sorted order, so values found by place come out sorted.
  const std::vector<int>& SortedPlaces() const { return sorted_; }

 private:
  const std::vector<std::string>* names_;
  std::unordered_map<std::string_view, int, TextKeyHash> places_;
  std::vector<int> sorted_;
};

class ShopItem : public std::enable_shared_from_this<ShopItem> {
 public:
  static constexpr const char* kDefaultDisplayText = "item";
  static constexpr const char* kDefaultCurrencyCode = "USD";
  ShopItem() { SetDefaults(); }
  // Reads the item from its catalogue element; a missing or empty attribute keeps the default.
  explicit ShopItem(pugi::xml_node element) {
    SetDefaults();
    Load(element);
  }
  virtual ~ShopItem() = default;

  // Prices, amounts, flags, the caches and both sale slots back to their first values; a new
  // empty level-sale map.
  void SetDefaults();
  void Load(pugi::xml_node element);
  // The switch flags' shop duration override (above 0: replaces every positive duration).
  static int32_t DurationOverride();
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
  // Left to subclasses and callers; the copy keeps the first group, SetDefaults clears the second.
  std::string SpareText1, SpareText2, SpareText3;
  bool DescribeFlag = true;
  bool CopiedFlag = false;
  int32_t SpareValue = 0;
  int64_t SparePrice = 0;
  int32_t SpareCounter = 0;
  // The position among the catalogue file's products (0-based); the catalogue sets it.
  int32_t CatalogIndex = 0;
  // Not 0: the sale-key set-up skips the item while its price number already matches.
  int32_t SaleLock = 0;
  // What the last purchase could not take from the free part of each balance, so took from the
  // bought part (the profile's purchase code sets them); run-time caches, never copied.
  int64_t MissingCoins = 0;
  int64_t MissingGems = 0;
  std::shared_ptr<ShopItem> BaseItem;
  std::vector<ShopItemLevel> Levels;
  std::vector<std::shared_ptr<ItemDefinition>> FightDefinitions;
  std::vector<std::shared_ptr<ItemDefinition>> Perks;

  bool IsNew() const { return is_new_; }
  // True is kept only while the item may ever be new.
  void SetNew(bool value) { is_new_ = value && NeverNew == 0; }
  virtual bool IsLocked() const { return LockValue > 0; }
  // A hidden product is never marked new.
  bool IsHidden() const { return IsLocked(); }
  void RestoreAvailable() { Available = LoadedAvailable; }
  bool IsVariant() const { return BaseItem != nullptr; }
  // Each non-empty text replaces the item's own.
  void CopyCategoryTexts(const std::string& category, const std::string& subCategory);
  // Every own level and every group level above the highest own one, sorted.
  std::vector<ShopItemLevel> GetLevels() const;

 private:
  bool is_new_ = false;
  // The level completed from the item's own values; definedStats: the item's stats that have a
  // definition, found once for all its levels.
  ShopItemLevel CreateLevel(const ShopItemLevel& level, std::shared_ptr<const StatTable> definedStats) const;
  StatTable DefinedStats() const;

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
  // The same with the names' index made once for many items.
  void LoadFightValues(pugi::xml_node element, const StatNameIndex& statNames);

 public:
  // prices: sales, current prices, granted amounts, the store product and price rounding
  SaleOfferPtr StoreSale;
  SaleOfferPtr ScriptSale;
  // Never null: SetDefaults makes it.
  std::shared_ptr<LevelSaleMap> LevelSales;
  std::string SaleKey;
  // The category text of real-money store items.
  static constexpr const char* kRealMoneyCategory = "store";

  // In force: not timed, or StartTime < t < EndTime. A t of 0 or less means now (game time
  // plus the device's UTC offset).
  static bool IsSaleInForce(const SaleOffer* sale, int64_t t);
  static int64_t LocalNow();
  // 1 script sale, 2 store sale, 0 none.
  int GetActiveSaleSlot(int64_t t) const;
  virtual SaleOfferPtr GetActiveSale(int64_t t) const;
  virtual bool HasSaleInForce() const;
  void ClearSales();
  bool RemoveLevelSale(int32_t itemLevel);

  bool HasGemPrice() const { return GemPrice > 0; }
  bool HasCoinPrice() const { return CoinPrice > 0; }
  int64_t GetBasePrice() const { return HasGemPrice() ? GemPrice : CoinPrice; }
  // Sale price / base price; 1 without a sale and for a base price of 0.
  float GetSaleRatio() const;
  int64_t GetPrice() const;
  int64_t GetCoinPrice() const;
  int64_t GetAnyPrice() const;
  // Coin price times the rules' price factor in float, truncated after; no sale applies.
  int64_t GetSellPrice() const;
  int32_t GetScaledBonus() const;
  bool HasBonus() const { return Bonus > 0; }
  int64_t GetGemAmount() const;
  int64_t GetCoinAmount() const;
  int64_t GetExtraAmount() const;
  const std::string& GetStoreProductId() const;
  const std::string& GetDisplayPrice() const;
  float GetPriceNumber() const;
  bool ShowsDiscount() const;
  // The store's metadata: localised text, price (a decimal written in the invariant form),
  // currency code.
  void SetStorePrice(const std::string& priceText, double price, const std::string& currencyCode);
  bool IsRealMoney() const { return Category == kRealMoneyCategory; }

  void RoundSalePrice(SaleOffer* sale, int precision) const;
  void RoundSalePrices(int precision);
  void RoundLevelSalePrices(int precision);
  static void RoundGrantedCoins(ShopItem& item, int precision);
  static void RoundStoreGrantedCoins(const std::vector<std::shared_ptr<ShopItem>>& items, int precision);
  // Every catalogue product's coin prices, sales, levels and store coins, then every level
  // group, then the owned items' variants.
  static void RoundAllPrices(int precision);

  // A copy as a plain item: the lists share their elements, the level sales their map, each set
  // sale slot gets its own copy; the values the copy rule leaves out keep their defaults.
  virtual std::shared_ptr<ShopItem> Clone() const;

 public:
  // levels: level records, the level group continuing them, variants and upgrades
  void AddLevel(const ShopItemLevel& level);
  // Adds each level as AddLevel would, finding the item's defined stats once for all of them.
  void AddLevels(const std::vector<ShopItemLevel>& levels);
  ShopItemLevel CreateLevel(const ShopItemLevel& level) const;
  void SortLevels();
  int32_t GetHighestLevel() const;
  std::vector<ShopItemLevel> GetLevels(bool aboveOwnLevel, int32_t maxPlayerLevel) const;
  void ApplyLevel(const ShopItemLevel& level);
  std::shared_ptr<ShopItem> CreateVariant(const ShopItemLevel* level) const;
  std::shared_ptr<ShopItem> GetVariantByLevel(int32_t itemLevel) const;
  std::shared_ptr<ShopItem> GetVariantAtLeast(int32_t itemLevel) const;
  std::shared_ptr<ShopItem> GetVariantForLevel(int32_t playerLevel, bool below) const;
  std::shared_ptr<ShopItem> GetVariantAt(int index) const;
  LevelRank GetRankInLevel() const;
  std::shared_ptr<ShopItem> FindUpgrade(int32_t playerLevel, int32_t itemLevel,
                                        std::shared_ptr<ShopItem>& current,
                                        std::shared_ptr<ShopItem>& next) const;

 public:
  // definitions: catalogue definitions referred to by id, adjusted by a variables child and an
  // entry-list child
  // Perks given to one copy after loading; each is also in FightDefinitions.
  std::vector<std::shared_ptr<ItemDefinition>> AddedPerks;
  // A list child is outside input: at most this many references are read.
  static constexpr size_t kMaxReferences = 64;
  // The base definition of the element's id; shared when the element has neither a variables
  // nor an entry-list child, else a new derived definition (its title from a non-empty name).
  static std::shared_ptr<ItemDefinition> CreateDefinition(pugi::xml_node element);
  // As CreateDefinition, but only the variables child's capped attribute is handed over, as the
  // smaller of its value and the registry's limit for the level (0 without an entry).
  static std::shared_ptr<ItemDefinition> CreateDefinitionCapped(pugi::xml_node element, int32_t level);
  void LoadDefinitions(pugi::xml_node node);
  void LoadPerks(pugi::xml_node node);
  // Replaces the previous added perks; null only removes them.
  void AddPerks(pugi::xml_node node);
  void RemoveAddedPerks();
  void RemoveDefinition(const std::shared_ptr<ItemDefinition>& definition);
  // One perk reference per element child of the perk list; clones start without.
  std::vector<PerkReference> PerkRecords;
  void LoadPerkRecords(pugi::xml_node node);
  void ClearPerkRecords() { PerkRecords.clear(); }
  // segment settings: what the service settings change of a store product for the player's
  // segment (its store texts and amounts; its price record goes into StoreSale)
  std::string StoreName, StoreTitle, StoreNote, StoreVariant;
  std::string StoreValue;
  // With a price record in StoreSale: that record and the granted coins are rounded to the
  // precision; without one the product keeps its prices.
  void RecomputePrices(int precision);

 public:
  // one per player: an item that may be owned once and already is (the owned items the rule hooks see)
  bool IsOwnedUnique() const;
  // purchases: what the profile's purchase code keeps on the item
  // An offer's prices in the online currencies: (currency name, amount); the first one counts.
  std::vector<std::pair<std::string, int64_t>> CurrencyPrices;

 public:
  // the profile's bought list: how often the product was bought. A product may refuse to keep
  // a count (RecordsBoughtCount false); 0 is always kept.
  int32_t GetBoughtCount() const { return bought_count_; }
  void SetBoughtCount(int32_t count) {
    if (count == 0 || RecordsBoughtCount()) bought_count_ = count;
  }
  virtual bool RecordsBoughtCount() const { return true; }

 private:
  int32_t bought_count_ = 0;

 public:
  // catalogue: what the catalogue file gives beside the item's own values (shop_catalog.cpp)
  // The purchase kind a bundle applies when bought with gems (catalog_names::kResetKind,
  // kCounterKind, or none), and the profile counter and amount of the counter kind.
  std::string Kind;
  std::string CounterName;
  int64_t CounterAmount = 0;
  // Cleared products keep their new mark out of ClearNewForKey; a non-consumable bought sets it.
  bool ShowFlag = true;
  // The content child's entries, numbered in order.
  std::vector<CatalogEntry> ContentEntries;
};

using ShopItemPtr = std::shared_ptr<ShopItem>;

}  // namespace riposte
