#pragma once
// The panels of screen 3, the shop and equipment screen, built by code under the screen's canvas:
// the item list of the chosen tab (a row per product with its picture, title, price and the
// owned, new and sale marks; a scroller; an on/off switch raised as an event), the item view of
// the selected product (picture, title, kind, stats, description), the detail panel under it
// (the sell price, equip / take off, sell and upgrade, the chances of a container and a detail
// popup), and the slide panel that holds both and moves in and out by its button. Every action
// goes through the screen, which hands it to the rules' one item dispatcher.
#include <memory>
#include <string>
#include <vector>

#include "content/items/shop_item.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class ItemRecord;
class InventoryScreen;

namespace inventory_names {
inline constexpr const char* kMain = "Main";
inline constexpr const char* kTabs = "Tabs";
inline constexpr const char* kList = "List";
inline constexpr const char* kContent = "Content";
inline constexpr const char* kRowPrefix = "Row_";
inline constexpr const char* kSlidePanel = "SlidePanel";
inline constexpr const char* kSlideButton = "SlideButton";
inline constexpr const char* kItemView = "ItemView";
inline constexpr const char* kDetail = "Detail";
inline constexpr const char* kEquip = "Equip";
inline constexpr const char* kTakeOff = "TakeOff";
inline constexpr const char* kSell = "Sell";
inline constexpr const char* kUpgrade = "Upgrade";
inline constexpr const char* kChances = "Chances";
inline constexpr const char* kMore = "More";
inline constexpr const char* kPopup = "DetailPopup";
inline constexpr const char* kOfferMarker = "SaleMark";
inline constexpr const char* kNewMarker = "NewMark";
inline constexpr const char* kUpgradeMarker = "UpgradeMark";
inline constexpr const char* kPerks = "Perks";
// Pictures (full resource paths): a category's picture stands in for a product without one of
// its own.
inline constexpr const char* kSpriteFolder = "ui/";
inline constexpr const char* kItemPictures = "ui/items/";
inline constexpr const char* kCategoryPictures = "ui/shop/";
inline constexpr const char* kRowSprite = "ui/shop/row";
inline constexpr const char* kSelectedRowSprite = "ui/shop/row_selected";
inline constexpr const char* kPanelSprite = "ui/hub/panel";
inline constexpr const char* kTabSprite = "ui/hub/tab";
inline constexpr const char* kCoinsSprite = "ui/hub/coins_icon";
inline constexpr const char* kGemsSprite = "ui/hub/gems_icon";
}  // namespace inventory_names

// The texts of the screen (language keys).
namespace inventory_texts {
inline constexpr const char* kOwned = "shop_owned";
inline constexpr const char* kOwnedCount = "shop_owned_count";
inline constexpr const char* kWorn = "shop_worn";
inline constexpr const char* kNew = "shop_new";
inline constexpr const char* kSale = "shop_sale";
inline constexpr const char* kFree = "shop_free";
inline constexpr const char* kEquip = "shop_equip";
inline constexpr const char* kTakeOff = "shop_take_off";
inline constexpr const char* kSellFor = "shop_sell_for";
inline constexpr const char* kSellsFor = "shop_sells_for";
inline constexpr const char* kUpgrade = "shop_upgrade";
inline constexpr const char* kUpgraded = "shop_upgraded";
inline constexpr const char* kPerkLine = "shop_perk";
inline constexpr const char* kPerkRateLine = "shop_perk_rate";
inline constexpr const char* kChances = "shop_chances";
inline constexpr const char* kMore = "shop_more";
inline constexpr const char* kEmpty = "shop_empty";
inline constexpr const char* kNothingSelected = "shop_pick";
inline constexpr const char* kDetails = "shop_details";
inline constexpr const char* kClose = "shop_close";
}  // namespace inventory_texts

// A product's title may be an alias of the language files.
std::string ShownTitle(const ShopItem& product);
// The picture of a product: its own under ui/items/, else its category's under ui/shop/.
std::string PicturePath(const ShopItem& product);
// "power 30  luck 10": the stats a product brings into a fight, in the stat table's order.
std::string StatsText(const ShopItem& product);
// The perks an owned record carries, one line each with its rate: what an upgrade gave it.
std::string PerksText(const ItemRecord* record);
// The record carries a perk its product does not bring: an upgrade has been applied to it.
bool IsUpgraded(const ShopItem& product, const ItemRecord* record);

// One product's row in the list.
class ItemRow : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "ItemRow"; }
  engine::Ref<ResolutionImage> plate;
  engine::Ref<ResolutionImage> picture;
  engine::Ref<LabelAlias> title;
  engine::Ref<ResolutionImage> priceIcon;
  engine::Ref<LabelAlias> price;
  engine::Ref<LabelAlias> state;
  engine::Ref<engine::GameObject> newMarker;
  engine::Ref<engine::GameObject> upgradeMarker;
  // The offer marker: the product is on sale (a scripted step may hide it).
  engine::Ref<engine::GameObject> offerMarker;
  engine::Ref<engine::Button> button;

  void Show(const ShopItemPtr& product, const std::shared_ptr<ItemRecord>& owned, bool selected);
  const ShopItemPtr& Product() const { return product_; }
  std::string DumpState() const override;

  // What the list gives the cells it creates: a level (the selected cell's, or the others'), a
  // flag and a size.
  void SetLevel(float value) { level_ = value; }
  float Level() const { return level_; }
  bool cellFlag = false;
  engine::Vector2 cellSize{0.0f, 0.0f};

 private:
  ShopItemPtr product_;
  float level_ = 1.0f;
};

// The tab's products, owned ones and buyable ones, in the catalogue's order.
class ItemListView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "ItemListView"; }
  static constexpr float kRowHeight = 62.0f;
  static constexpr float kRowSpacing = 6.0f;

  // Given to each new cell and to a cell that loses the selection; the selected cell's.
  float unselectedLevel = 0.5f;
  float selectedLevel = 1.0f;
  // A cell became selected (its product); the selected cell was activated.
  engine::Event<ShopItemPtr> ItemSelected;
  engine::Event<engine::Ref<ItemRow>> CellActivated;
  engine::Event<> FirstPlainEvent;
  engine::Event<> SecondPlainEvent;
  // Given to each new cell.
  bool cellFlag = true;
  engine::Vector2 cellSize{0.0f, 0.0f};

  engine::Ref<engine::ScrollRect> scroller;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<LabelAlias> emptyLabel;
  engine::Ref<InventoryScreen> screen;

  // Rows for the products; the selected one drawn so.
  void Fill(std::vector<ShopItemPtr> products, const std::string& selectedId);
  // Marks again from the profile (owned, worn, new).
  void Refresh(const std::string& selectedId);
  const std::vector<ShopItemPtr>& Entries() const { return entries_; }
  const std::vector<engine::Ref<ItemRow>>& Rows() const { return rows_; }
  engine::Ref<ItemRow> RowOf(const std::string& productId) const;
  // Selects the entry at the index clamped to the list; nothing for an empty list.
  void OpenEntry(int index, bool flag);
  // From the last entry to the first, selects the first one a player can still buy; false when
  // there is none.
  bool SelectFirstSelectable();
  static bool IsSelectable(const ShopItem& product);
  // The list's switch: on while the selected product's details stand beside it (the slide panel
  // is open), off while the list is alone. Raised on every change.
  void SetSwitch(bool on);
  bool IsOn() const { return on_; }
  engine::Event<bool> Changed;
  bool IsScrolling() const;
  std::string DumpState() const override;

 private:
  std::vector<ShopItemPtr> entries_;
  std::vector<engine::Ref<ItemRow>> rows_;
  bool on_ = true;
};

// The selected product as shown: its definition and, when owned, the player's record.
class ItemView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "ItemView"; }
  engine::Ref<ResolutionImage> picture;
  engine::Ref<LabelAlias> title;
  engine::Ref<LabelAlias> kind;
  engine::Ref<LabelAlias> stats;
  engine::Ref<LabelAlias> description;

  void Show(ShopItemPtr item, std::shared_ptr<ItemRecord> record);
  // Reads the record again from the profile and shows it.
  void Refresh();
  const ShopItemPtr& get_Item() const { return item_; }
  const std::shared_ptr<ItemRecord>& get_Record() const { return record_; }
  std::string DumpState() const override;

 private:
  ShopItemPtr item_;
  std::shared_ptr<ItemRecord> record_;
};

// What the player can do with the shown product beside buying it.
class ItemDetailView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "ItemDetailView"; }
  engine::Ref<LabelAlias> sellPrice;
  engine::Ref<LabelAlias> perks;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::Button> takeOffButton;
  engine::Ref<engine::Button> sellButton;
  engine::Ref<LabelAlias> sellCaption;
  engine::Ref<engine::Button> upgradeButton;
  engine::Ref<engine::Button> chancesButton;
  engine::Ref<engine::Button> moreButton;
  engine::Ref<engine::GameObject> popup;
  engine::Ref<LabelAlias> popupTitle;
  engine::Ref<LabelAlias> popupText;
  engine::Ref<InventoryScreen> screen;

  // Shows the buttons the product and its record allow.
  void Refresh(const ShopItemPtr& item, const std::shared_ptr<ItemRecord>& record);
  // The detail popup of the list's entry at the clamped index; nothing for an empty list.
  void OpenEntry(int index, bool flag);
  void ShowPopup(const ShopItemPtr& item);
  void ClosePopup();
  bool PopupShown() const;
  // Equipment categories: a record of them is worn.
  static bool IsWearable(const ShopItem& item);
  // The first recipe of the registry that serves the item's category; empty for none.
  static std::string UpgradeScheme(const ItemRecord& record);
  std::string DumpState() const override;
};

// The column of the item view and the detail panel, moved in and out by its button.
class InventorySlidePanel : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "InventorySlidePanel"; }
  static constexpr float kDefaultSeconds = 0.2f;
  float openX = 0.0f;
  float closedX = 0.0f;
  engine::Ref<engine::Button> button;
  engine::Ref<LabelAlias> buttonCaption;

  // A negative duration takes the default; 0 moves at once.
  void SetOpen(bool open, float duration);
  void Toggle() { SetOpen(!open_, -1.0f); }
  bool IsOpen() const { return open_; }
  bool IsMoving() const { return moving_; }
  // Set when a move or a drag goes towards open, cleared when it goes towards closed.
  bool DirectionSet() const { return direction_; }
  engine::Event<> MoveFinished;
  void Update() override;
  std::string DumpState() const override;

 private:
  void Place(float x);
  void Finish();
  bool open_ = true;
  bool moving_ = false;
  bool direction_ = false;
  float from_ = 0.0f;
  float to_ = 0.0f;
  float elapsed_ = 0.0f;
  float seconds_ = 0.0f;
};

}  // namespace riposte
