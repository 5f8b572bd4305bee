/*
 * Applies the settings rows of the current segment to the shop products. One path copies store
 * fields and amounts into the products, the other hangs sale offers on the store group; each takes
 * its rows from the settings reader by segment number or straight from the caller. The price path
 * matches rows by the store key and variant that the settings path writes, so new keys count for
 * sales only once the settings are applied. The segment record and the restart flag are function
 * statics, shared by all callers.
 */
#include "data/segment_rows.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"

namespace riposte {

GameData::SegmentRecord& GameData::Segment() {
  static SegmentRecord record;
  return record;
}

bool GameData::MatchesSegment(std::string_view text) {
  return SegmentRowTable::MatchesSegment(text, Segment().Number());
}

}  // namespace riposte

#include <set>

#include "content/items/shop_catalog.h"
#include "profile/player_profile.h"
#include "data/settings_reader.h"
#include "foundation/log.h"

namespace riposte {

namespace {
// Without a profile the precision is 0, so prices can be recomputed before a user is loaded.
int CoinPrecision() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetCoinScale() : 0;
}

// Starts false and is raised by ApplySegmentSettings; RestartSwitch returns a copy, so its callers
// cannot change it.
bool& RestartFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool GameData::RestartSwitch() { return RestartFlag(); }

std::vector<ShopItemPtr> GameData::GetProductGroup(const std::string& name) {
  ShopCatalog& catalog = ShopCatalog::Instance();
  // A named list answers only when it has entries; an unknown or empty one falls through to the
  // category scan. The vector is a copy, but its items are shared with the catalogue.
  if (const std::vector<ShopItemPtr>* list = catalog.GetListByName(name); list && !list->empty()) return *list;
  std::vector<ShopItemPtr> group;
  for (const auto& item : catalog.Products()) {
    if (item && item->Category == name) group.push_back(item);
  }
  return group;
}

void GameData::ApplyStoreSettings() {
  ApplyStoreSettings(SettingsReader::Instance().GetSegmentRows(Segment().Number()));
}

void GameData::ApplyStoreSettings(const std::vector<SegmentRow>& rows) {
  const SettingsReader& reader = SettingsReader::Instance();
  std::vector<ShopItemPtr> changed;
  // A product named by two rows is listed once, so its prices are recomputed once, after the last
  // row is in.
  std::set<const ShopItem*> seen;
  for (const SegmentRow& row : rows) {
    const ShopItemPtr product = ShopCatalog::Instance().FindById(row.productId);
    if (!product) continue;
    // A product that keeps its store settings while they already match (not the shop's lock).
    if (product->StoreName == row.priceText && product->SaleLock != 0) continue;
    const StoreTypeRecord* type = reader.FindStoreType(row);
    // Tested before the first assignment, so a row without a store type leaves its product
    // untouched.
    if (!type) {
      Log::Error("Service settings: the store row of " + row.productId + " names no store type " +
                 (row.storeKey.empty() ? engine::FormatInt(row.storeItemIndex) : row.storeKey));
      continue;
    }
    product->StoreProductId = row.saleKey;
    product->StoreTitle = row.priceText + row.priceSuffix;
    product->StoreName = row.priceText;
    product->StoreNote = row.text3;
    product->StoreCurrencyCode = row.currencyCode;
    product->StoreValue = type->value;
    product->StoreVariant = row.unlockKey;
    if (type->kind == kFirstAmountKind) {
      product->GemAmount = row.amount;
      if (seen.insert(product.get()).second) changed.push_back(product);
    } else if (type->kind == kSecondAmountKind) {
      product->CoinAmount = row.amount;
    }
  }
  for (const auto& product : changed) {
    if (product->Category == kStoreGroup) product->RecomputePrices(CoinPrecision());
  }
}

void GameData::ApplySegmentPrices() {
  ApplySegmentPrices(SettingsReader::Instance().GetSegmentRows(Segment().Number()));
}

std::shared_ptr<SaleOffer> GameData::MakeOfferPrice(const SegmentRow& row) {
  // The sale's value is what the offer grants (the skip test reads it); the shown price is the
  // price suffix followed by the sale text. Timed even without an end: a sale needs its window.
  auto sale = std::make_shared<PriceTag>(row.saleKey, row.saleName, row.saleEnd, row.saleAmount, row.saleText,
                                         row.priceSuffix, std::make_shared<const SegmentRow>(row), row.saleFlag,
                                         false, true);
  sale->StartTime = row.saleStart;
  return sale;
}

// Sales are cleared first, so a product without a matching row ends with none. When two rows
// match, the later one's offer stays.
void GameData::ApplySegmentPrices(const std::vector<SegmentRow>& rows) {
  for (const auto& product : GetProductGroup(kStoreGroup)) {
    product->ClearSales();
    for (const SegmentRow& row : rows) {
      if (row.saleKey != product->StoreProductId || row.unlockKey != product->StoreVariant) continue;
      if (!row.enabled || !MatchesSegment(row.segment)) continue;
      // A positive amount or a key is enough: amount 0 with a key still makes an offer.
      if (row.saleAmount <= 0 && row.saleKey.empty()) continue;
      product->StoreSale = MakeOfferPrice(row);
      product->RecomputePrices(CoinPrecision());
    }
  }
}

void GameData::ApplySegmentSettings() {
  RestartFlag() = true;
  ApplySegmentPrices();
}

}  // namespace riposte
