// The profile's side of real-money store purchases.
#include "content/items/shop_catalog.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

namespace {
constexpr const char* kProductsElement = "products";
constexpr const char* kProductItem = "item";
constexpr const char* kName = "name";
constexpr const char* kPrice = "price";
constexpr const char* kAmount = "amount";
constexpr const char* kCurrency = "currency";
}  // namespace

ShopItemPtr GameData::FindStoreItem(const std::string& storeId) {
  const auto& profile = Profile();
  if (!profile) return nullptr;
  for (const auto& item : ShopCatalog::Instance().FindByStoreId(storeId)) {
    if (profile->IsEmptyOrKnown(item->UnlockKey)) return item;
  }
  return nullptr;
}

bool GameData::ApplyStorePurchase(const ShopItemPtr& item) {
  const auto& profile = Profile();
  if (!profile || !item) return false;
  profile->RaiseSpendTotal(profile->GetSpendTotal() + item->GetPriceNumber());
  profile->RaisePurchaseCount(profile->GetPurchaseCount() + 1);
  const std::int64_t coins = item->GetCoinAmount();
  const std::int64_t gems = item->GetGemAmount();
  // The gem setter's paid flag raises the paid part by the increase itself, so the paid gems
  // rise once, and only for a product that counts into the paid parts. A sum that would wrap
  // keeps the old balance.
  if (item->GrantsOnPurchase && coins > 0) profile->SetPaidCoins(profile->GetPaidCoins() + coins);
  if (coins != 0) AddCoins(coins);
  if (gems != 0) AddGems(gems, 1, item->GrantsOnPurchase);
  if (const auto& refresh = GetPurchaseHooks().refreshHub) refresh();
  GiveItem(item, 1, 0, false, true);
  if (item->Category == kRefreshKind) {
    if (const auto& refresh = GetPurchaseHooks().refreshKind) refresh(item->Category);
  }
  profile->RequestSave(true);
  return true;
}

void PlayerProfile::WriteProductStates() {
  pugi::xml_node products = ChildOrAppend(kProductsElement);
  for (const auto& item : ShopCatalog::Instance().GetStoreProducts()) {
    pugi::xml_node entry = products.find_child_by_attribute(kProductItem, kName, item->Id.c_str());
    if (!entry) {
      entry = products.append_child(kProductItem);
      entry.append_attribute(kName).set_value(item->Id.c_str());
    }
    auto set = [&](const char* name, const std::string& value) {
      pugi::xml_attribute attribute = entry.attribute(name);
      if (!attribute) attribute = entry.append_attribute(name);
      attribute.set_value(value.c_str());
    };
    set(kPrice, item->StorePriceText);
    set(kAmount, item->StorePriceNumber);
    set(kCurrency, item->StoreCurrencyCode);
  }
  RequestSave(false);
}

}  // namespace riposte
