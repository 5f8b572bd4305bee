#pragma once
// The shop catalogue: every product the game names, read from the product file, found by id.
// Loadouts of the definitions and the player's equipment name their items here. Main thread.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/items/item_set_list.h"
#include "content/items/shop_item.h"
#include "platform/engine/store_package.h"

namespace riposte {

// A named list of levels that continues the levels of the items naming it.
struct ShopLevelGroup {
  std::string name;
  std::vector<ShopItemLevel> levels;
};

class ShopCatalog {
 public:
  // A product file is outside input: at most this many products, levels per item or group and
  // level groups are read.
  static constexpr std::size_t kMaxProducts = 4096;
  static constexpr std::size_t kMaxLevels = 256;
  static constexpr std::size_t kMaxLevelGroups = 256;

  static ShopCatalog& Instance();
  static void ResetForTests();

  // Replaces the products with the children of the root named `product`, in order; a product
  // without id is skipped (logged). The attributes named in statNames are the stats a product
  // brings into a fight. False when the document has no root.
  bool Load(pugi::xml_node root, const std::vector<std::string>& statNames = {});
  // Reads the product file of the game data folder; false (logged) when it is missing or damaged.
  bool LoadFile(std::string_view name, const std::vector<std::string>& statNames = {});
  // Appends the product, and to its category's list when its category is one of the table.
  void Add(std::shared_ptr<ShopItem> item);
  void Clear();

  // The first group of the name (exact), else null; an empty name finds none.
  const ShopLevelGroup* FindLevelGroup(std::string_view name) const;
  const std::vector<ShopLevelGroup>& LevelGroups() const { return level_groups_; }
  std::vector<ShopLevelGroup>& MutableLevelGroups() { return level_groups_; }
  void AddLevelGroup(ShopLevelGroup group);

  // The first product with the id, else null.
  std::shared_ptr<ShopItem> FindById(std::string_view id) const;
  const std::vector<std::shared_ptr<ShopItem>>& Products() const { return products_; }

 public:
  // store products: what the in-app store sells and what it tells about them
  // The products of the real-money category with a store id, one definition per store id in
  // first-seen order: consumable (0) or not (1).
  std::vector<engine::StoreProductDefinition> BuildIapProducts() const;
  // Each real-money product whose store id equals a store product's id takes its metadata; an
  // empty list changes nothing.
  void ConfigureIapProducts(const std::vector<engine::StoreProduct>& products);
  // Every product whose store id equals the text, in catalogue order; none for an empty text.
  std::vector<std::shared_ptr<ShopItem>> FindByStoreId(std::string_view storeId) const;
  std::vector<std::shared_ptr<ShopItem>> GetStoreProducts() const;
  // A category's list for a category name, else the file's named list of that name; null for
  // any other name, and nothing is made for it.
  std::vector<std::shared_ptr<ShopItem>>* GetListByName(std::string_view name);
  // The category's or named list, null for any other name; nothing is made.
  const std::vector<std::shared_ptr<ShopItem>>* FindList(std::string_view name) const;
  // Every store product whose id is the store product's takes its metadata.
  static void AddIapProduct(const engine::StoreProduct& product, const std::vector<std::shared_ptr<ShopItem>>& products);

 private:
  std::vector<std::shared_ptr<ShopItem>> products_;
  std::vector<ShopLevelGroup> level_groups_;

 public:
  // item sets: the catalogue's named sets, read from the product file's set list after its
  // products (Clear empties them with the products)
  ItemSetList& GetItemSets() { return item_sets_; }
  const ItemSetList& GetItemSets() const { return item_sets_; }

 private:
  ItemSetList item_sets_;
  std::map<std::string, std::vector<std::shared_ptr<ShopItem>>, std::less<>> lists_;

 public:
  // shop opening: the product the shop shows for a text (shop_catalog_text.cpp)
  // The product with that id, else the first product of that group; none for the empty text.
  std::shared_ptr<ShopItem> FindForText(std::string_view text) const;

 public:
  // the hub's badges (shop_catalog_badges.cpp)
  // The index of a category text in the category table, -1 for any other text.
  static int CategoryIndex(std::string_view category);
  // The products marked new whose category is in the table, but for the uncounted category.
  int CountNew() const;
  // Of the money products with a sale in force at t, the one whose store price reads as the
  // largest number (a price that does not read counts as 0; of equal ones the later); null
  // when none. A t of 0 or less is now.
  std::shared_ptr<ShopItem> BestSaleProduct(int64_t t = 0) const;
  // The latest end among the timed sales of the money products in force at t; -1 when none.
  int64_t LatestSaleEnd(int64_t t = 0) const;

 public:
  // categories, groups and the featured product (shop_catalog_lists.cpp)
  static constexpr std::size_t kCategoryCount = 9;
  // Outside input too: at most this many groups, and entries per group or content child.
  static constexpr std::size_t kMaxGroups = 256;
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::size_t kMaxNamedLists = 256;
  // The products of the category index (0 to 8), in file order; an empty list for any other.
  const std::vector<std::shared_ptr<ShopItem>>& CategoryList(int index) const;
  const std::vector<ShopGroup>& Groups() const { return groups_; }
  // The first group of the name, else null.
  const ShopGroup* FindGroup(std::string_view name) const;
  // The first pack product of the featured id, else null.
  const std::shared_ptr<ShopItem>& FeaturedProduct() const { return featured_; }
  // Whether an unlock key counts as known; the default asks the installed rule hooks.
  using KeyTest = std::function<bool(const std::string& key)>;
  // Of the products whose sale key is the key or whose sale in force at t is named so, the
  // first with a known unlock key; null (logged) when none; null for the empty key.
  std::shared_ptr<ShopItem> FindBySaleKey(std::string_view key, int64_t t, const KeyTest& known = {}) const;

 private:
  void ReadGroups(pugi::xml_node section);
  void ReadNamedLists(pugi::xml_node section);
  std::array<std::vector<std::shared_ptr<ShopItem>>, kCategoryCount> categories_;
  std::vector<ShopGroup> groups_;
  std::shared_ptr<ShopItem> featured_;

 public:
  // new marks (shop_catalog_badges.cpp)
  int CountNewInCategory(std::string_view category) const;
  // Nothing for a hidden product; else the mark is set to the flag when the product's unlock
  // key is known and the level is its player level (callers pass the level just reached).
  static void MarkNew(const std::shared_ptr<ShopItem>& product, bool flag, int32_t level, const KeyTest& known = {});
  void MarkNewById(std::string_view id, bool flag, int32_t level, const KeyTest& known = {});
  // Clears the mark of every marked product that shows it and has the unlock key.
  void ClearNewForKey(std::string_view key);
  void ClearAllNew();

 public:
  // the developer's report (shop_catalog_report.cpp)
  // For each list whose keyword the lower-cased filter holds: a heading with its count, then one
  // line per product; logged, and returned as the same lines.
  std::string WriteReport(std::string_view filter) const;
};

namespace catalog_names {
inline constexpr const char* kRoot = "products";
// The product categories the shop lists, by index: the money products (sold through the store)
// are of kMoneyCategory, and the new marks of kUncountedCategory (prizes) count on no badge.
inline constexpr std::string_view kCategories[] = {"weapon", "armor", "helmet", "charm", "ring",
                                                   ShopItem::kRealMoneyCategory, "pack", "plain", "prize"};
inline constexpr int kMoneyCategory = 5;
inline constexpr int kUncountedCategory = 8;
inline constexpr const char* kProduct = "product";
// The fight values a product brings: its model resource and its perks.
inline constexpr const char* kModel = "model";
inline constexpr const char* kPerk = "perk";
// A product's level child holds its levels; groups of levels sit beside the products.
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevelGroup = "levelGroup";
inline constexpr const char* kLevelGroupId = "id";
// Lists of definition references: a product's fight definitions and its perks.
inline constexpr const char* kDefinitions = "definitions";
inline constexpr const char* kPerks = "perks";
inline constexpr const char* kReferenceId = "id";
inline constexpr const char* kReferenceName = "name";
// A product's built-in timed sale (its second sale slot until the segment's offers replace it):
// its name, its window in local seconds and its price text.
inline constexpr const char* kSale = "sale";
inline constexpr const char* kSaleName = "name";
inline constexpr const char* kSaleStart = "start";
inline constexpr const char* kSaleEnd = "end";
inline constexpr const char* kSalePrice = "price";
// The variable of a reference's variables child that the registry's limit caps.
inline constexpr const char* kCappedVariable = "level";
// Product attributes the catalogue reads itself: the sale key and the purchase kind with its
// counter; the two kinds a gem bundle applies.
inline constexpr const char* kSaleKey = "saleKey";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kCounterName = "counter";
inline constexpr const char* kCounterAmount = "counterAmount";
inline constexpr const char* kResetKind = "progressReset";
inline constexpr const char* kCounterKind = "counterBundle";
// A product's content child and its name; the groups section with its groups; the named lists
// section with its lists, each naming products by id.
inline constexpr const char* kContent = "content";
inline constexpr const char* kContentName = "name";
inline constexpr const char* kGroups = "groups";
inline constexpr const char* kGroup = "group";
inline constexpr const char* kGroupName = "name";
inline constexpr const char* kEntryId = "id";
inline constexpr const char* kEntryAmount = "amount";
inline constexpr const char* kLists = "lists";
inline constexpr const char* kList = "list";
inline constexpr const char* kListName = "name";
inline constexpr const char* kListItem = "item";
// The report's keyword of the money products with a store id; each category list answers to its
// category name.
inline constexpr const char* kReportStoreKeyword = "iap";
// The pack the shop features (of the pack category).
inline constexpr int kPackCategory = 6;
inline constexpr const char* kFeaturedId = "championPack";
}  // namespace catalog_names

}  // namespace riposte
