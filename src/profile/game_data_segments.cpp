#include "platform/engine/number_format.h"
#include "profile/game_data.h"

namespace riposte {

GameData::SegmentRecord& GameData::Segment() {
  static SegmentRecord record;
  return record;
}

bool GameData::MatchesSegment(std::string_view text) {
  if (text.empty()) return true;
  const std::int32_t segment = Segment().Number();
  while (true) {
    const std::size_t comma = text.find(',');
    std::int32_t value = 0;
    if (!engine::TryParseInt32(text.substr(0, comma), engine::NumberStyles::Integer, value)) {
      value = 0;
    }
    if (value == segment) return true;
    if (comma == std::string_view::npos) return false;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace riposte

#include <set>

#include "content/items/shop_catalog.h"
#include "profile/player_profile.h"
#include "data/settings_reader.h"
#include "foundation/log.h"

namespace riposte {

namespace {
int CoinPrecision() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetCoinScale() : 0;
}

bool& RestartFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

bool GameData::RestartSwitch() { return RestartFlag(); }

std::vector<ShopItemPtr>& GameData::GetProductGroup(const std::string& name) {
  ShopCatalog& catalog = ShopCatalog::Instance();
  std::vector<ShopItemPtr>& list = catalog.GetListByName(name);
  if (!list.empty()) return list;
  for (const auto& item : catalog.Products()) {
    if (item && item->Category == name) list.push_back(item);
  }
  return list;
}

void GameData::ApplyStoreSettings() {
  ApplyStoreSettings(SettingsReader::Instance().GetSegmentRows(Segment().Number()));
}

void GameData::ApplyStoreSettings(const std::vector<SegmentRow>& rows) {
  const SettingsReader& reader = SettingsReader::Instance();
  std::vector<ShopItemPtr> changed;
  std::set<const ShopItem*> seen;
  for (const SegmentRow& row : rows) {
    const ShopItemPtr product = ShopCatalog::Instance().FindById(row.productId);
    if (!product) continue;
    // A product that keeps its store settings while they already match (not the shop's lock).
    if (product->StoreName == row.text1 && product->SaleLock != 0) continue;
    const StoreTypeRecord* type = reader.FindStoreType(row.storeKey);
    if (!type) {
      Log::Error("Service settings: the store row of " + row.productId + " names no store type " + row.storeKey);
      continue;
    }
    product->StoreProductId = row.storeId;
    product->StoreTitle = row.text1 + row.text2;
    product->StoreName = row.text1;
    product->StoreNote = row.text3;
    product->StoreValue = type->value;
    product->StoreVariant = row.text4;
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
  // The row's price is what the offer grants (the skip test reads it), its second price value
  // the end time, its second price text the offer's name; the shown price is the second text
  // followed by the third price text. Timed even without an end: a sale needs its window.
  return std::make_shared<PriceTag>(row.storeId, row.secondPriceText, row.secondPrice, row.price, row.thirdPriceText,
                                    row.text2, std::make_shared<const SegmentRow>(row), row.flag, false, true);
}

void GameData::ApplySegmentPrices(const std::vector<SegmentRow>& rows) {
  for (const auto& product : GetProductGroup(kStoreGroup)) {
    product->ClearSales();
    for (const SegmentRow& row : rows) {
      if (row.storeId != product->StoreProductId || row.text4 != product->StoreVariant) continue;
      if (!MatchesSegment(row.segment)) continue;
      if (row.price <= 0 && row.storeId.empty()) continue;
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
