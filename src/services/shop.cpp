/*
 * Carries out purchases against the profile's coin and gem balances and keeps no state of its own:
 * everything it changes lives in the profile and its inventory. The Check functions share one
 * order: find the profile or the owned record, refuse a negative or unaffordable price, change the
 * inventory through a helper such as BuyItem or RenewUpgrade, take the price off, then call
 * Conclude. The helpers up to RenewUpgrade charge nothing, while BuyOut charges but leaves the
 * balance check to CheckOffer. The two BuyWithCurrency functions only check the balance and pass
 * the purchase on to the pack shop or the installed purchase flow.
 */
#include "services/shop.h"

#include <limits>

#include "content/items/shop_catalog.h"
#include "core/sound/sound_cues.h"
#include "core/util/stage_variables.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/offer_item.h"
#include "profile/player_profile.h"
#include "profile/profile_definition_list.h"
#include "rules/game_rules.h"

namespace riposte {
namespace {

// Bounds both an owned record's count in BuyItem and a named counter in CheckBundlePrice.
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// A negative price in the data would pay the player: refused as damaged, never charged.
bool PriceIsSound(const ShopItemPtr& product, int64_t price) {
  // Zero passes, so a free product can be bought. With 10 coins, a price of -5 would pass the
  // balance check and leave 15.
  if (price >= 0) return true;
  Log::ErrorFormat("The product {0} has a negative price {1}; it is not sold", product->Id, price);
  return false;
}

// The end of a rental that starts now; a duration past the clock's range ends at its largest.
int64_t RentalEnd(int64_t duration) {
  const int64_t now = GameData::GetClock();
  // Compares by subtraction because now + duration could itself overflow, which is undefined for
  // signed integers. At clock 1000 a duration of 50 ends at 1050.
  if (duration > std::numeric_limits<int64_t>::max() - now) return std::numeric_limits<int64_t>::max();
  return now + duration;
}

// Null stands for no profile, no product or nothing owned. A record therefore proves that profile
// and product are both set, and the upgrade and buy-out checks dereference them on that ground.
ItemRecordPtr OwnedRecord(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  return profile && product ? profile->GetInventory().FindById(product.get()) : nullptr;
}

// The deferred save, the journal entry and the trigger every charged purchase ends with.
void Conclude(PlayerProfile& profile, const ShopItemPtr& product, int currencyIndex, bool buyOut) {
  // The trigger goes last because it may run scripts: by then the item, the balance and the
  // journal entry are in place.
  profile.RequestSave(false);
  Shop::RecordPurchase(product, currencyIndex, buyOut);
  Shop::FirePurchaseTrigger(product);
}

}  // namespace

int64_t Shop::PriceInGems(const ShopItem& product) { return product.GetPrice(); }
int64_t Shop::PriceInCoins(const ShopItem& product) { return product.GetCoinPrice(); }

// Grants without charging. False means that nothing was granted, and callers must then return
// before they take the price.
bool Shop::BuyItem(const ShopItemPtr& product, bool playSound) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  // A bought keepsake shows its new mark again when its key is given.
  if (!product->Consumable) product->ShowFlag = true;
  if (const ItemRecordPtr owned = OwnedRecord(product)) {
    if (owned->Count() >= kMaxCount) {
      Log::ErrorFormat("The count of {0} is at its largest; nothing is bought", product->Id);
      return false;
    }
    owned->SetCount(owned->Count() + 1);
    return true;
  }
  if (!GameData::GiveItem(product, 1, -1, false, false)) return false;
  if (playSound) SoundCues::PlayPurchase();
  return true;
}

bool Shop::BuyTimedItem(const ShopItemPtr& product, bool playSound) {
  const auto& profile = GameData::Profile();
  if (!product || !profile || OwnedRecord(product)) return false;
  const ItemRecordPtr record = GameData::GiveItem(product, 0, RentalEnd(product->Duration), false, false);
  if (!record) return false;
  // The record already carries its end time when it is handed to TrackTimer; RenewUpgrade keeps
  // the same order.
  profile->GetInventory().TrackTimer(record);
  if (playSound) SoundCues::PlayCoins();
  return true;
}

// Puts the record on the new grade at once. The variant is recomputed last, when the upgraded flag
// and the level already hold their new values.
void Shop::ApplyUpgrade(const ShopItemPtr& next, const ItemRecordPtr& owned, bool playSound) {
  const auto& profile = GameData::Profile();
  if (!next || !owned || !profile) return;
  owned->SetUpgraded(true);
  owned->SetLevel(next->ItemLevel);
  owned->RecomputeVariant(profile->GetLevel());
  if (playSound) SoundCues::PlayCoins();
}

void Shop::RenewUpgrade(const ShopItemPtr& next, const ItemRecordPtr& owned, bool playSound) {
  const auto& profile = GameData::Profile();
  if (!next || !owned || !profile) return;
  // From now: what was left of the old rental is not carried over.
  owned->SetTimerEnd(RentalEnd(next->Duration));
  // Only the target level is set here, whereas ApplyUpgrade sets the level itself.
  owned->SetTargetLevel(next->ItemLevel);
  owned->SetUpgraded(true);
  owned->RecomputeVariant(profile->GetLevel());
  profile->GetInventory().TrackTimer(owned);
  if (playSound) SoundCues::PlayCoins();
}

// Does not check the balance, so the caller must have compared the gems with this same product's
// SkipPrice. The product may be the owned item's next grade: it sets the price and is what the
// journal and trigger get. With 30 gems and a SkipPrice of 12, 18 remain.
void Shop::BuyOut(const ItemRecordPtr& owned, const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!owned || !product || !profile) return;
  const int64_t price = product->SkipPrice;
  profile->GetInventory().MakePermanent(owned);
  profile->SetGems(profile->GetGems() - price, kBuyOutReason);
  Conclude(*profile, product, kGemsIndex, true);
}

// False covers a refusal as well as a completed rental, so the result alone does not tell whether
// coins were taken.
bool Shop::CheckPrice(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  const int64_t price = PriceInCoins(*product);
  if (!PriceIsSound(product, price)) return false;
  if (profile->GetCoins() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughCoins);
    return false;
  }
  bool bought = true;
  // A duration of zero or less means an outright purchase; a positive one means a rental. Either
  // grant comes before the charge, so a refused one leaves the coins untouched.
  if (product->Duration <= 0) {
    if (!BuyItem(product, true)) return false;
  } else {
    // An owned rental is not rented again, and nothing is charged for it.
    if (!BuyTimedItem(product, true)) return false;
    bought = false;
  }
  // Read again: nothing runs between the check and the charge.
  profile->SetCoins(profile->GetCoins() - price);
  Conclude(*profile, product, kCoinsIndex, false);
  return bought;
}

// The duration is not looked at: paying in gems goes through BuyItem even for a product that
// CheckPrice would rent out.
bool Shop::CheckPrice2(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  const int64_t price = PriceInGems(*product);
  if (!PriceIsSound(product, price)) return false;
  if (profile->GetGems() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughGems);
    return false;
  }
  if (!BuyItem(product, true)) return false;
  profile->SetGems(profile->GetGems() - price, kChargeReason);
  Conclude(*profile, product, kGemsIndex, false);
  return true;
}

bool Shop::CheckItemPrice(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  const ItemRecordPtr owned = OwnedRecord(product);
  if (!owned) return false;
  const ShopItemPtr next = owned->GetNextVariant();
  if (!next) return false;
  // Upgrades pay the raw price: a sale is on the product, not on its next grade.
  const int64_t price = next->CoinPrice;
  if (!PriceIsSound(next, price)) return false;
  if (profile->GetCoins() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughCoins);
    return false;
  }
  // Say the next grade costs 200 of 500 coins. With duration 0 its level is applied and the answer
  // is true; with a positive duration the rental restarts and the answer is false. Both leave 300
  // coins.
  const bool permanent = next->Duration <= 0;
  if (permanent) {
    ApplyUpgrade(next, owned, true);
  } else {
    RenewUpgrade(next, owned, true);
  }
  profile->SetCoins(profile->GetCoins() - price);
  // The journal and the trigger get the grade that was bought, while the not-enough dialog above
  // is given the product the player holds.
  Conclude(*profile, next, kCoinsIndex, false);
  return permanent;
}

bool Shop::CheckItemPrice2(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  const ItemRecordPtr owned = OwnedRecord(product);
  if (!owned) return false;
  const ShopItemPtr next = owned->GetNextVariant();
  if (!next) return false;
  const int64_t price = next->GemPrice;
  if (!PriceIsSound(next, price)) return false;
  if (profile->GetGems() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughGems);
    return false;
  }
  // Applied directly whatever the next grade's duration, which is why success always answers true
  // here.
  ApplyUpgrade(next, owned, true);
  profile->SetGems(profile->GetGems() - price, kChargeReason);
  Conclude(*profile, next, kGemsIndex, false);
  return true;
}

bool Shop::CheckOffer(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  const ItemRecordPtr owned = OwnedRecord(product);
  if (!owned) return false;
  // Only a rental that still runs can be bought out.
  if (GameData::GetClock() >= owned->TimerEnd()) return false;
  // An upgraded rental is first offered at its next grade's price, then at the product's own. With
  // 50 gems, a next price of 80 and an own price of 40, the first test fails and the second buys
  // out, leaving 10. Without a next grade an upgraded rental is refused outright.
  if (owned->IsUpgraded()) {
    const ShopItemPtr next = owned->GetNextVariant();
    if (!next) return false;
    if (next->SkipPrice >= 0 && profile->GetGems() >= next->SkipPrice) {
      BuyOut(owned, next);
      SoundCues::PlayCoins();
      return true;
    }
  }
  if (!PriceIsSound(product, product->SkipPrice)) return false;
  if (profile->GetGems() >= product->SkipPrice) {
    BuyOut(owned, product);
    SoundCues::PlayPurchase();
    return true;
  }
  GameRules::ShowNotEnough(product, kNotEnoughGems);
  return false;
}

bool Shop::CheckOfferById(const std::string& productId) {
  // Should the lookup give null, OwnedRecord finds nothing and CheckOffer answers false before it
  // dereferences the product.
  return CheckOffer(ShopCatalog::Instance().FindById(productId));
}

bool Shop::CheckBundlePrice(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  const int64_t price = product->GemPrice;
  if (!PriceIsSound(product, price)) return false;
  if (profile->GetGems() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughGems);
    return false;
  }
  const bool counter = product->Kind == catalog_names::kCounterKind;
  // Tested before the grant, so a counter without room costs nothing and gives nothing. A counter
  // at 2147483600 has room for 47, so an amount of 50 is refused. The subtraction is done in 64
  // bits, so a negative counter cannot overflow it.
  if (counter && (product->CounterName.empty() ||
                  product->CounterAmount > int64_t{kMaxCount} - profile->GetCounter(product->CounterName))) {
    Log::ErrorFormat("The counter {0} cannot take {1} more; {2} is not bought", product->CounterName,
                     product->CounterAmount, product->Id);
    return false;
  }
  if (!BuyItem(product, true)) return false;
  // The kind's effect comes on top of the granted item; a product of another kind gets the item
  // alone.
  if (product->Kind == catalog_names::kResetKind) {
    profile->GetDefinitionList().Reset();
  } else if (counter) {
    profile->AddCounterByName(product->CounterName, static_cast<int32_t>(product->CounterAmount));
  }
  profile->SetGems(profile->GetGems() - price, kChargeReason);
  Conclude(*profile, product, kGemsIndex, false);
  return true;
}

namespace {

void HandToPurchaseFlow(const ShopItemPtr& product, int notEnoughKind, int priceType,
                        const Shop::Confirmation& confirmation, const PackCompletion& packBought) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return;
  const bool pack = dynamic_cast<const OfferItem*>(product.get()) != nullptr;
  // All three conditions are needed. A pack without currency prices, or one bought with the gems
  // price type, is checked against gems and goes to BuyPack. Only the first currency price counts:
  // if it asks 30 and 20 are held, the purchase stops at the dialog.
  const bool forCurrency = pack && priceType == Shop::kOnlineGemsPriceType && !product->CurrencyPrices.empty();
  // A pack paid in a server currency is checked against that currency: the gems pay nothing.
  const bool lacking = forCurrency ? PackShop::Instance().GetCurrency(product->CurrencyPrices.front().first) <
                                        product->CurrencyPrices.front().second
                                  : profile->GetGems() < Shop::PriceInGems(*product);
  if (lacking) {
    GameRules::ShowNotEnough(product, notEnoughKind);
    return;
  }
  int result = 0;
  if (pack) {
    // An empty callback is replaced by one that does nothing, so the pack shop always receives
    // something callable.
    const PackCompletion done = packBought ? packBought : [](PackPurchase&) {};
    PackShop& shop = PackShop::Instance();
    result = (forCurrency ? shop.BuyPackForCurrency(product->Id, done) : shop.BuyPack(product->Id, done)) ? 1 : 0;
  } else if (const auto& flow = GameData::GetPurchaseHooks().purchaseFlow) {
    // The flow's answer is passed on unchanged; with no flow installed the confirmation gets 0.
    result = flow(product, GameData::FindInventoryItem(product->Id), priceType);
  } else {
    Log::Error("No purchase flow to buy " + product->Id);
  }
  if (confirmation) confirmation(result);
  Shop::FirePurchaseTrigger(product);
}

}  // namespace

void Shop::BuyWithCurrency1(const ShopItemPtr& product, const Confirmation& confirmation,
                            const PackCompletion& packBought) {
  HandToPurchaseFlow(product, kNotEnoughOnlineGems, kOnlineGemsPriceType, confirmation, packBought);
}

void Shop::BuyWithCurrency2(const ShopItemPtr& product, const Confirmation& confirmation,
                            const PackCompletion& packBought) {
  HandToPurchaseFlow(product, kNotEnoughGems, kGemsPriceType, confirmation, packBought);
}

// Without a product the entry is still written, with the currency and buy-out values only.
void Shop::RecordPurchase(const ShopItemPtr& product, int currencyIndex, bool buyOut) {
  namespace n = journal_names;
  JournalValues values;
  if (product) values.emplace_back(n::kProduct, JournalValue::Record<ShopItem>(product));
  values.emplace_back(n::kCurrency, static_cast<int32_t>(currencyIndex));
  values.emplace_back(n::kBuyOut, buyOut);
  GameServices::Current().AddJournalValues(kPurchaseJournalKind, std::move(values));
}

void Shop::FirePurchaseTrigger(const ShopItemPtr& product) {
  // The trigger sees the product alone: no entry key, no texts; the caller's key comes back.
  const GameData::ScriptKeySwap swap;
  if (const auto context = GameData::GetScriptContext()) {
    context->text.clear();
    context->secondText.clear();
  }
  // Written even without a product, so that the trigger's scripts do not find an earlier
  // purchase's id in the slot.
  GameServices::Current().SetScriptSlot(Inventory::kItemSlot, product ? product->Id : std::string());
  // Pending scripts run here, while the key swap is still in scope; the caller's key returns only
  // when the function ends.
  if (GameData::FireTrigger(kPurchaseTrigger)) GameData::RunPendingScripts();
}

}  // namespace riposte
