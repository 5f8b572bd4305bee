/*
 * Fills a ShopItem from its catalogue element and reads the upgrade levels that set values over
 * it. The constructors run SetDefaults before Load, and Load mostly writes a field only when its
 * attribute has text, so the defaults survive gaps. Both readers gather attributes in one walk and
 * then pick them by enum place. ShopItemLevel treats an empty attribute as given and records in
 * its Given flags which values it sets, because a stored 0 alone could not tell.
 */
#include "content/items/shop_item.h"

#include "content/items/shop_catalog.h"
#include "base/switch_flags.h"
#include "content/rules/rule_state.h"
#include "data/xml_first_match.h"
#include "data/xml_utils.h"

namespace riposte {

namespace {

// Catalogue attribute and child names.
namespace n {
constexpr const char* kId = "id";
constexpr const char* kUnlock = "unlock";
constexpr const char* kUnlockKey = "unlockKey";
constexpr const char* kTitle = "title";
constexpr const char* kDetails = "details";
constexpr const char* kCategory = "category";
constexpr const char* kSubCategory = "subCategory";
constexpr const char* kText1 = "text1";
constexpr const char* kText2 = "text2";
constexpr const char* kText3 = "text3";
constexpr const char* kText4 = "text4";
constexpr const char* kText5 = "text5";
constexpr const char* kCoins = "coins";
constexpr const char* kSpareNumber = "number";
constexpr const char* kGems = "gems";
constexpr const char* kBonus = "bonus";
constexpr const char* kNeverNew = "neverNew";
constexpr const char* kOneOnly = "oneOnly";
constexpr const char* kProduct = "product";
constexpr const char* kPrice = "price";
constexpr const char* kPriceNumber = "priceNumber";
constexpr const char* kCurrency = "currency";
constexpr const char* kConsumable = "consumable";
constexpr const char* kGrants = "grants";
constexpr const char* kCoinAmount = "coinAmount";
constexpr const char* kGemAmount = "gemAmount";
constexpr const char* kExtraAmount = "extraAmount";
constexpr const char* kHidden = "hidden";
constexpr const char* kLock = "lock";
constexpr const char* kPlayerLevel = "playerLevel";
constexpr const char* kItemLevel = "level";
constexpr const char* kShopFlag1 = "flag1";
constexpr const char* kDuration = "duration";
constexpr const char* kShopFlag2 = "flag2";
constexpr const char* kSkipPrice = "skipPrice";
constexpr const char* kVariantGate = "variantGate";
constexpr const char* kDisplayNumber = "displayNumber";
constexpr const char* kLevels = "levels";
constexpr const char* kName = "name";
constexpr const char* kPriceSeparator = " ";
}  // namespace n

// The item's attribute names, found in one walk over the element: an item has a few dozen and
// the catalogue a thousand items, so a look-up by name per name dominated the load.
enum Attr : std::size_t {
  // Each enumerator is the place of its name in kItemNames and of its attribute in the found
  // array; kAttrCount must stay last, as it gives their size.
  kId, kUnlock, kUnlockKey, kTitle, kDetails, kCategory, kSubCategory, kText1, kText2, kText3,
  kText4, kText5, kCoins, kSpareNumber, kGems, kBonus, kNeverNew, kOneOnly, kProduct, kPrice,
  kPriceNumber, kCurrency, kConsumable, kGrants, kCoinAmount, kGemAmount, kExtraAmount, kHidden,
  kLock, kPlayerLevel, kItemLevel, kShopFlag1, kDuration, kShopFlag2, kSkipPrice, kVariantGate,
  kDisplayNumber, kAttrCount
};
// The order must follow Attr exactly. Swapping two names here would still compile and load one
// value into the other's field.
constexpr xml_first_match::Names<kAttrCount> kItemNames({
    n::kId, n::kUnlock, n::kUnlockKey, n::kTitle, n::kDetails, n::kCategory, n::kSubCategory,
    n::kText1, n::kText2, n::kText3, n::kText4, n::kText5, n::kCoins, n::kSpareNumber, n::kGems,
    n::kBonus, n::kNeverNew, n::kOneOnly, n::kProduct, n::kPrice, n::kPriceNumber, n::kCurrency,
    n::kConsumable, n::kGrants, n::kCoinAmount, n::kGemAmount, n::kExtraAmount, n::kHidden, n::kLock,
    n::kPlayerLevel, n::kItemLevel, n::kShopFlag1, n::kDuration, n::kShopFlag2, n::kSkipPrice,
    n::kVariantGate, n::kDisplayNumber});
using ItemAttributes = xml_first_match::Found<pugi::xml_attribute, kAttrCount>;

// A missing or empty attribute keeps the default.
bool Has(pugi::xml_attribute a) { return a && *a.value() != '\0'; }
void Text(pugi::xml_attribute a, std::string& out) {
  if (Has(a)) out = a.value();
}
void Int(pugi::xml_attribute a, int32_t& out) {
  if (Has(a)) out = XmlUtils::GetInt(a, 0);
}
void Long(pugi::xml_attribute a, int64_t& out) {
  if (Has(a)) out = XmlUtils::GetLong(a, 0);
}
void Bool(pugi::xml_attribute a, bool& out) {
  if (Has(a)) out = XmlUtils::ParseBool(a, false);
}
void Text(pugi::xml_node e, const char* name, std::string& out) { Text(e.attribute(name), out); }

// The text after its first character (a UTF-8 sequence, never a cut byte).
std::string AfterFirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence. For "€4.99" the sign takes three bytes,
  // so at moves from 1 to 3 and the result is "4.99"; for "$4.99" it stays at 1.
  size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return text.substr(at);
}

}  // namespace

int32_t ShopItem::DurationOverride() { return SwitchFlags::ShopDurationOverride(); }

void ShopItem::ApplyDurationOverride() {
  // An item without a duration is not rented and must stay so: with an override of 60, a duration
  // of 3600 becomes 60 and one of 0 stays 0.
  if (Duration > 0 && DurationOverride() > 0) Duration = DurationOverride();
}

// This is not a full reset. Id, Title, Category, the store product id and price texts, Levels,
// Stats and the new mark keep their values, so calling it on a used item leaves those behind.
void ShopItem::SetDefaults() {
  CoinPrice = GemPrice = SkipPrice = SparePrice = 0;
  CoinAmount = GemAmount = 0;
  ExtraAmount = Bonus = 0;
  DisplayText5.clear();
  Available = true;
  PlayerLevel = LockValue = ItemLevel = SpareCounter = 0;
  ShopFlag1 = GrantsOnPurchase = CopiedFlag = ShopFlag2 = OneOnly = false;
  Duration = MissingCoins = MissingGems = 0;
  StoreSale.reset();
  ScriptSale.reset();
  VariantGate = NeverNew = DisplayNumber = SpareNumber = SaleLock = 0;
  BaseItem.reset();
  DisplayText4.clear();
  DisplayText1 = kDefaultDisplayText;
  DescribeFlag = true;
  // A new map is made instead of clearing the old one, because clones share it and would lose
  // their level sales too.
  LevelSales = std::make_shared<LevelSaleMap>();
}

void ShopItem::Load(pugi::xml_node e) {
  // An absent element leaves the item exactly as it was.
  if (!e) return;
  const ItemAttributes f = xml_first_match::Attributes(e, kItemNames);
  Text(f[kId], Id);
  Text(f[kUnlock], UnlockKey);
  // Both attributes fill the same field; this one is read second, so it wins when both have text.
  Text(f[kUnlockKey], UnlockKey);
  Text(f[kTitle], Title);
  Text(f[kDetails], Details);
  Text(f[kCategory], Category);
  Text(f[kSubCategory], SubCategory);
  Text(f[kText2], DisplayText2);
  Text(f[kText3], DisplayText3);
  Long(f[kCoins], CoinPrice);
  Int(f[kSpareNumber], SpareNumber);
  Long(f[kGems], GemPrice);
  Int(f[kBonus], Bonus);
  Int(f[kNeverNew], NeverNew);
  Bool(f[kOneOnly], OneOnly);
  // Unlike the other texts, a store id already set is kept, so loading a second element does not
  // replace it.
  if (StoreProductId.empty()) Text(f[kProduct], StoreProductId);
  // The number is derived from the displayed price by dropping its first character and all from
  // the first space on: "$4.99 USD" gives "4.99 USD", then "4.99". The currency falls back to the
  // default code, whatever the sign was.
  if (Has(f[kPrice])) {
    StorePriceText = f[kPrice].value();
    const std::string amount = AfterFirstCharacter(StorePriceText);
    const size_t separator = amount.find(n::kPriceSeparator);
    StorePriceNumber = separator == std::string::npos ? amount : amount.substr(0, amount.find(' '));
    StoreCurrencyCode = kDefaultCurrencyCode;
  }
  // These two come after the price block so that an explicit number or currency replaces the
  // derived one.
  Text(f[kPriceNumber], StorePriceNumber);
  Text(f[kCurrency], StoreCurrencyCode);
  Bool(f[kConsumable], Consumable);
  Bool(f[kGrants], GrantsOnPurchase);
  Long(f[kCoinAmount], CoinAmount);
  Long(f[kGemAmount], GemAmount);
  Text(f[kText5], DisplayText5);
  Int(f[kExtraAmount], ExtraAmount);
  // The flag is read without the Has test, so each load sets both availability fields.
  // LoadedAvailable keeps the loaded state for RestoreAvailable to return to.
  const bool hidden = XmlUtils::ParseBool(f[kHidden], false);
  Available = !hidden;
  LoadedAvailable = !hidden;
  Int(f[kLock], LockValue);
  // Tells a player level written as 0 from one left out, which PlayerLevel alone cannot show.
  HasPlayerLevel = Has(f[kPlayerLevel]);
  Int(f[kPlayerLevel], PlayerLevel);
  Int(f[kItemLevel], ItemLevel);
  Bool(f[kShopFlag1], ShopFlag1);
  if (Has(f[kDuration])) {
    Long(f[kDuration], Duration);
    // The override must follow the read, or the catalogue's value would overwrite it.
    ApplyDurationOverride();
  }
  Bool(f[kShopFlag2], ShopFlag2);
  Long(f[kSkipPrice], SkipPrice);
  Int(f[kVariantGate], VariantGate);
  Int(f[kDisplayNumber], DisplayNumber);
  Text(f[kText4], DisplayText4);
  Text(f[kText1], DisplayText1);
  if (pugi::xml_node levels = e.child(n::kLevels)) Text(levels, n::kName, LevelTableName);
  if (pugi::xml_node definitions = e.child(catalog_names::kDefinitions)) LoadDefinitions(definitions);
  // The same child is read twice: once for the item's perk definitions and once for its perk
  // reference records.
  if (pugi::xml_node perks = e.child(catalog_names::kPerks)) {
    LoadPerks(perks);
    LoadPerkRecords(perks);
  }
}

void ShopItem::CopyCategoryTexts(const std::string& category, const std::string& subCategory) {
  if (!category.empty()) Category = category;
  if (!subCategory.empty()) SubCategory = subCategory;
}

ShopItemLevel::ShopItemLevel(pugi::xml_node e, const std::string& groupName, const StatNameIndex* statNames) {
  enum LevelAttr : std::size_t { kLDuration, kLSkipPrice, kLCoins, kLGems, kLPlayerLevel, kLItemLevel, kLVariantGate, kLCount };
  // The places must follow LevelAttr. The names are the item's own, so a level spells an attribute
  // as its item does.
  static constexpr xml_first_match::Names<kLCount> kLevelNames(
      {n::kDuration, n::kSkipPrice, n::kCoins, n::kGems, n::kPlayerLevel, n::kItemLevel, n::kVariantGate});
  xml_first_match::Found<pugi::xml_attribute, kLCount> f;
  // One walk: each attribute is a defined stat, one of the level's own values, or neither. A
  // stat given twice counts the first time, as a look-up by name would.
  for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
    // The offer comes before the stat tests and does not exclude them, so a name that is both a
    // level value and a stat fills both.
    f.Offer(kLevelNames.Find(a.name()), a);
    if (const StatDef* stat = RuleState::FindStat(a.name())) {
      int32_t seen = 0;
      // Apply serves only as a test of whether the stat is already there; the amount it puts in
      // seen is not used.
      if (!Values.Stats->Apply(stat->GetName(), seen, false, false)) {
        Values.Stats->Set(stat->GetName(), XmlUtils::GetInt(a, 0), false);
      }
    } else if (statNames && statNames->Find(a.name()) >= 0) {
      // A stat the products carry without a rule of its own: a grade gives it as it stands.
      int32_t seen = 0;
      if (!Values.Stats->Apply(a.name(), seen, false, false)) Values.Stats->Set(a.name(), XmlUtils::GetInt(a, 0), false);
    }
  }
  // Here an empty attribute is present and gives 0.
  if (f[kLDuration]) {
    // The value is stored as read; the duration override is not applied in this constructor.
    Values.Duration = XmlUtils::GetLong(f[kLDuration], 0);
    Given.DurationGiven = true;
  }
  if (f[kLSkipPrice]) {
    Values.SkipPrice = XmlUtils::GetLong(f[kLSkipPrice], 0);
    Given.SkipPriceGiven = true;
  }
  // The group name comes from the caller, not the element, so it counts as given even when it is
  // empty.
  Given.GroupNameGiven = true;
  Values.GroupName = groupName;
  // With coins="" the level gets CoinPrice 0 and CoinPriceGiven true, whereas Load would keep the
  // item's price for the same attribute.
  if (f[kLCoins]) {
    Values.CoinPrice = XmlUtils::GetLong(f[kLCoins], 0);
    Given.CoinPriceGiven = true;
  }
  if (f[kLGems]) {
    Values.GemPrice = XmlUtils::GetLong(f[kLGems], 0);
    Given.GemPriceGiven = true;
  }
  if (f[kLPlayerLevel]) {
    Values.PlayerLevel = XmlUtils::GetInt(f[kLPlayerLevel], 0);
    Given.PlayerLevelGiven = true;
  }
  if (f[kLItemLevel]) {
    Values.ItemLevel = XmlUtils::GetInt(f[kLItemLevel], 0);
    Given.ItemLevelGiven = true;
  }
  if (f[kLVariantGate]) {
    Values.VariantGate = XmlUtils::GetInt(f[kLVariantGate], 0);
    Given.VariantGateGiven = true;
  }
}

}  // namespace riposte
