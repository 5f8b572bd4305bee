#include "content/items/shop_item.h"

#include "content/items/shop_catalog.h"
#include "core/base/switch_flags.h"
#include "content/rules/rule_state.h"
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

bool Has(pugi::xml_node e, const char* name) {
  pugi::xml_attribute a = e.attribute(name);
  return a && *a.value() != '\0';
}
void Text(pugi::xml_node e, const char* name, std::string& out) {
  if (Has(e, name)) out = e.attribute(name).value();
}
void Int(pugi::xml_node e, const char* name, int32_t& out) {
  if (Has(e, name)) out = XmlUtils::GetInt(e.attribute(name), 0);
}
void Long(pugi::xml_node e, const char* name, int64_t& out) {
  if (Has(e, name)) out = XmlUtils::GetLong(e.attribute(name), 0);
}
void Bool(pugi::xml_node e, const char* name, bool& out) {
  if (Has(e, name)) out = XmlUtils::ParseBool(e.attribute(name), false);
}

// The text after its first character (a UTF-8 sequence, never a cut byte).
std::string AfterFirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return text.substr(at);
}

}  // namespace

int32_t ShopItem::DurationOverride() { return SwitchFlags::ShopDurationOverride(); }

void ShopItem::ApplyDurationOverride() {
  if (Duration > 0 && DurationOverride() > 0) Duration = DurationOverride();
}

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
  LevelSales = std::make_shared<LevelSaleMap>();
}

void ShopItem::Load(pugi::xml_node e) {
  if (!e) return;
  Text(e, n::kId, Id);
  Text(e, n::kUnlock, UnlockKey);
  Text(e, n::kUnlockKey, UnlockKey);
  Text(e, n::kTitle, Title);
  Text(e, n::kDetails, Details);
  Text(e, n::kCategory, Category);
  Text(e, n::kSubCategory, SubCategory);
  Text(e, n::kText2, DisplayText2);
  Text(e, n::kText3, DisplayText3);
  Long(e, n::kCoins, CoinPrice);
  Int(e, n::kSpareNumber, SpareNumber);
  Long(e, n::kGems, GemPrice);
  Int(e, n::kBonus, Bonus);
  Int(e, n::kNeverNew, NeverNew);
  Bool(e, n::kOneOnly, OneOnly);
  if (StoreProductId.empty()) Text(e, n::kProduct, StoreProductId);
  if (Has(e, n::kPrice)) {
    StorePriceText = e.attribute(n::kPrice).value();
    const std::string amount = AfterFirstCharacter(StorePriceText);
    const size_t separator = amount.find(n::kPriceSeparator);
    StorePriceNumber = separator == std::string::npos ? amount : amount.substr(0, amount.find(' '));
    StoreCurrencyCode = kDefaultCurrencyCode;
  }
  Text(e, n::kPriceNumber, StorePriceNumber);
  Text(e, n::kCurrency, StoreCurrencyCode);
  Bool(e, n::kConsumable, Consumable);
  Bool(e, n::kGrants, GrantsOnPurchase);
  Long(e, n::kCoinAmount, CoinAmount);
  Long(e, n::kGemAmount, GemAmount);
  Text(e, n::kText5, DisplayText5);
  Int(e, n::kExtraAmount, ExtraAmount);
  const bool hidden = XmlUtils::ParseBool(e.attribute(n::kHidden), false);
  Available = !hidden;
  LoadedAvailable = !hidden;
  Int(e, n::kLock, LockValue);
  HasPlayerLevel = Has(e, n::kPlayerLevel);
  Int(e, n::kPlayerLevel, PlayerLevel);
  Int(e, n::kItemLevel, ItemLevel);
  Bool(e, n::kShopFlag1, ShopFlag1);
  if (Has(e, n::kDuration)) {
    Long(e, n::kDuration, Duration);
    ApplyDurationOverride();
  }
  Bool(e, n::kShopFlag2, ShopFlag2);
  Long(e, n::kSkipPrice, SkipPrice);
  Int(e, n::kVariantGate, VariantGate);
  Int(e, n::kDisplayNumber, DisplayNumber);
  Text(e, n::kText4, DisplayText4);
  Text(e, n::kText1, DisplayText1);
  if (pugi::xml_node levels = e.child(n::kLevels)) Text(levels, n::kName, LevelTableName);
  if (pugi::xml_node definitions = e.child(catalog_names::kDefinitions)) LoadDefinitions(definitions);
  if (pugi::xml_node perks = e.child(catalog_names::kPerks)) {
    LoadPerks(perks);
    LoadPerkRecords(perks);
  }
}

void ShopItem::CopyCategoryTexts(const std::string& category, const std::string& subCategory) {
  if (!category.empty()) Category = category;
  if (!subCategory.empty()) SubCategory = subCategory;
}

ShopItemLevel::ShopItemLevel(pugi::xml_node e, const std::string& groupName) {
  for (const StatDef& stat : RuleState::StatDefinitions()) {
    pugi::xml_attribute a = e.attribute(stat.GetName().c_str());
    if (a) Values.Stats->Set(stat.GetName(), XmlUtils::GetInt(a, 0), false);
  }
  // Here an empty attribute is present and gives 0.
  auto present = [&](const char* name) { return static_cast<bool>(e.attribute(name)); };
  if (present(n::kDuration)) {
    Values.Duration = XmlUtils::GetLong(e.attribute(n::kDuration), 0);
    Given.DurationGiven = true;
  }
  if (present(n::kSkipPrice)) {
    Values.SkipPrice = XmlUtils::GetLong(e.attribute(n::kSkipPrice), 0);
    Given.SkipPriceGiven = true;
  }
  Given.GroupNameGiven = true;
  Values.GroupName = groupName;
  if (present(n::kCoins)) {
    Values.CoinPrice = XmlUtils::GetLong(e.attribute(n::kCoins), 0);
    Given.CoinPriceGiven = true;
  }
  if (present(n::kGems)) {
    Values.GemPrice = XmlUtils::GetLong(e.attribute(n::kGems), 0);
    Given.GemPriceGiven = true;
  }
  if (present(n::kPlayerLevel)) {
    Values.PlayerLevel = XmlUtils::GetInt(e.attribute(n::kPlayerLevel), 0);
    Given.PlayerLevelGiven = true;
  }
  if (present(n::kItemLevel)) {
    Values.ItemLevel = XmlUtils::GetInt(e.attribute(n::kItemLevel), 0);
    Given.ItemLevelGiven = true;
  }
  if (present(n::kVariantGate)) {
    Values.VariantGate = XmlUtils::GetInt(e.attribute(n::kVariantGate), 0);
    Given.VariantGateGiven = true;
  }
}

}  // namespace riposte
