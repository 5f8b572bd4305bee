/*
 * Builds the rows of the item list and fills the list, the item view and the detail panel from
 * products and the player's records; it also moves the slide panel. Fill creates one row per
 * product, and Refresh then gives each row its product, its record and its selected state. A press
 * on a row changes nothing here directly: it goes to the InventoryScreen, which is asked to select
 * the product. Ownership is looked up again from the current profile on refreshes, so the panels
 * follow purchases and sales once they are refreshed.
 */
#include "content/items/shown_price.h"
#include "screens/inventory/inventory_panels.h"

#include <algorithm>
#include <cmath>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/rules/rule_state.h"
#include "content/rules/perk_scheme.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/offer_item.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "screens/inventory_screen.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/widgets/ui_element.h"
#include "ui/text/item_names.h"

namespace riposte {

namespace in = inventory_names;
namespace it = inventory_texts;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

const Color kInventoryPanelsText(0.94f, 0.94f, 0.94f, 1.0f);
const Color kPriceText(1.0f, 0.85f, 0.30f, 1.0f);
const Color kStateText(0.80f, 1.0f, 0.80f, 1.0f);
const Color kNewPlate(0.62f, 0.09f, 0.09f, 1.0f);
const Color kSalePlate(1.0f, 0.82f, 0.32f, 1.0f);
const Color kDarkText(0.05f, 0.04f, 0.02f, 1.0f);
const Color kUpgradePlate(0.12f, 0.32f, 0.68f, 1.0f);
// The stats a product brings into a fight, in the order they are shown.
constexpr const char* kStatNames[] = {"power", "defence", "guard", "luck"};
// Categories worn on the fighter: one record of each is on.
constexpr const char* kWearable[] = {"weapon", "armor", "helmet", "charm"};
// The perk variable the perk schemes fill with a fraction (0.15 reads "+15%").
constexpr const char* kRateVariable = "rate";

std::string Text(const std::string& alias, const std::vector<std::string>& arguments = {}) {
  return Localization::Get(alias, arguments);
}

// Null when no profile is loaded, which callers treat the same as an item the player does not
// have.
std::shared_ptr<ItemRecord> OwnedRecord(const ShopItem& product) {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetInventory().FindItem(product.Id) : nullptr;
}

// "Worn", "Owned", "Owned x3" or nothing.
std::string OwnedText(const ItemRecord* owned) {
  // A record can remain with a count of 0, so having a record is not enough to count as owned.
  if (!owned || owned->Count() <= 0) return std::string();
  // Worn wins over the count: three pieces with one worn read "Worn", not "Owned x3".
  if (owned->Equipped()) return Text(it::kWorn);
  if (owned->Count() == 1) return Text(it::kOwned);
  return Text(it::kOwnedCount, {engine::FormatInt(owned->Count())});
}

Ref<LabelAlias> RowText(const Ref<engine::Transform>& parent, const char* name, Vector2 size, Vector2 at, int fontSize,
                        const Color& colour, engine::TextAnchor align) {
  return prefab_kit::Label(parent, name, size, at, fontSize, colour, align);
}

Ref<GameObject> Badge(const Ref<engine::Transform>& parent, const char* name, Vector2 at, const Color& plate,
                      const Color& text, const char* caption, float width = 64.0f) {
  auto go = prefab_kit::Child(parent, name, {width, 22.0f}, at);
  // The plate takes no pointer hits, so a badge does not cover the row's own press area.
  prefab_kit::Plain(go, plate)->set_raycastTarget(false);
  RowText(go->transform(), "Caption", {width - 2.0f, 22.0f}, {0.0f, 0.0f}, 16, text, engine::TextAnchor::MiddleCenter)
      ->SetAlias(caption);
  return go;
}

// y is the row's centre, measured from the top of the list and negative downwards. The markers,
// texts and price start without product data; ItemRow::Show fills them.
Ref<ItemRow> BuildRow(const Ref<engine::Transform>& parent, const ShopItemPtr& product, float width, float y) {
  const std::string name = std::string(in::kRowPrefix) + product->Id;
  auto go = prefab_kit::Child(parent, name.c_str(), {width, ItemListView::kRowHeight}, {0.0f, y}, {0.5f, 1.0f});
  auto row = go->AddComponent<ItemRow>();
  row->plate = go->AddComponent<ResolutionImage>();
  row->plate->SetPrefix(in::kSpriteFolder);
  row->plate->set_type(engine::Image::Type::Sliced);
  go->AddComponent<MarkerFlag>();
  row->button = go->AddComponent<UiElement>();
  row->button->set_targetGraphic(row->plate);
  const Ref<engine::Transform> at = go->transform();
  // Positions inside the row count from its centre. In a row 600 wide, left is -300, the picture's
  // centre lies at -264 and the state text's at 248, so the state stays by the right edge when the
  // width changes.
  const float left = -width / 2.0f;
  row->picture = prefab_kit::Child(at, "Picture", {48.0f, 48.0f}, {left + 36.0f, 0.0f})->AddComponent<ResolutionImage>();
  row->picture->SetPrefix(in::kSpriteFolder);
  row->picture->set_raycastTarget(false);
  const auto l = engine::TextAnchor::MiddleLeft;
  row->title =
      RowText(at, "Title", {230.0f, 30.0f}, {left + 190.0f, 10.0f}, 22, kInventoryPanelsText, l);
  row->newMarker = Badge(at, in::kNewMarker, {left + 107.0f, -17.0f}, kNewPlate, Color::white(), it::kNew);
  row->offerMarker = Badge(at, in::kOfferMarker, {left + 177.0f, -17.0f}, kSalePlate, kDarkText, it::kSale);
  row->upgradeMarker = Badge(at, in::kUpgradeMarker, {left + 262.0f, -17.0f}, kUpgradePlate, Color::white(),
                             it::kUpgraded, 92.0f);
  row->priceIcon = prefab_kit::Child(at, "PriceIcon", {28.0f, 28.0f}, {left + 330.0f, 0.0f})->AddComponent<ResolutionImage>();
  row->priceIcon->SetPrefix(in::kSpriteFolder);
  row->priceIcon->set_raycastTarget(false);
  row->price = RowText(at, "Price", {100.0f, 30.0f}, {left + 400.0f, 0.0f}, 22, kPriceText, l);
  row->state = RowText(at, "State", {96.0f, 30.0f}, {width / 2.0f - 52.0f, 0.0f}, 20, kStateText,
                       engine::TextAnchor::MiddleCenter);
  return row;
}

}  // namespace

// The item's own text in the language files (by its id) names it in every language; else its
// title, itself an alias or the name as it stands.
std::string ShownTitle(const ShopItem& product) { return ItemName(product.Id, product.Title); }

// Tries the item's own picture first, and uses it only if the sprite is found. A bundle of 500
// coins and no gems then gets the coin icon; one that also brings 20 gems falls through to the
// picture of its category, whose path is returned without a lookup.
std::string PicturePath(const ShopItem& product) {
  const std::string own = std::string(in::kItemPictures) + product.Id;
  if (ResolutionImage::FindSprite(own, {in::kSpriteFolder})) return own;
  // A store bundle shows what it brings: the coins' icon for coins alone, else the store's gem.
  if (product.IsRealMoney() && product.CoinAmount > 0 && product.GemAmount <= 0) return in::kCoinsSprite;
  return std::string(in::kCategoryPictures) + product.Category;
}

std::string StatsText(const ShopItem& product) {
  std::string out;
  for (const char* name : kStatNames) {
    int32_t value = 0;
    // Stats the product does not have and stats of 0 are both left out: power 12, defence 0 and
    // luck 3 give two entries, parted by three spaces. A product without stats gives an empty
    // text.
    if (!product.Stats.Apply(name, value, false, false) || value == 0) continue;
    if (!out.empty()) out += "   ";
    out += Text(std::string("shop_stat_") + name, {engine::FormatInt(value)});
  }
  return out;
}

std::string PerksText(const ItemRecord* record) {
  if (!record) return std::string();
  std::string out;
  for (const std::shared_ptr<ItemDefinition>& perk : record->GetPerkList()) {
    if (!perk) continue;
    // The perk's text2 names it, or its id when that is empty. The name is then translated if the
    // language files know it as an alias, and shown as it stands otherwise.
    const std::string& title = perk->text2.empty() ? perk->GetId() : perk->text2;
    const std::string shown = Localization::Contains(title) ? Localization::Get(title) : title;
    double rate = 0.0;
    const std::string rateText = perk->GetVariable(kRateVariable);
    // An answer equal to the variable's own name counts as no rate, as do text that is not a
    // number and a rate of 0; such perks get the line without a percentage.
    const bool rated = rateText != kRateVariable &&
                       engine::TryParseDouble(rateText, engine::NumberStyles::Float, rate) && rate != 0.0;
    if (!out.empty()) out += "\n";
    // Rounding matters here: 0.29 * 100 is slightly below 29 in a double, and a plain cast would
    // show 28.
    out += rated ? Text(it::kPerkRateLine, {shown, engine::FormatInt(static_cast<int64_t>(std::lround(rate * 100.0)))})
                 : Text(it::kPerkLine, {shown});
  }
  return out;
}

// Compares perk ids: a product with perk a and a record with a and b is upgraded, a record with
// just a is not. One perk the product does not bring is enough, and a record with a count of 0
// never counts.
bool IsUpgraded(const ShopItem& product, const ItemRecord* record) {
  if (!record || record->Count() <= 0) return false;
  for (const std::shared_ptr<ItemDefinition>& perk : record->GetPerkList()) {
    if (!perk) continue;
    const bool ownPerk = std::any_of(product.Perks.begin(), product.Perks.end(), [&](const auto& p) {
      return p && p->GetId() == perk->GetId();
    });
    if (!ownPerk) return true;
  }
  return false;
}

// --- the row ---

void ItemRow::Show(const ShopItemPtr& product, const std::shared_ptr<ItemRecord>& owned, bool selected) {
  // Stored even when null, so that Product() and DumpState tell the row is empty; the widgets then
  // keep what they showed before.
  product_ = product;
  if (!product) return;
  if (plate) plate->SetPath(selected ? in::kSelectedRowSprite : in::kRowSprite);
  if (picture) picture->SetPath(PicturePath(*product));
  if (title) title->SetText(ShownTitle(*product));
  std::string priceText;
  std::string icon;
  // The first price that applies is shown: store price, coins, gems, then "free". A product with
  // both a coin and a gem price shows the coins alone.
  if (product->IsRealMoney()) {
    priceText = ShownStorePrice(*product);
  } else if (product->GetCoinPrice() > 0) {
    priceText = engine::FormatInt(product->GetCoinPrice());
    icon = in::kCoinsSprite;
  } else if (product->GetPrice() > 0) {
    priceText = engine::FormatInt(product->GetPrice());
    icon = in::kGemsSprite;
  } else {
    priceText = Text(it::kFree);
  }
  if (price) price->SetText(priceText);
  // Store prices and free items leave icon empty, which hides the currency picture instead of
  // keeping the one from an earlier Show.
  if (priceIcon) {
    priceIcon->gameObject()->SetActive(!icon.empty());
    if (!icon.empty()) priceIcon->SetPath(icon);
  }
  if (state) state->SetText(OwnedText(owned.get()));
  if (newMarker) newMarker->SetActive(product->IsNew());
  if (offerMarker) offerMarker->SetActive(product->HasSaleInForce());
  if (upgradeMarker) upgradeMarker->SetActive(IsUpgraded(*product, owned.get()));
}

std::string ItemRow::DumpState() const { return product_ ? "product=" + product_->Id : std::string("empty"); }

// --- the list ---

void ItemListView::Fill(std::vector<ShopItemPtr> products, const std::string& selectedId) {
  for (const auto& row : rows_) {
    if (!row) continue;
    // Hidden before it is destroyed, so the old row does not appear among the new ones should its
    // removal come later.
    row->gameObject()->SetActive(false);
    engine::Object::Destroy(row->gameObject());
  }
  rows_.clear();
  // Products must not be null when content is set: building a row reads the id without a check.
  // Without content no rows are made, but the entries are still kept for OpenEntry and the empty
  // label.
  entries_ = std::move(products);
  if (content) {
    const float width = content->sizeDelta().x;
    float y = -kRowSpacing;
    for (const ShopItemPtr& product : entries_) {
      // If rows were 60 tall with a spacing of 4, the first centre would be at -34 and the second
      // at -98. After two rows y would be -132, which makes the content 136 tall.
      auto row = BuildRow(content->transform(), product, width, y - kRowHeight / 2.0f);
      row->SetLevel(unselectedLevel);
      row->cellFlag = cellFlag;
      row->cellSize = cellSize;
      y -= kRowHeight + kRowSpacing;
      const std::string id = product->Id;
      const Ref<InventoryScreen> owner = screen;
      // The listener holds its own copies of the id and the screen reference, since the loop's
      // variables are gone when the press comes. The tab is read at the press, not when the row is
      // built.
      row->button->onClick().AddListener([owner, id] {
        if (owner) owner->SelectSlotEntry(owner->CurrentTab(), id);
      });
      rows_.push_back(row);
    }
    content->set_sizeDelta({width, std::max(-y + kRowSpacing, 1.0f)});
    content->set_anchoredPosition({0.0f, 0.0f});
  }
  if (scroller) scroller->StopMovement();
  // New rows start at the unselected level, so this call announces the selected product again even
  // if it was selected before the list was filled.
  Refresh(selectedId);
}

void ItemListView::Refresh(const std::string& selectedId) {
  // rows_ and entries_ run in parallel: row i shows entry i. The second bound covers a list whose
  // rows were not built.
  for (std::size_t i = 0; i < rows_.size() && i < entries_.size(); ++i) {
    const ShopItemPtr& product = entries_[i];
    if (!rows_[i] || !product) continue;
    const bool selected = product->Id == selectedId;
    // The row's level doubles as the memory of the last selection. ItemSelected therefore fires
    // when a row becomes selected and stays silent when a refresh finds it selected already.
    const bool wasSelected = rows_[i]->Level() == selectedLevel;
    rows_[i]->Show(product, OwnedRecord(*product), selected);
    rows_[i]->SetLevel(selected ? selectedLevel : unselectedLevel);
    // Comes after SetLevel, so a listener that calls Refresh with the same id finds the row
    // selected and does not set off the event again.
    if (selected && !wasSelected) ItemSelected.Invoke(product);
  }
  if (emptyLabel) emptyLabel->gameObject()->SetActive(entries_.empty());
}

// Null for an id that has no row in the list.
Ref<ItemRow> ItemListView::RowOf(const std::string& productId) const {
  for (const auto& row : rows_) {
    if (row && row->Product() && row->Product()->Id == productId) return row;
  }
  return nullptr;
}

void ItemListView::OpenEntry(int index, bool flag) {
  (void)flag;
  // The empty check must come before the clamp, whose upper bound would otherwise be -1, below its
  // lower one. With five entries, index 9 opens entry 4 and index -1 opens entry 0.
  if (entries_.empty() || !screen) return;
  const int last = static_cast<int>(entries_.size()) - 1;
  const int at = std::clamp(index, 0, last);
  screen->SelectSlotEntry(screen->CurrentTab(), entries_[static_cast<std::size_t>(at)]->Id);
}

bool ItemListView::IsSelectable(const ShopItem& product) {
  if (!product.Available) return false;
  const std::shared_ptr<ItemRecord> owned = OwnedRecord(product);
  // Owned weapons and other worn kinds are passed over, because one is already there; items of
  // other categories stay selectable however many the player has.
  return !owned || owned->Count() <= 0 || !ItemDetailView::IsWearable(product);
}

bool ItemListView::SelectFirstSelectable() {
  // Searches from the end of the list: if entry 4 is an owned weapon and entry 3 is available and
  // not owned, entry 3 is opened. The result tells that an entry qualified; without a screen
  // OpenEntry still selects nothing.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    if (entries_[static_cast<std::size_t>(i)] && IsSelectable(*entries_[static_cast<std::size_t>(i)])) {
      OpenEntry(i, false);
      return true;
    }
  }
  return false;
}

void ItemListView::SetSwitch(bool on) {
  // Setting the same value again raises no event, so a listener may set the switch to the value it
  // was just given without a loop.
  if (on == on_) return;
  on_ = on;
  Changed.Invoke(on);
}

// The threshold lets the slow tail of a scroll count as standing still.
bool ItemListView::IsScrolling() const { return scroller && scroller->velocity().magnitude() > 0.5f; }

std::string ItemListView::DumpState() const {
  return "entries=" + engine::FormatInt(static_cast<int64_t>(entries_.size())) + (on_ ? " on" : " off");
}

// --- the item view ---

void ItemView::Show(ShopItemPtr item, std::shared_ptr<ItemRecord> record) {
  item_ = std::move(item);
  record_ = std::move(record);
  // With no item the view stays visible only if it has a title label to carry the "nothing
  // selected" text.
  gameObject()->SetActive(item_ != nullptr || title);
  if (!item_) {
    if (picture) picture->gameObject()->SetActive(false);
    if (title) title->SetAlias(it::kNothingSelected);
    // The other labels are emptied, or they would go on describing the previous item.
    for (const auto& label : {kind, stats, description}) {
      if (label) label->SetText(std::string());
    }
    return;
  }
  if (picture) {
    picture->gameObject()->SetActive(true);
    picture->SetPath(PicturePath(*item_));
  }
  if (title) title->SetText(ShownTitle(*item_));
  if (kind) {
    // The category forms the alias, as in "shop_kind_weapon"; the owned text follows after a dash
    // when there is any.
    std::string line = Text("shop_kind_" + item_->Category);
    const std::string owned = OwnedText(record_.get());
    if (!owned.empty()) line += " - " + owned;
    kind->SetText(line);
  }
  if (stats) stats->SetText(StatsText(*item_));
  if (description) {
    const std::string& details = item_->Details;
    // An item without details of its own gets the general text of its category.
    description->SetText(!details.empty() ? ItemDetails(item_->Id, details) : Text("shop_about_" + item_->Category));
  }
}

void ItemView::Refresh() {
  // The record is looked up again because a purchase may have created it or a sale removed it
  // since the last Show.
  if (item_) record_ = OwnedRecord(*item_);
  // Show takes both by value, so the copies exist before it moves them back into the same members.
  Show(item_, record_);
}

std::string ItemView::DumpState() const {
  if (!item_) return "empty";
  return "item=" + item_->Id + (record_ ? " owned=" + engine::FormatInt(record_->Count()) : std::string());
}

// --- the detail panel ---

bool ItemDetailView::IsWearable(const ShopItem& item) {
  return std::any_of(std::begin(kWearable), std::end(kWearable), [&](const char* c) { return item.Category == c; });
}

// Returns the id of the first scheme that is not disabled, in the order the registry lists them;
// an empty id means the item cannot be upgraded.
std::string ItemDetailView::UpgradeScheme(const ItemRecord& record) {
  for (const PerkScheme* scheme : ObjectRegistry::Instance().RecipesFor(record)) {
    if (scheme && !scheme->IsDisabled()) return scheme->GetId();
  }
  return std::string();
}

void ItemDetailView::Refresh(const ShopItemPtr& item, const std::shared_ptr<ItemRecord>& record) {
  // True only with both an item and a record, so the conditions below test owned before they read
  // through record.
  const bool owned = item && record && record->Count() > 0;
  const bool wearable = item && IsWearable(*item);
  // Packs, the catalogue's and the game server's, are not sold back.
  const bool sellable = item && !item->IsRealMoney() && item->Category != "pack" && item->Category != OfferItem::kOfferCategory;
  if (sellPrice) {
    // Only what the player owns can be sold; a sale that pays nothing says so before the sale.
    sellPrice->gameObject()->SetActive(owned && sellable);
    if (owned && sellable) sellPrice->SetText(Text(it::kSellsFor, {engine::FormatInt(item->GetSellPrice())}));
  }
  if (perks) perks->SetText(owned ? PerksText(record.get()) : std::string());
  if (equipButton) equipButton->gameObject()->SetActive(owned && wearable && !record->Equipped());
  // Taking off puts the kind's default on: without an owned default the rules keep the item on,
  // so the button is not offered.
  const std::string fallback = item ? RuleState::GetDefaultItem(item->Category) : std::string();
  const auto& profile = GameData::Profile();
  // Four things must hold: the category has a default, it is not this item, a profile is loaded
  // and the player has the default. With default w1 owned, a worn w2 can come off, but a worn w1
  // cannot.
  const bool hasFallback = !fallback.empty() && fallback != (item ? item->Id : std::string()) && profile &&
                           profile->GetInventory().FindItem(fallback);
  if (takeOffButton) takeOffButton->gameObject()->SetActive(owned && wearable && record->Equipped() && hasFallback);
  // The category's default stays owned: it is what goes on when the worn item comes off.
  const bool isDefault = item && GameRules::RefusedSale(*item, record.get()) == GameRules::SaleRefusal::IsDefault;
  if (sellButton) sellButton->gameObject()->SetActive(owned && sellable && !isDefault);
  // The caption follows the item even while the button is hidden, so it needs sellable alone,
  // which already implies an item.
  if (sellCaption && sellable) sellCaption->SetText(Text(it::kSellFor, {engine::FormatInt(item->GetSellPrice())}));
  const bool upgradable = owned && !UpgradeScheme(*record).empty();
  if (upgradeButton) upgradeButton->gameObject()->SetActive(upgradable);
  // The upgrade and chances buttons exclude each other, and upgrading wins. Chances do not depend
  // on ownership, so they can be seen before buying.
  if (chancesButton) chancesButton->gameObject()->SetActive(item && !upgradable && PurchasePanel::HasContents(*item));
  if (moreButton) moreButton->gameObject()->SetActive(item != nullptr);
  // Without this the popup would go on showing an item that is no longer selected.
  if (!item) ClosePopup();
}

void ItemDetailView::OpenEntry(int index, bool flag) {
  (void)flag;
  if (!screen || !screen->itemList) return;
  const auto& entries = screen->itemList->Entries();
  if (entries.empty()) return;
  // Opens the popup for the entry nearest to the index without changing the selection.
  const int at = std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
  ShowPopup(entries[static_cast<std::size_t>(at)]);
}

void ItemDetailView::ShowPopup(const ShopItemPtr& item) {
  if (!item || !popup) return;
  if (popupTitle) popupTitle->SetText(ShownTitle(*item));
  if (popupText) {
    std::string text = Text("shop_about_" + item->Category);
    const std::string stats = StatsText(*item);
    if (!stats.empty()) text += "\n" + stats;
    const std::shared_ptr<ItemRecord> record = OwnedRecord(*item);
    // The sale line needs an owned item that is not bought with real money; the text is rebuilt in
    // full on each opening.
    if (!item->IsRealMoney() && record && record->Count() > 0) {
      text += "\n" + Text(it::kSellsFor, {engine::FormatInt(item->GetSellPrice())});
    }
    popupText->SetText(text);
  }
  popup->SetActive(true);
  // As the last sibling the popup is drawn over the panel's other children.
  popup->transform()->SetAsLastSibling();
}

void ItemDetailView::ClosePopup() {
  if (popup) popup->SetActive(false);
}

bool ItemDetailView::PopupShown() const { return popup && popup->activeSelf(); }

std::string ItemDetailView::DumpState() const { return PopupShown() ? "popup" : std::string(); }

// --- the slide panel ---

void InventorySlidePanel::Place(float x) {
  if (auto rect = GetComponent<engine::RectTransform>()) {
    // Only x changes; the height set by the layout is kept.
    rect->set_anchoredPosition({x, rect->anchoredPosition().y});
  }
}

void InventorySlidePanel::SetOpen(bool open, float duration) {
  // A negative duration asks for the default one, while 0 means at once.
  const float seconds = duration < 0.0f ? kDefaultSeconds : duration;
  direction_ = open;
  // Tells the state the panel is heading for: it reads open from the start of the move, not from
  // its end.
  open_ = open;
  const auto rect = GetComponent<engine::RectTransform>();
  // Starting from where the panel stands lets a move be turned round halfway without a jump; the
  // new move takes its full duration again. Without a rect the opposite end is assumed.
  from_ = rect ? rect->anchoredPosition().x : (open ? closedX : openX);
  to_ = open ? openX : closedX;
  elapsed_ = 0.0f;
  seconds_ = seconds;
  // Here MoveFinished fires before SetOpen returns, so listeners must be attached beforehand. The
  // early return also keeps seconds_ above 0 while moving_ is set, and Update divides by it.
  if (seconds <= 0.0f || std::fabs(from_ - to_) < 0.5f) {
    Place(to_);
    Finish();
    return;
  }
  moving_ = true;
}

void InventorySlidePanel::Finish() {
  // Cleared before the event, so a listener may call SetOpen and the move it starts is not stopped
  // here.
  moving_ = false;
  MoveFinished.Invoke();
}

void InventorySlidePanel::Update() {
  if (!moving_) return;
  elapsed_ += engine::Time::deltaTime();
  // Linear, and capped at 1 so that a long frame cannot overshoot. From 400 to 0 in 0.25 s, 0.1 s
  // gives t = 0.4 and x = 240.
  const float t = std::min(1.0f, elapsed_ / seconds_);
  Place(from_ + (to_ - from_) * t);
  if (t >= 1.0f) Finish();
}

std::string InventorySlidePanel::DumpState() const {
  return std::string(open_ ? "open" : "closed") + (moving_ ? " moving" : "");
}

}  // namespace riposte
