// Sales, current prices, granted amounts, the real-money store product and the price rounding
// passes of a shop item.
#include <cmath>
#include <limits>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/items/shown_price.h"
#include "content/rules/amount_math.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "device/device_info.h"
#include "generic/math_util.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// A text that does not parse counts as zero, so callers cannot tell it from a real zero.
float FloatOrZero(const std::string& text) {
  float value = 0.0f;
  if (!engine::TryParseFloat(text, engine::NumberStyles::Float, value)) return 0.0f;
  return value;
}

// A float product brought back to a whole amount: toward zero, capped at the 64-bit range.
int64_t TruncateFloat(float value, const char* what) {
  return amounts::Truncate(static_cast<double>(value), what);
}

}  // namespace

// The tail comes before the head in the parameters but after it in the text: head "4." and tail
// "99" give "4.99". PriceNumber is built from the PriceText member, so the class has to declare
// PriceText first. The flags take one byte each: 0x010001 sets Flag1 and Flag3 and leaves ShowFlag
// off.
SaleOffer::SaleOffer(std::string storeProductId, std::string label, int64_t endTime, int64_t amount,
                     const std::string& priceTail, const std::string& priceHead, int64_t startTime,
                     int32_t packedFlags)
    : Label(std::move(label)),
      StoreProductId(std::move(storeProductId)),
      PriceText(priceHead + priceTail),
      PriceNumber(PriceText),
      ShowFlag(((packedFlags >> 8) & 0xFF) != 0),
      Amount(amount),
      StartTime(startTime),
      EndTime(endTime),
      Timed(true),
      Flag1((packedFlags & 0xFF) != 0),
      Flag3(((packedFlags >> 16) & 0xFF) != 0) {}

// Sale times are compared with this value, so StartTime and EndTime must count seconds with the
// same offset added.
int64_t ShopItem::LocalNow() {
  return RuleHooks::Current().GetGameTime() + DeviceInfo::GetUtcOffsetSeconds();
}

// An untimed sale is in force at any time, and a t of zero or less stands for now. Both ends are
// exclusive: a sale from 100 to 200 holds from 101 to 199.
bool ShopItem::IsSaleInForce(const SaleOffer* sale, int64_t t) {
  if (!sale) return false;
  if (!sale->Timed) return true;
  if (t <= 0) t = LocalNow();
  return sale->StartTime < t && t < sale->EndTime;
}

// The script sale is asked first and hides a store sale running at the same time.
int ShopItem::GetActiveSaleSlot(int64_t t) const {
  if (IsSaleInForce(ScriptSale.get(), t)) return 1;
  if (IsSaleInForce(StoreSale.get(), t)) return 2;
  return 0;
}

SaleOfferPtr ShopItem::GetActiveSale(int64_t t) const {
  switch (GetActiveSaleSlot(t)) {
    case 1: return ScriptSale;
    case 2: return StoreSale;
    default: return nullptr;
  }
}

bool ShopItem::HasSaleInForce() const {
  return IsSaleInForce(ScriptSale.get(), 0) || IsSaleInForce(StoreSale.get(), 0);
}

void ShopItem::ClearSales() {
  StoreSale.reset();
  ScriptSale.reset();
}

bool ShopItem::RemoveLevelSale(int32_t itemLevel) {
  // LevelSales may be unset; the result is true only if an entry was really erased.
  return LevelSales && LevelSales->erase(itemLevel) > 0;
}

// The sale's price as a share of the base price: "150" against a base of 200 gives 0.75. The same
// ratio scales the gem price, the coin price and the bonus.
float ShopItem::GetSaleRatio() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  if (!sale) return 1.0f;
  const int64_t base = GetBasePrice();
  // A free item stays free under any sale rather than dividing by zero.
  if (base == 0) return 1.0f;
  return FloatOrZero(sale->PriceText) / static_cast<float>(base);
}

int64_t ShopItem::GetPrice() const {
  // Without a sale the stored integer is returned as it is, with no detour through float. Under a
  // sale the fraction is dropped: 99 at 0.75 is 74.25 and becomes 74.
  if (!GetActiveSale(0)) return GemPrice;
  return TruncateFloat(static_cast<float>(GemPrice) * GetSaleRatio(), "sale gem price");
}

int64_t ShopItem::GetCoinPrice() const {
  if (!GetActiveSale(0)) return CoinPrice;
  return TruncateFloat(static_cast<float>(CoinPrice) * GetSaleRatio(), "sale coin price");
}

int64_t ShopItem::GetAnyPrice() const { return HasGemPrice() ? GetPrice() : GetCoinPrice(); }

int64_t ShopItem::GetSellPrice() const {
  // The factor is truncated to a whole number first: a sale never pays a fraction more than the
  // coin price, so buying at a sale and selling again cannot make coins (0.5 sells for nothing).
  const int64_t factor = TruncateFloat(RuleState::GetPriceFactor(), "sell factor");
  // Reads the CoinPrice field rather than GetCoinPrice, so a running sale does not change the
  // selling price. A factor of 2.5 counts as 2, and an item of 300 coins sells for 600.
  return amounts::Multiply(CoinPrice, factor, "sell price");
}

int32_t ShopItem::GetScaledBonus() const {
  const float scaled = static_cast<float>(Bonus) * GetSaleRatio();
  return amounts::ToInt(TruncateFloat(scaled, "scaled bonus"), "scaled bonus");
}

int64_t ShopItem::GetGemAmount() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  // A sale replaces an amount the item already grants but never adds a new kind of grant. A sale
  // Amount of 500 on an item with 100 coins and no gems gives 500 coins and still no gems.
  return sale && sale->Amount >= 1 && GemAmount >= 1 ? sale->Amount : GemAmount;
}

int64_t ShopItem::GetCoinAmount() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  return sale && sale->Amount >= 1 && CoinAmount >= 1 ? sale->Amount : CoinAmount;
}

int64_t ShopItem::GetExtraAmount() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  return sale && sale->Amount >= 1 && ExtraAmount >= 1 ? sale->Amount : ExtraAmount;
}

// The reference may point into a sale owned by this item, so it is good only as long as the item
// keeps that sale. Copy the string if it must outlast ClearSales.
const std::string& ShopItem::GetStoreProductId() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  return sale ? sale->StoreProductId : StoreProductId;
}

const std::string& ShopItem::GetDisplayPrice() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  return sale && !sale->PriceText.empty() ? sale->PriceText : StorePriceText;
}

std::string ShownStorePrice(const ShopItem& item) {
  const SaleOfferPtr sale = item.GetActiveSale(0);
  const bool onSale = sale && !sale->PriceText.empty();
  const std::string& text = onSale ? sale->PriceText : item.StorePriceText;
  float value = 0.0f;
  // The number and the fallback text come from the same source, chosen by onSale, so a sale's
  // number is never shown for the item's own price.
  bool read = engine::TryParseFloat(onSale ? sale->PriceNumber : item.StorePriceNumber, engine::NumberStyles::Float, value);
  // A content text puts its currency's sign before the number.
  if (!read) {
    // For "$4.99" the first digit is at position 1, and "4.99" is parsed from there.
    const std::size_t digits = text.find_first_of("0123456789");
    read = digits != std::string::npos &&
           engine::TryParseFloat(text.substr(digits), engine::NumberStyles::Float, value);
  }
  // A price that cannot be read, or is negative or not finite, is shown as its original text.
  // Otherwise 4.9 with the code USD becomes "4.90 USD".
  if (!read || !std::isfinite(value) || value < 0.0f) return text;
  const std::string number = engine::detail::FormatFixed(value, 2);
  return item.StoreCurrencyCode.empty() ? number : number + " " + item.StoreCurrencyCode;
}

float ShopItem::GetPriceNumber() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  // An empty sale number falls back to the item's own.
  return FloatOrZero(sale && !sale->PriceNumber.empty() ? sale->PriceNumber : StorePriceNumber);
}

bool ShopItem::ShowsDiscount() const {
  const SaleOfferPtr sale = GetActiveSale(0);
  // Nothing to compare against without a sale.
  if (!sale) return false;
  // With either number missing the two cannot be compared, and the sale alone counts as a
  // discount.
  if (StorePriceNumber.empty() || sale->PriceNumber.empty()) return true;
  return !MathUtil::Approximately(FloatOrZero(StorePriceNumber), FloatOrZero(sale->PriceNumber), 1e-10f);
}

void ShopItem::SetStorePrice(const std::string& priceText, double price, const std::string& currencyCode) {
  StorePriceText = priceText;
  // Written in the invariant form so that every reader of the number reads it back.
  StorePriceNumber = engine::FormatDouble(price);
  StoreCurrencyCode = currencyCode;
}

void ShopItem::RoundSalePrice(SaleOffer* sale, int precision) const {
  if (!sale) return;
  // A sale without an amount, or on an item that grants no coins, keeps its Amount unrounded.
  if (sale->Amount > 0 && CoinAmount > 0) sale->Amount = RuleState::RoundToPrecision(sale->Amount, precision);
  // Price texts are rounded only for real-money items with a coin price and no gem price.
  if (HasGemPrice() || !HasCoinPrice() || !IsRealMoney()) return;
  double price = 0.0;
  if (!engine::TryParseDouble(sale->PriceText, engine::NumberStyles::Float, price)) price = 0.0;
  // Fractions go before the rounding: "149.9" is rounded as 149. The result returns to PriceText,
  // the string GetSaleRatio reads.
  const int64_t whole = amounts::Truncate(price, "sale price");
  sale->PriceText = engine::FormatInt(RuleState::RoundToPrecision(whole, precision));
}

void ShopItem::RoundSalePrices(int precision) {
  RoundSalePrice(StoreSale.get(), precision);
  RoundSalePrice(ScriptSale.get(), precision);
}

void ShopItem::RoundLevelSalePrices(int precision) {
  if (!LevelSales) return;
  // An entry may hold no sale; RoundSalePrice ignores null.
  for (auto& [level, sale] : *LevelSales) RoundSalePrice(sale.get(), precision);
}

void ShopItem::RoundGrantedCoins(ShopItem& item, int precision) {
  item.CoinAmount = RuleState::RoundToPrecision(item.CoinAmount, precision);
}

void ShopItem::RoundStoreGrantedCoins(const std::vector<std::shared_ptr<ShopItem>>& items, int precision) {
  for (const auto& item : items) {
    if (item && item->IsRealMoney()) RoundGrantedCoins(*item, precision);
  }
}

// Changes the catalogue in place. Items and level groups are separate stores, and GetLevels merges
// the two, so both have to be rounded for a variant's coin price to agree with its base. Gem and
// skip prices stay as they are.
void ShopItem::RoundAllPrices(int precision) {
  ShopCatalog& catalog = ShopCatalog::Instance();
  for (const auto& item : catalog.Products()) {
    item->CoinPrice = RuleState::RoundToPrecision(item->CoinPrice, precision);
    item->RoundSalePrices(precision);
    item->RoundLevelSalePrices(precision);
    for (ShopItemLevel& level : item->Levels) {
      level.Values.CoinPrice = RuleState::RoundToPrecision(level.Values.CoinPrice, precision);
    }
    if (item->IsRealMoney()) RoundGrantedCoins(*item, precision);
  }
  for (auto& group : catalog.MutableLevelGroups()) {
    for (ShopItemLevel& level : group.levels) {
      level.Values.CoinPrice = RuleState::RoundToPrecision(level.Values.CoinPrice, precision);
    }
  }
  // Variants carry their own copies of prices, so the refresh comes last, once items, levels and
  // groups hold rounded values.
  RuleHooks::Current().RefreshOwnedVariants();
}

// Copies field by field into a default item. A field without a line here keeps its default in the
// copy, and so in the variants CreateVariant builds from it.
std::shared_ptr<ShopItem> ShopItem::Clone() const {
  auto copy = std::make_shared<ShopItem>();
  ShopItem& c = *copy;
  c.Id = Id;
  c.Title = Title;
  c.Details = Details;
  c.Category = Category;
  c.SubCategory = SubCategory;
  c.UnlockKey = UnlockKey;
  c.Kind = Kind;
  c.CounterName = CounterName;
  c.CounterAmount = CounterAmount;
  c.ShowFlag = ShowFlag;
  c.ContentEntries = ContentEntries;
  c.StoreProductId = StoreProductId;
  c.Consumable = Consumable;
  c.StorePriceText = StorePriceText;
  c.StorePriceNumber = StorePriceNumber;
  c.StoreCurrencyCode = StoreCurrencyCode;
  c.DisplayText1 = DisplayText1;
  c.DisplayText2 = DisplayText2;
  c.DisplayText3 = DisplayText3;
  c.DisplayText4 = DisplayText4;
  c.LevelTableName = LevelTableName;
  c.ShopFlag1 = ShopFlag1;
  c.HasPlayerLevel = HasPlayerLevel;
  c.PlayerLevel = PlayerLevel;
  c.LockValue = LockValue;
  c.Available = Available;
  c.LoadedAvailable = LoadedAvailable;
  c.VariantGate = VariantGate;
  c.NeverNew = NeverNew;
  c.ItemLevel = ItemLevel;
  c.Duration = Duration;
  c.CoinPrice = CoinPrice;
  c.GemPrice = GemPrice;
  c.SkipPrice = SkipPrice;
  c.GrantsOnPurchase = GrantsOnPurchase;
  c.CoinAmount = CoinAmount;
  c.GemAmount = GemAmount;
  c.BaseItem = BaseItem;
  c.is_new_ = is_new_;
  c.DisplayNumber = DisplayNumber;
  c.SpareNumber = SpareNumber;
  c.LevelSales = LevelSales;
  c.OneOnly = OneOnly;
  c.SpareText1 = SpareText1;
  c.SpareText2 = SpareText2;
  c.SpareText3 = SpareText3;
  c.DescribeFlag = DescribeFlag;
  c.CatalogIndex = CatalogIndex;
  c.SpareValue = SpareValue;
  c.SparePrice = SparePrice;
  c.CopiedFlag = CopiedFlag;
  c.Stats.CopyFrom(Stats);
  c.Levels = Levels;
  // The vectors are copied but the definitions behind the pointers are shared. Because AddedPerks
  // is copied along with FightDefinitions, RemoveAddedPerks finds the same pointers in the copy.
  c.FightDefinitions = FightDefinitions;
  c.Perks = Perks;
  c.AddedPerks = AddedPerks;
  c.ResourceName = ResourceName;
  // Sales are duplicated, not shared, since RoundSalePrice edits them in place and would otherwise
  // change the original through its copy.
  if (StoreSale) c.StoreSale = std::make_shared<SaleOffer>(*StoreSale);
  if (ScriptSale) c.ScriptSale = std::make_shared<SaleOffer>(*ScriptSale);
  return copy;
}

}  // namespace riposte
