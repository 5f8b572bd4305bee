// The profile's side of the shop: price checks, purchases with their paid-part bookkeeping, and
// the grants a purchase ends in.
#include <algorithm>
#include <limits>

#include "content/items/shop_catalog.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/inventory_names.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"

namespace riposte {

namespace {

constexpr std::int64_t kGameDataPurchasesMax = std::numeric_limits<std::int64_t>::max();

const GameData::PurchaseHooks& GameDataPurchasesHooks() {
  return ProfileHosts::Current().purchases;
}

// The balance a price kind draws on. None covers both the known kinds that use no balance and the
// unknown ones.
enum class Balance { None, Coins, Gems, Online };

Balance BalanceOf(int kind) {
  switch (kind) {
    case 1: case 8: return Balance::Coins;
    case 2: case 9: case 18: case 10: case 11: case 17: return Balance::Gems;
    case 19: return Balance::Online;
    default: return Balance::None;
  }
}

// Needed beside BalanceOf, which gives None for 3, 13 and 15 as well as for a number nobody
// defined. A new kind has to be entered in both, in IsMultiplied if its cost grows with the count,
// and in the switch of Buy.
bool IsKnownKind(int kind) {
  switch (kind) {
    case 1: case 2: case 3: case 8: case 9: case 10: case 11: case 13: case 15: case 17: case 18: case 19:
      return true;
    default: return false;
  }
}

// Kinds whose cost is the price times the count.
bool IsMultiplied(int kind) {
  switch (kind) {
    case 1: case 8: case 2: case 9: case 18: return true;
    default: return false;
  }
}

// The status for "not enough": 2 for coins, 6 for an online balance and 3 for everything else,
// including kinds without a balance.
std::int32_t ShortStatus(int kind) {
  if (kind == 1 || kind == 8) return 2;
  if (kind == 19) return 6;
  return 3;
}

// price * count, or false when it leaves the 64-bit range.
bool Multiply(std::int64_t price, std::int32_t count, std::int64_t& cost) {
  // The builtin reports true on overflow, hence the negation; cost must not be used after a false
  // result.
  return !__builtin_mul_overflow(price, static_cast<std::int64_t>(count), &cost);
}

// max(0, cost - free), where free = balance - paid; saturated rather than wrapped.
std::int64_t PaidShare(std::int64_t cost, std::int64_t balance, std::int64_t paid) {
  // Unpaid money is spent first. With a balance of 150 of which 80 is paid, 70 is free: a cost of
  // 100 takes 30 from the paid part, and a cost of 50 takes none.
  std::int64_t free = 0;
  if (__builtin_sub_overflow(balance, paid, &free))
    free = balance < 0 ? -kGameDataPurchasesMax : kGameDataPurchasesMax;
  std::int64_t part = 0;
  // A difference can only overflow downwards when the cost is negative, and then no paid part is
  // used.
  if (__builtin_sub_overflow(cost, free, &part)) part = cost < 0 ? 0 : kGameDataPurchasesMax;
  return std::max<std::int64_t>(0, part);
}

bool IsNeverEquippedKind(const std::string& kind) {
  for (const char* text : GameData::kNeverEquippedKinds) {
    if (kind == text) return true;
  }
  return false;
}

// The slot is filled before the trigger fires, so the scripts it starts can read which item was
// granted.
void FireItemTrigger(const std::string& id) {
  GameServices::Current().SetScriptSlot(Inventory::kItemSlot, id);
  if (GameData::FireTrigger(GameData::kTriggerItemGranted)) GameData::RunPendingScripts();
}

void RefreshHub() {
  if (GameDataPurchasesHooks().refreshHub) GameDataPurchasesHooks().refreshHub();
}

constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// Why a purchase cannot be granted in full; empty when it can. Asked before anything is
// charged: a charge is only taken for what is then given.
std::string GrantRefusal(const ShopItem& item, int kind, std::int32_t count, const PlayerProfile& profile) {
  // A count below one is treated as one unit.
  const std::int32_t units = std::max(1, count);
  const ItemRecordPtr owned = GameData::FindInventoryItem(item.Id);
  const std::int32_t have = owned ? owned->Count() : 0;
  switch (kind) {
    case 10: case 11:
      // Skipping needs a wait that is still recorded, and it hands over one unit, so a full count
      // is refused as well.
      if (!owned || owned->TimerEnd() <= 0) return "there is no wait to skip";
      if (have == kMaxCount) return "the count is at its largest";
      return {};
    case 17:
      if (!GameDataPurchasesHooks().grantPackContents)
        return "nothing can grant the pack's contents";
      return {};
    case 18: case 1: case 8: case 2: case 9:
      // A counted product adds to its counter, whichever balance pays for it.
      if (item.Category == GameData::kCounterKind) {
        // The counter is saved under the product's id: an id that cannot be saved counts nothing.
        if (!XmlUtils::IsElementName(item.Id)) return "its id cannot name a saved counter";
        std::int64_t amount = 0;
        // The order of the tests matters: amount is read only after the multiplication is known to
        // fit. An ExtraAmount of 50 for 3 units needs room for 150, so a counter 100 below the
        // maximum refuses.
        if (item.ExtraAmount < 1 || __builtin_mul_overflow(std::int64_t{item.ExtraAmount}, std::int64_t{units}, &amount) ||
            amount > std::int64_t{kMaxCount} - std::max(0, profile.GetCounter(item.Id))) {
          return "the counter cannot take that amount";
        }
        return {};
      }
      // A wait holds the unit it was paid for until it ends: another purchase would overwrite it.
      if (owned && owned->TimerEnd() > 0) return "a wait is running for it; it ends or is skipped first";
      // The wait's end hands over one unit: more than one would be paid for and never given.
      if ((kind == 1 || kind == 8) && item.Duration > 0 && units > 1) {
        return "an item with a wait is bought one unit at a time";
      }
      if (item.OneOnly && (have > 0 || units > 1)) return "the item is one only and owned already";
      // Subtracting from the maximum avoids the overflow that adding could cause: with 2147483646
      // owned there is room for 1, so 2 units are refused.
      if (!item.OneOnly && units > kMaxCount - std::max(0, have)) return "the count would pass its largest";
      return {};
    default:
      return {};
  }
}

}  // namespace

const GameData::PurchaseHooks& GameData::GetPurchaseHooks() {
  return GameDataPurchasesHooks();
}

// The order of the checks decides which status the caller sees: connection (4), level (1), balance
// (2, 3 or 6), then availability (5). When all pass, status is 0 and difference is the balance
// that would remain.
GameData::PriceCheck GameData::CheckPrice(const ShopItem& item, int kind, int count) {
  PriceCheck check;
  const auto& profile = Profile();
  if (!profile) {
    check.status = ShortStatus(kind);
    return check;
  }
  std::int64_t balance = 0;
  std::int64_t cost = 0;
  bool costKnown = true;
  bool available = true;
  switch (BalanceOf(kind)) {
    case Balance::Coins:
      balance = profile->GetCoins();
      // A count below one, like a product that does not fit, leaves the cost unknown, which is
      // reported as a short balance.
      costKnown = count >= 1 && Multiply(item.GetCoinPrice(), count, cost);
      break;
    case Balance::Gems:
      balance = profile->GetGems();
      if (IsMultiplied(kind)) {
        costKnown = count >= 1 && Multiply(item.GetPrice(), count, cost);
      } else {
        // Kinds 10, 11 and 17 cost the skip price once, whatever the count.
        cost = item.SkipPrice;
      }
      break;
    case Balance::Online:
      if (!item.CurrencyPrices.empty()) {
        // Only the first listed currency is compared; without the balance hook the player counts
        // as having 0 of it.
        const auto& [currency, amount] = item.CurrencyPrices.front();
        balance = GameDataPurchasesHooks().onlineBalance
                      ? GameDataPurchasesHooks().onlineBalance(currency)
                      : 0;
        cost = amount;
      }
      break;
    case Balance::None:
      if (kind == 15)
        available =
            GameDataPurchasesHooks().isAvailable && GameDataPurchasesHooks().isAvailable(item);
      if (!IsKnownKind(kind)) Log::ErrorFormat("Price check of an unknown price kind {0}", kind);
      break;
  }
  // A missing hook counts as being online, so only an explicit "no" stops these kinds.
  if ((kind == 3 || kind == 13) && GameDataPurchasesHooks().isOnline &&
      !GameDataPurchasesHooks().isOnline()) {
    check.status = 4;
    return check;
  }
  // Tested before the balance: a player at level 3 without coins gets status 1 for a level 5 item,
  // not 2.
  if (profile->GetLevel() < item.PlayerLevel) {
    check.status = 1;
    return check;
  }
  std::int64_t difference = 0;
  // Having exactly the cost is enough, since the difference is then 0.
  if (!costKnown || __builtin_sub_overflow(balance, cost, &difference) || difference < 0) {
    check.status = ShortStatus(kind);
    return check;
  }
  if (cost < 0) {
    // A negative price would credit the player: status 0, but nothing to pay with.
    check.status = 0;
    return check;
  }
  if (kind == 15 && !available) {
    check.status = 5;
    return check;
  }
  check.status = 0;
  check.difference = difference;
  return check;
}

// Refuses first, then charges, then grants, and asks for the save last. The price is not checked
// again: newBalance is what the player keeps and is written as given, so it must come from a fresh
// price check. A null item counts as done and returns true.
bool GameData::Buy(const ShopItemPtr& item, int kind, std::int64_t newBalance, int count,
                   const std::string& target) {
  if (!item) return true;
  const auto& profile = Profile();
  if (!profile) return false;
  // Packs leave before any balance is touched; the pack hook decides their result.
  if (item->Category == kPackKind) return kind == 19 ? BuyOnlinePack(item, target) : BuyPack(item, target);
  const Balance balance = BalanceOf(kind);
  if ((balance == Balance::Coins || balance == Balance::Gems) && newBalance < 0) {
    Log::ErrorFormat("Purchase of {0} refused: no balance to pay with (kind {1})", item->Id, kind);
    return false;
  }
  // Must stay ahead of the switch, which writes the balances at once; nothing further down gives a
  // charge back.
  if (const std::string refusal = GrantRefusal(*item, kind, count, *profile); !refusal.empty()) {
    Log::ErrorFormat("Purchase of {0} refused before any charge: {1} (kind {2})", item->Id, refusal, kind);
    return false;
  }
  std::int64_t duration = -1;
  std::int32_t units = 1;
  switch (kind) {
    case 1: case 8:
      // Must run before SetCoins, because the paid share is worked out from the old balance. With
      // 150 coins, 80 of them paid, and a price of 100, the share is 30 and the paid coins fall to
      // 50.
      TakePaidCoins(*item, count);
      profile->SetCoins(newBalance);
      // Despite its name this holds the end time: clock 1000 and a Duration of 60 give 1060. It
      // stays -1 for an item without a wait.
      if (item->Duration > 0) duration = GetClock() + item->Duration;
      units = count;
      break;
    case 2: case 9:
      TakePaidGems(*item, false, count);
      profile->SetGems(newBalance, kReasonGemPrice, false);
      units = count;
      break;
    case 3:
      return OpenStoreProduct(item);
    case 10: case 11: case 17:
      // The true selects the skip price instead of the gem price times the count.
      TakePaidGems(*item, true);
      profile->SetGems(newBalance, kReasonSkipPrice, false);
      if (kind == 17) {
        GrantScriptedPack(item);
      } else {
        // An end time of 0 clears the running wait, and the one unit is the one it was holding
        // back.
        GrantItem(item, 0, 1);
      }
      // These kinds finish here and skip the common grant below, which would hand the item over a
      // second time.
      profile->RequestSave(false);
      RefreshHub();
      PlayPurchaseSound(kind);
      return true;
    case 13:
      return true;
    case 15:
      break;
    case 18:
      TakePaidGems(*item, false, count);
      GrantGemPurchase(item, newBalance, std::max(1, count));
      // The gem purchase already gave one unit; the final grant adds the rest that was paid for, then
      // equips and announces it.
      units = item->Category == kCounterKind ? 1 : std::max(1, count) - 1;
      break;
    case 19:
      break;
    default:
      Log::ErrorFormat("Purchase of an unknown price kind {0}", kind);
      break;
  }
  if (duration > 0) {
    // A timed purchase's unit comes when the wait ends (the timer's grant) or when it is
    // skipped; none is added now, or an owned item would count it twice.
    GrantItem(item, duration, 0);
  } else if (item->Category == kCounterKind && kind != 18) {
    // A counted product counts up by its amount for every unit paid for; it is no inventory item.
    const std::int64_t amount = std::int64_t{item->ExtraAmount} * std::max(1, units);
    profile->AddCounterByName(item->Id, static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, kMaxCount)));
    FireItemTrigger(item->Id);
  } else {
    // Kind 18 may pass 0: for a count of 1 the unit was already given, and this call only equips
    // and announces it. For a count of 3 it adds the other 2.
    GrantItem(item, duration, kind == 18 ? units : std::max(1, units));
  }
  profile->RequestSave(false);
  RefreshHub();
  PlayPurchaseSound(kind);
  return true;
}

// Stores the paid share in the item's MissingCoins and lowers the paid coins by it, not below
// zero. The coin balance itself is left to the caller, who changes it afterwards.
void GameData::TakePaidCoins(ShopItem& item, std::int32_t count) {
  const auto& profile = Profile();
  if (!profile) return;
  std::int64_t cost = 0;
  // A cost that does not fit becomes the largest value, so the share can only come out too high,
  // never wrapped.
  if (!Multiply(item.GetCoinPrice(), std::max(1, count), cost)) cost = kGameDataPurchasesMax;
  const std::int64_t part = PaidShare(cost, profile->GetCoins(), profile->GetPaidCoins());
  item.MissingCoins = part;
  profile->SetPaidCoins(std::max<std::int64_t>(0, profile->GetPaidCoins() - part));
}

// Unlike the coin version it only records the share in MissingGems; the paid gems are not changed
// here. It too has to run while the old balance is still set.
void GameData::TakePaidGems(ShopItem& item, bool alternative, std::int32_t count) {
  const auto& profile = Profile();
  if (!profile) return;
  std::int64_t cost = item.SkipPrice;
  if (!alternative && !Multiply(item.GetPrice(), std::max(1, count), cost))
    cost = kGameDataPurchasesMax;
  item.MissingGems = PaidShare(cost, profile->GetGems(), profile->GetPaidGems());
}

// Kinds outside the two groups, such as 10, 15 and 17, stay silent.
void GameData::PlayPurchaseSound(int kind) {
  const char* sound = nullptr;
  switch (kind) {
    case 1: case 2: case 3: case 18: sound = kPurchaseSound; break;
    case 8: case 9: case 11: sound = kCoinSound; break;
    default: return;
  }
  if (GameDataPurchasesHooks().playSound) GameDataPurchasesHooks().playSound(kind, sound);
}

// Gives units at once when timerEnd is zero or less, and otherwise starts a wait. An owned record
// is updated in place; a new one gets its own element in the profile's item list. The record
// returned is the one the inventory keeps.
ItemRecordPtr GameData::GiveItem(const ShopItemPtr& item, std::int32_t count, std::int64_t timerEnd, bool equip,
                                 bool addDefaults) {
  (void)addDefaults;
  const auto& profile = Profile();
  if (!profile || !item) return nullptr;
  if (item->Category == kMarkerKind) {
    profile->SetMarkerItem(true);
    if (GameDataPurchasesHooks().markerRefresh) GameDataPurchasesHooks().markerRefresh();
  }
  Inventory& inventory = profile->GetInventory();
  const std::int32_t level = profile->GetLevel();
  ItemRecordPtr record = FindInventoryItem(item->Id);
  if (record) {
    // Taken for an immediate grant or for an item with units in hand. A wait on a record with no
    // units goes to the other branch, which starts the timer and leaves the count alone.
    if (timerEnd <= 0 || record->Count() > 0) {
      if (record->Count() > 0) record->SetUpgraded(true);
      if (!item->OneOnly) {
        const std::int64_t sum = std::int64_t{record->Count()} + count;
        record->SetCount(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max())));
      }
      // While a wait runs, the item keeps its present level and the new one is stored only as the
      // target. The grant at the wait's end comes with an end time of 0 and sets the level here.
      if (timerEnd <= 0) {
        record->SetLevel(item->ItemLevel);
        record->RecomputeVariant(level);
      }
      record->SetTimerEnd(timerEnd);
      record->SetTargetLevel(item->ItemLevel);
    } else {
      record->RecomputeVariant(level);
      record->SetTimerEnd(timerEnd);
      // A target of -1 means no higher grade is pending, so TimerDefinition picks the effective
      // variant when the timer ends.
      record->SetTargetLevel(-1);
      record->SetUpgraded(false);
    }
    inventory.TrackTimer(record);
  } else {
    pugi::xml_node list = profile->GetInventoryElement();
    if (!list) list = profile->element().child(inventory_names::kItemList);
    if (!list) list = profile->element().append_child(inventory_names::kItemList);
    pugi::xml_node element = list.append_child("Item");
    element.append_attribute(inventory_names::kItemIdAttribute).set_value(item->Id.c_str());
    record = std::make_shared<ItemRecord>(element);
    record->SetEquipped(equip);
    // An item bought with a wait starts at 0 units, whatever the count; its unit arrives when the
    // wait ends.
    record->SetCount(timerEnd <= 0 ? std::max(0, count) : 0);
    record->SetTimerEnd(timerEnd);
    record->SetTargetLevel(-1);
    record->SetUpgraded(false);
    record->SetDefinition(item);
    // AddRecord's result replaces the local record, so the steps below work on what the inventory
    // returned.
    record = inventory.AddRecord(record, false);
    record->RecomputeVariant(level);
  }
  if (equip) SetEquipped(record, true, true);
  inventory.NoteReceived(record);
  return record;
}

bool GameData::GrantItem(const ShopItemPtr& item, std::int64_t timerEnd, std::int32_t count) {
  if (!item || !Profile()) return false;
  // An end time is not enough to count as timed: an item without a Duration is treated as granted
  // at once.
  const bool untimed = timerEnd < 1 || item->Duration <= 0;
  ItemRecordPtr record = GiveItem(item, count, timerEnd, untimed, true);
  if (!record) return false;
  // GiveItem equips an untimed item whatever its category; this second pass takes that back for
  // the kinds that are never equipped. An item still waiting for its first unit stays unequipped.
  const bool equip = !IsNeverEquippedKind(item->Category) && (record->Count() > 0 || untimed);
  SetEquipped(record, equip, true);
  FireItemTrigger(record->Id());
  return true;
}

void GameData::GrantScriptedPack(const ShopItemPtr& item) {
  if (!item) return;
  FireItemTrigger(item->Id);
  if (GameDataPurchasesHooks().grantPackContents) GameDataPurchasesHooks().grantPackContents(item);
}

// Adds all the units of a counter but just one of any other item, unequipped; Buy grants the
// remaining units and equips the item afterwards.
bool GameData::GrantGemPurchase(const ShopItemPtr& item, std::int64_t newGems, std::int32_t units) {
  const auto& profile = Profile();
  if (!profile || !item) return false;
  if (item->Category == kCounterKind) {
    // Every unit paid for adds its amount (the purchase checked that the sum fits).
    const std::int64_t amount = std::int64_t{item->ExtraAmount} * std::max(1, units);
    profile->AddCounterByName(item->Id, static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, kMaxCount)));
  } else {
    GiveItem(item, 1, 0, false, true);
    if (item->Category == kRefreshKind && GameDataPurchasesHooks().refreshKind)
      GameDataPurchasesHooks().refreshKind(item->Category);
  }
  profile->SetGems(newGems, kReasonGemPrice, false);
  return true;
}

bool GameData::OpenStoreProduct(const ShopItemPtr& item) {
  if (!item) return true;
  // A product without a store id is opened under its own id.
  const std::string& product = item->GetStoreProductId().empty() ? item->Id : item->GetStoreProductId();
  if (!GameDataPurchasesHooks().openStoreProduct ||
      !GameDataPurchasesHooks().openStoreProduct(product)) {
    Log::Error("The store panel could not be opened for " + product);
    return false;
  }
  return true;
}

bool GameData::BuyPack(const ShopItemPtr& item, const std::string& target) {
  if (!item) return false;
  if (!GameDataPurchasesHooks().buyPack) {
    Log::Error("No pack shop to buy " + item->Id);
    return false;
  }
  // The last argument tells the shared hook which shop is meant: false here, true for an online
  // pack.
  return GameDataPurchasesHooks().buyPack(item->Id, target, false);
}

bool GameData::BuyOnlinePack(const ShopItemPtr& item, const std::string& target) {
  if (!item) return false;
  if (!GameDataPurchasesHooks().buyPack) {
    Log::Error("No online pack service to buy " + item->Id);
    return false;
  }
  return GameDataPurchasesHooks().buyPack(item->Id, target, true);
}

ShopItemPtr GameData::FindProductForItem(const std::string& id, const std::string& variantKey) {
  (void)variantKey;
  const auto& profile = Profile();
  if (!profile) return nullptr;
  for (const ShopItemPtr& product : ShopCatalog::Instance().Products()) {
    // A product with the right id that is still locked is passed over, and the search goes on to
    // later products with the same id.
    if (!product) continue;
    // The catalogue keeps no keyed variants yet: only the product's own id matches.
    if (product->Id == id && profile->IsEmptyOrKnown(product->UnlockKey)) return product;
  }
  return nullptr;
}

}  // namespace riposte
