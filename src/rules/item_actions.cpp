// The one dispatcher of the shop's item actions: price and availability check, the not-enough
// notices, and the purchase carried out as one change of balance and inventory.
#include <limits>

#include "content/items/item_definition.h"
#include "content/items/item_set_list.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/achievements.h"
#include "content/rules/perk_scheme.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "rules/game_rules.h"
#include "rules/internal/item_process_flow.h"
#include "rules/pack_shop.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

// How each item action is carried out: the profile's price kind it is checked and bought with,
// whether it is checked first, and the owned-item operation the others map onto.
enum class Route { Nothing, Done, Purchase, Equip, TakeOff, SellOne, GiveAndEquip, StartProcess, FinishProcess };

// One action of the dispatcher. PerformItemAction looks the row up by type, runs CheckItemAction
// first if the row is checked, and then switches on the route. A type without a row falls back to
// kNoAction.
struct ActionRow {
  int type;
  // Passed on to GameData::CheckPrice and GameData::Buy. 0 also makes ExecuteItemAction refuse the
  // action.
  int priceKind;  // 0: none
  bool checked;
  Route route;
};

// Each priced row has a price kind equal to its type. The purchaseFlow hook relies on this, since
// it hands a price kind to PerformItemAction as the type. Type 13 is the one purchase that is not
// checked beforehand.
constexpr ActionRow kActions[] = {
    {1, 1, true, Route::Purchase},       {8, 8, true, Route::Purchase},
    {2, 2, true, Route::Purchase},       {9, 9, true, Route::Purchase},
    {18, 18, true, Route::Purchase},     {3, 3, true, Route::Purchase},
    {11, 11, true, Route::Purchase},     {17, 17, true, Route::Purchase},
    {19, 19, true, Route::Purchase},     {13, 13, false, Route::Purchase},
    {15, 15, true, Route::StartProcess}, {16, 0, false, Route::FinishProcess},
    {5, 0, false, Route::Equip},         {6, 0, false, Route::TakeOff},
    {7, 0, false, Route::SellOne},       {12, 0, false, Route::GiveAndEquip},
    {14, 0, false, Route::Done},
};

// Types 0, 4, 10 and every other one do nothing.
constexpr ActionRow kNoAction{0, 0, false, Route::Nothing};

// Always returns a row with static lifetime, so callers can keep the reference and need no null
// test.
const ActionRow& RowOf(int type) {
  for (const ActionRow& row : kActions) {
    if (row.type == type) return row;
  }
  return kNoAction;
}

// Together with PaysGems this decides whether ExecuteItemAction insists on an unchanged balance.
// Kind 19 is in neither group, so it only has to pass the second check.
bool PaysCoins(int kind) { return kind == 1 || kind == 8; }
bool PaysGems(int kind) { return kind == 2 || kind == 9 || kind == 18 || kind == 11 || kind == 17; }

// The record's first set perk and whether it acts now.
struct SetPerkNote {
  // Empty when the record has no set perk.
  std::string id;
  bool passes = false;
};

// Taken before and after a finish, so that the two notes show what the process did to the set
// perk. Null entries and plain perks are passed over.
SetPerkNote NoteSetPerk(ItemRecord& record) {
  for (const auto& perk : record.Perks()) {
    if (perk && !perk->plainPerk) return SetPerkNote{perk->GetId(), ItemSetList::PassesSetPerkTest(*perk)};
  }
  return SetPerkNote{};
}

// The status for "cannot pay" where no price was computed, in the numbers NotEnoughText
// understands: 2 for coins, 6 for the currency of type 19, and 3 for the rest.
int ShortStatus(int type) {
  if (type == 1 || type == 8) return 2;
  if (type == 19) return 6;
  return 3;
}

// A process's scheme must be affordable for its item.
bool ProcessAffordable(const ShopItem& item) {
  // An item that is not a process leaves the record null, and the last test then gives false
  // without touching the process.
  const auto* process = dynamic_cast<const ItemProcess*>(&item);
  const std::shared_ptr<ItemRecord> record = process ? process->GetItem() : nullptr;
  return record && process->GetScheme() && process->GetScheme()->CanAfford(record.get());
}

// The catalogue's item of the id; a purchase of anything else is never charged.
bool IsCatalogued(const ShopItem& item) {
  return ShopCatalog::Instance().FindById(item.Id) || GameServices::Current().FindShopItem(item.Id);
}

// A pack bought through the pack shop, for gems or for its currency; true when it was sent.
bool SendPack(const std::string& packId, bool forCurrency) {
  // Only logs how the purchase ended. The caller learns from the return value whether the shop
  // took the request, not its outcome.
  const auto done = [](PackPurchase& purchase) {
    Log::InfoFormat("pack {0} purchase ended with status {1}", purchase.packName, static_cast<int>(purchase.status));
  };
  PackShop& shop = PackShop::Instance();
  return forCurrency ? shop.BuyPackForCurrency(packId, done) : shop.BuyPack(packId, done);
}

// A filled isOnline marks the hooks as installed, so hooks that are already there are not
// replaced. Both the check and the purchase call this, since either can be the first to need them.
void EnsurePurchaseHooks() {
  if (GameData::GetPurchaseHooks().isOnline) return;
  ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = GameRules::ProfilePurchaseHooks(); });
}

}  // namespace

// The way back from the profile into the rules: GameData calls these functions without knowing the
// services behind them. They capture nothing and fetch the current services at each call.
GameData::PurchaseHooks GameRules::ProfilePurchaseHooks() {
  GameData::PurchaseHooks hooks;
  hooks.isOnline = [] { return RulesServices::Current().IsOnline(); };
  hooks.isAvailable = [](const ShopItem& item) { return ProcessAffordable(item); };
  hooks.openStoreProduct = [](const std::string& id) { return RulesServices::Current().OpenStoreProduct(id); };
  hooks.playSound = [](int kind, const std::string&) { RulesServices::Current().PlayPurchaseSound(kind); };
  hooks.refreshHub = [] { RulesServices::Current().RefreshHub(); };
  // A purchase begun by the profile takes the same path as one from the shop, for one item and
  // with no extra text.
  hooks.purchaseFlow = [](const ShopItemPtr& product, const ItemRecordPtr& owned, int kind) {
    return PerformItemAction(product, owned, kind, 1, std::string());
  };
  // The pack shop owns packs and the server-held currencies. Nothing here owns a scripted
  // pack's contents, so that hook stays empty and such a purchase is refused before it charges.
  hooks.onlineBalance = [](const std::string& currency) { return PackShop::Instance().GetCurrency(currency); };
  hooks.buyPack = [](const std::string& itemId, const std::string&, bool online) { return SendPack(itemId, online); };
  hooks.requestPack = [](const std::string& packId, bool content) { return SendPack(packId, content); };
  return hooks;
}

// Turns a check's status into a text key. Status 1, a level that is too low, has no text here and
// gives an empty string.
const char* GameRules::NotEnoughText(int reason) {
  switch (reason) {
    case 2: return "notEnoughCoins";
    case 3: return "notEnoughGems";
    case 4: return "offline";
    case 6: return "notEnoughCurrency";
    default: return "";
  }
}

// Gives 0 for free actions and for unknown types alike.
int GameRules::PriceKindOf(int type) { return RowOf(type).priceKind; }

// Keeps something to wear in the category. If B is the owned default and A is worn, A may be sold
// because B takes its place, but B may not. If no default is owned, a worn A may not be sold
// either. Without a profile nothing is refused here.
GameRules::SaleRefusal GameRules::RefusedSale(const ShopItem& item, const ItemRecord* owned) {
  const auto& profile = GameData::Profile();
  if (!profile) return SaleRefusal::None;
  const std::string fallback = profile->GetInventory().OwnedDefaultOf(item.Category);
  // The default is what goes on when the worn item comes off: it stays owned.
  if (!fallback.empty() && fallback == item.Id) return SaleRefusal::IsDefault;
  if (owned && owned->Equipped() && owned->Count() > 0 && fallback.empty()) return SaleRefusal::NoDefault;
  return SaleRefusal::None;
}

const char* GameRules::SaleRefusalText(SaleRefusal refusal) {
  switch (refusal) {
    case SaleRefusal::IsDefault: return "shop_sale_refused_default";
    case SaleRefusal::NoDefault: return "shop_sale_refused_worn";
    case SaleRefusal::None: break;
  }
  return "";
}

// Tests in a fixed order: connection, player, level for free actions, negative count, then the
// price. The first that fails sets the status. On success balanceLeft is what remains after
// paying, which ExecuteItemAction later takes as its expected balance.
GameRules::ItemActionCheck GameRules::CheckItemAction(const ShopItem& item, int type, int count) {
  EnsurePurchaseHooks();
  ItemActionCheck check;
  const int kind = PriceKindOf(type);
  // These two kinds need a connection, and status 4 reports its absence before the player or the
  // price is looked at.
  if (kind == 3 || kind == 13) {
    if (!RulesServices::Current().IsOnline()) {
      check.status = 4;
      return check;
    }
  }
  const auto& profile = GameData::Profile();
  if (!profile) {
    // Without a player nothing can be paid.
    check.status = ShortStatus(type);
    return check;
  }
  // A player of level 4 and an item of level 5 give status 1 and balance -1. At level 5 both are
  // 0, which lets the action through.
  if (kind == 0) {
    // Nothing to pay: only the level holds it back.
    check.status = profile->GetLevel() < item.PlayerLevel ? 1 : 0;
    check.balanceLeft = check.status == 0 ? 0 : -1;
    return check;
  }
  // A negative count must not reach the price computation as a purchase. Below the item's level
  // the case is left to CheckPrice.
  if (count < 0 && profile->GetLevel() >= item.PlayerLevel) {
    check.status = ShortStatus(type);
    return check;
  }
  const GameData::PriceCheck price = GameData::CheckPrice(item, kind, count);
  check.status = price.status;
  // Status 0 with no balance to pay with (a negative price) is a refusal too.
  check.balanceLeft = price.CanPay() ? price.difference : -1;
  return check;
}

// Carries out a purchase and returns 1 only if it went through. balanceLeft has to come from a
// CheckItemAction with the same type and count. Free and unknown types are refused, since there is
// nothing to buy.
int GameRules::ExecuteItemAction(const std::shared_ptr<ShopItem>& item, int type, int64_t balanceLeft, int count,
                                 const std::string& extra) {
  EnsurePurchaseHooks();
  const auto& profile = GameData::Profile();
  if (!item || !profile) return 0;
  const int kind = PriceKindOf(type);
  if (kind == 0) return 0;
  // These kinds are not settled against a local balance, so the expected balance is 0 and the
  // second check is left out.
  if (kind == 3 || kind == 13) return GameData::Buy(item, kind, 0, count, extra) ? 1 : 0;
  // The balance may have changed since the check (another purchase, a grant): check again.
  const ItemActionCheck again = CheckItemAction(*item, type, count);
  // The purchase writes balanceLeft as the new balance instead of subtracting a price. With 100
  // gems and a price of 30 it is 70. If 10 gems arrive in between, the second check says 80, and
  // writing 70 would lose them, so the purchase stops.
  const bool paying = PaysCoins(kind) || PaysGems(kind);
  if (!again.Allowed() || (paying && again.balanceLeft != balanceLeft)) {
    Log::InfoFormat("item {0}: the balance changed before the purchase; nothing was bought", item->Id);
    return 0;
  }
  if (kind == 11 || kind == 17) {
    if (auto process = std::dynamic_pointer_cast<ItemProcess>(item)) {
      // Skipping a process's wait finishes it; a process that cannot finish gets the charge back.
      const int64_t before = profile->GetGems();
      // Noted before TakePaidGems can change it, so that the paid share can be restored along with
      // the total.
      const int64_t paidBefore = profile->GetPaidGems();
      GameData::TakePaidGems(*item, true);
      if (!GameData::SetGems(balanceLeft, GameData::kReasonSkipPrice, false)) return 0;
      // The charge comes before the finish, and only a result of 1 keeps it. Scripts run by the
      // finish therefore see the reduced balance.
      if (FinishItemProcess(process) == 1) {
        profile->RequestSave(false);
        GameData::PlayPurchaseSound(kind);
        RulesServices::Current().RefreshHub();
        return 1;
      }
      profile->SetGems(before, PlayerProfile::kReasonNone);
      profile->SetPaidGems(paidBefore);
      Log::ErrorFormat("process {0} could not be finished; the charge was put back", item->Id);
      return 0;
    }
  }
  // Reached by purchases other than the online kinds and process skips, and placed before Buy so
  // that a refusal costs nothing.
  if (!IsCatalogued(*item)) {
    Log::ErrorFormat("item {0}: the catalogue cannot grant it; nothing was charged", item->Id);
    return 0;
  }
  if (!GameData::Buy(item, kind, balanceLeft, count, extra)) return 0;
  // One record of a category is worn: the bought one puts the others off.
  if (ItemRecordPtr record = GameData::FindInventoryItem(item->Id)) {
    if (record->Equipped()) profile->GetInventory().Equip(record->Definition() ? record->Definition() : item, true);
  }
  return 1;
}

// Fills the slots before the trigger, because the scripts read them while running. The offerwall
// opens whether or not a script started.
void GameRules::ShowNotEnough(const std::shared_ptr<ShopItem>& item, int reason) {
  GameServices& scripts = GameServices::Current();
  scripts.SetScriptSlot(kShopItemSlot, item ? item->Id : std::string());
  const std::string text = NotEnoughText(reason);
  // An empty text leaves the slot as it is. PerformItemAction cleared it at the start, so no text
  // of an earlier refusal remains.
  if (!text.empty()) scripts.SetScriptSlot(kNoticeTextSlot, text);
  if (GameData::FireTrigger(kTriggerNotEnough)) GameData::RunPendingScripts();
  RulesServices::Current().ShowOfferwall(kOfferwallNotEnough);
}

// Names only the item and opens no offerwall, unlike ShowNotEnough.
void GameRules::ShowProcessRefusal(const std::shared_ptr<ShopItem>& item) {
  GameServices::Current().SetScriptSlot(kShopItemSlot, item ? item->Id : std::string());
  if (GameData::FireTrigger(kTriggerProcessRefused)) GameData::RunPendingScripts();
}

namespace {

// Picks group value 0 in the alternate mode and 1 otherwise. A missing profile counts as the
// normal mode. Counting and clearing both go through here, so they address the same counters as
// long as the mode does not change between them.
TrackedCounterMap CounterGroupSelection() {
  const auto& profile = GameData::Profile();
  const bool variant = profile && profile->IsAlternateMode();
  return GameRules::GetTrackedCounters().FilterByGroup(GameRules::kCounterGroup, variant ? 0 : 1);
}

}  // namespace

void GameRules::CountCounterGroup() {
  for (const auto& [id, counter] : CounterGroupSelection()) {
    // Stops at the maximum instead of overflowing.
    if (counter->tracked < std::numeric_limits<int64_t>::max()) ++counter->tracked;
  }
}

// Resets the current run only; the tracked totals keep what CountCounterGroup added.
void GameRules::ClearCounterGroup() {
  for (const auto& [id, counter] : CounterGroupSelection()) counter->runCount = 0;
}

// For callers that hold only the shop item. The record stays null when the player does not own it,
// and the routes that need one then return 0.
int GameRules::PerformItemActionForRecord(const std::shared_ptr<ShopItem>& item, int type, int count,
                                          const std::string& extra) {
  if (!item) return 0;
  const auto& profile = GameData::Profile();
  ItemRecordPtr owned = profile ? profile->GetInventory().FindItem(item->Id) : nullptr;
  return PerformItemAction(item, owned, type, count, extra);
}

// The path of each action: clear the notice text, check if the row asks for it, carry out the
// route, then update counters, set perks and the timer notice. Returns 1 when the action was done
// and 0 otherwise. A refused check shows its notice and returns before any of the later steps.
int GameRules::PerformItemAction(const std::shared_ptr<ShopItem>& item, std::shared_ptr<ItemRecord> owned, int type,
                                 int count, const std::string& extra) {
  if (!item) return 0;
  GameServices::Current().SetScriptSlot(kNoticeTextSlot, std::string());
  const ActionRow& row = RowOf(type);
  ItemActionCheck check;
  if (row.checked) {
    check = CheckItemAction(*item, type, count);
    if (!check.Allowed()) {
      // A process is held back by its scheme's requirements, not by a lack of coins or gems, so it
      // gets its own notice.
      if (type == 15) {
        ShowProcessRefusal(item);
      } else {
        ShowNotEnough(item, check.status);
      }
      return 0;
    }
  }
  const auto& profile = GameData::Profile();
  // Unchecked rows arrive here without a test for the player, and the inventory below needs one.
  if (!profile) return 0;
  Inventory& inventory = profile->GetInventory();
  int result = 0;
  ItemRecordPtr perkRecord = owned;
  // A process changes the perks of the item it runs on, so that item is watched and not the record
  // passed in.
  if (auto process = std::dynamic_pointer_cast<ItemProcess>(item)) perkRecord = process->GetItem();
  // Types 16 and 17 end a process and can change perks. The note has to be taken before the route
  // runs.
  const bool noteSetPerk = (type == 16 || type == 17) && perkRecord;
  const SetPerkNote before = noteSetPerk ? NoteSetPerk(*perkRecord) : SetPerkNote{};
  // The owned record's own definition is preferred, because the inventory works with that object;
  // the shop item stands in when there is none.
  const ShopItemPtr definition = owned && owned->Definition() ? owned->Definition() : item;
  switch (row.route) {
    case Route::Purchase:
      result = ExecuteItemAction(item, type, row.checked ? check.balanceLeft : 0, count, extra);
      break;
    case Route::Equip:
      if (owned && owned->Count() > 0) {
        // The others come off first so that one item of the kind is worn. The result also asks the
        // record itself, so a call that left it off does not count as success.
        GameData::UnequipOthersOfKind(definition);
        result = GameData::SetEquipped(owned, true, true) && owned->Equipped() ? 1 : 0;
      }
      break;
    case Route::TakeOff:
      if (owned && owned->Equipped()) {
        // The kind's default goes back on; the default item itself stays on.
        inventory.Unequip(definition, true);
        // If the item is the default it is still worn after Unequip, and the action returns 0.
        if (!owned->Equipped()) result = GameData::SetEquipped(owned, false, true) ? 1 : 0;
      }
      break;
    case Route::SellOne: {
      if (!owned || owned->Count() <= 0) {
        Log::InfoFormat("item {0} is not owned and cannot be sold", item->Id);
        break;
      }
      // A sale that would wrap the balance is refused before anything changes.
      if (item->GetSellPrice() > std::numeric_limits<int64_t>::max() - profile->GetCoins()) {
        Log::ErrorFormat("item {0}: the sale would overflow the coins and was refused", item->Id);
        break;
      }
      // Comes before anything is taken off, so a refused sale leaves the player dressed as before.
      if (const SaleRefusal refusal = RefusedSale(*definition, owned.get()); refusal != SaleRefusal::None) {
        Log::InfoFormat("item {0}: the sale is refused ({1})", item->Id, std::string(SaleRefusalText(refusal)));
        break;
      }
      // The default goes on in its place. RefusedSale has just made sure that one is owned.
      if (owned->Equipped()) inventory.Unequip(definition, true);
      result = GameData::SellItems(definition, 1) ? 1 : 0;
      break;
    }
    case Route::GiveAndEquip: {
      if (!IsCatalogued(*item)) {
        Log::ErrorFormat("item {0}: the catalogue cannot grant it", item->Id);
        break;
      }
      // The catalogue's object is preferred. An item known only to GameServices is given as it was
      // passed in.
      const ShopItemPtr catalogued = ShopCatalog::Instance().FindById(item->Id);
      const ShopItemPtr given = catalogued ? catalogued : item;
      // The others are taken off only after the grant succeeded, so a failed grant changes nothing
      // the player wears. The record is looked up afterwards because the item may not have been
      // owned before.
      if (GameData::GiveItemAndSave(given, 1)) {
        GameData::UnequipOthersOfKind(given);
        if (ItemRecordPtr record = GameData::FindInventoryItem(item->Id)) {
          result = GameData::SetEquipped(record, true, true) ? 1 : 0;
        }
      }
      break;
    }
    case Route::Done: result = 1; break;
    case Route::StartProcess: case Route::FinishProcess: {
      auto process = std::dynamic_pointer_cast<ItemProcess>(item);
      if (!process) {
        Log::InfoFormat("item {0} is not an item process", item->Id);
        break;
      }
      // Type 16 finishes with early = false and so needs the wait to be over. The paid skip is
      // type 17, which goes through the Purchase route.
      result = type == 15 ? StartItemProcess(process) : item_process_flow::Finish(process, false);
      break;
    }
    case Route::Nothing: break;
  }
  // Runs for both finishing types once they are past the check, even if the finish gave nothing.
  // The save is requested after counting and before the run counts are cleared.
  if (type == 16 || type == 17) {
    CountCounterGroup();
    profile->RequestSave(false);
    ClearCounterGroup();
  }
  if (noteSetPerk) {
    // The same record is read again. The id can stay the same while the perk becomes active or
    // inactive, so both parts are passed on.
    const SetPerkNote after = NoteSetPerk(*perkRecord);
    inventory.NotifyPerkChange(before.id, before.passes, after.id, after.passes);
  }
  // Searched again, since the action may have created the record or changed its timer. Without a
  // record the notice is left alone.
  if (ItemRecordPtr after = inventory.FindItem(item->Id)) {
    if (after->TimerEnd() > 0) {
      ScheduleItemTimerNotice(kItemTimerText, *after);
    } else {
      CancelItemTimerNotice(*after);
    }
  }
  return result;
}

}  // namespace riposte
