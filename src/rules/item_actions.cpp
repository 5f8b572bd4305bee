// The one dispatcher of the shop's item actions: price and availability check, the not-enough
// notices, and the purchase carried out as one change of balance and inventory.
#include <limits>

#include "content/items/item_definition.h"
#include "content/items/item_set_list.h"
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
#include "rules/game_rules.h"
#include "rules/item_process_flow.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

enum class Balance { None, Coins, Gems, Offer };

Balance BalanceOf(int type) {
  switch (type) {
    case 1: case 8: return Balance::Coins;
    case 2: case 9: case 18: case 11: case 17: return Balance::Gems;
    case 19: return Balance::Offer;
    default: return Balance::None;
  }
}

bool IsChecked(int type) {
  switch (type) {
    case 1: case 2: case 3: case 8: case 9: case 11: case 15: case 17: case 18: case 19: return true;
    default: return false;
  }
}

// The cost of one action; false when price times count leaves the 64-bit range.
bool CostOf(const ShopItem& item, int type, int count, int64_t& cost) {
  int64_t unit = 0;
  switch (type) {
    case 1: case 8: unit = item.GetCoinPrice(); break;
    case 2: case 9: case 18: unit = item.GetPrice(); break;
    // The skip price is paid once whatever the count.
    case 11: case 17: cost = item.SkipPrice; return true;
    default: cost = 0; return true;
  }
  // Nothing is bought zero or fewer times.
  if (count < 1) return false;
  return !__builtin_mul_overflow(unit, static_cast<int64_t>(count), &cost);
}

int64_t BalanceNow(const PlayerProfile& profile, Balance balance) {
  switch (balance) {
    case Balance::Coins: return profile.GetCoins();
    case Balance::Gems: return profile.GetGems();
    default: return 0;
  }
}

// The record's first set perk and whether it acts now.
struct SetPerkNote {
  std::string id;
  bool passes = false;
};

SetPerkNote NoteSetPerk(ItemRecord& record) {
  for (const auto& perk : record.Perks()) {
    if (perk && !perk->plainPerk) return SetPerkNote{perk->GetId(), ItemSetList::PassesSetPerkTest(*perk)};
  }
  return SetPerkNote{};
}

int ShortStatus(int type) {
  if (type == 1 || type == 8) return 2;
  if (type == 19) return 6;
  return 3;
}

bool SetBalance(Balance balance, int64_t value, int type) {
  switch (balance) {
    case Balance::Coins: return GameData::SetCoins(value);
    case Balance::Gems:
      return GameData::SetGems(value, type == 11 || type == 17 ? GameRules::kReasonSkipForGems
                                                               : GameRules::kReasonPackForGems,
                               false);
    default: return true;
  }
}

}  // namespace

const char* GameRules::NotEnoughText(int reason) {
  switch (reason) {
    case 2: return "notEnoughCoins";
    case 3: return "notEnoughGems";
    case 4: return "offline";
    case 6: return "notEnoughCurrency";
    default: return "";
  }
}

GameRules::ItemActionCheck GameRules::CheckItemAction(const ShopItem& item, int type, int count) {
  ItemActionCheck check;
  const auto& profile = GameData::Profile();
  if (type == 3 || type == 13) {
    if (!RulesServices::Current().IsOnline()) {
      check.status = 4;
      return check;
    }
  }
  if (!profile) {
    // Without a player nothing can be paid.
    check.status = ShortStatus(type);
    return check;
  }
  if (profile->GetLevel() < item.PlayerLevel) {
    check.status = 1;
    return check;
  }
  int64_t cost = 0;
  const Balance balance = BalanceOf(type);
  if (count < 0 || !CostOf(item, type, count, cost)) {
    check.status = ShortStatus(type);
    return check;
  }
  int64_t left = 0;
  if (__builtin_sub_overflow(BalanceNow(*profile, balance), cost, &left) || left < 0) {
    check.status = ShortStatus(type);
    return check;
  }
  if (cost < 0) {
    // A negative price would credit the player.
    check.status = 0;
    return check;
  }
  if (type == 15) {
    // The scheme's requirements for the process's item must be held.
    const auto* process = dynamic_cast<const ItemProcess*>(&item);
    const std::shared_ptr<ItemRecord> record = process ? process->GetItem() : nullptr;
    if (!record || !process->GetScheme() || !process->GetScheme()->CanAfford(record.get())) {
      check.status = 5;
      return check;
    }
  }
  check.status = 0;
  check.balanceLeft = balance == Balance::None ? 0 : left;
  return check;
}

int GameRules::ExecuteItemAction(const std::shared_ptr<ShopItem>& item, int type, int64_t balanceLeft, int count,
                                 const std::string& extra) {
  (void)extra;
  const auto& profile = GameData::Profile();
  if (!item || !profile) return 0;
  if (type == 3) {
    // The store answers later through its own purchase path; nothing is charged here.
    return RulesServices::Current().OpenStoreProduct(item->GetStoreProductId()) ? 1 : 0;
  }
  if (type == 13) return 1;
  const Balance balance = BalanceOf(type);
  // The balance may have changed since the check (another purchase, a grant): check again.
  const ItemActionCheck again = CheckItemAction(*item, type, count);
  if (!again.Allowed() || (balance != Balance::None && again.balanceLeft != balanceLeft)) {
    Log::InfoFormat("item {0}: the balance changed before the purchase; nothing was bought", item->Id);
    return 0;
  }
  const int64_t before = BalanceNow(*profile, balance);
  Inventory& inventory = profile->GetInventory();
  if (!SetBalance(balance, balanceLeft, type)) return 0;
  const bool skip = type == 11 || type == 17;
  if (skip) {
    if (auto process = std::dynamic_pointer_cast<ItemProcess>(item)) {
      // Skipping a process's wait finishes it; a process that cannot finish gets the charge back.
      if (FinishItemProcess(process) == 1) return 1;
      SetBalance(balance, before, type);
      Log::ErrorFormat("process {0} could not be finished; the charge was put back", item->Id);
      return 0;
    }
  }
  ItemRecordPtr record;
  ItemRecordPtr owned = inventory.FindItem(item->Id);
  if (skip && owned && owned->TimerEnd() > 0) {
    // Skipping the wait of an owned item ends its timer; it is not a second unit.
    owned->SetTimerEnd(0);
    record = owned;
  } else {
    record = GameData::GiveItem(item->Id, skip ? 1 : count);
  }
  if (!record) {
    SetBalance(balance, before, type);
    Log::ErrorFormat("item {0}: the purchase could not be granted; the charge was put back", item->Id);
    return 0;
  }
  bool untimed = true;
  if ((type == 1 || type == 8) && item->Duration > 0) {
    record->SetTimerEnd(GameData::GetClock() + item->Duration);
    untimed = false;
  }
  if (untimed || record->Count() > 0) inventory.Equip(record->Definition() ? record->Definition() : item, true);
  profile->RequestSave(false);
  RulesServices::Current().PlayPurchaseSound(type);
  RulesServices::Current().RefreshHub();
  return 1;
}

void GameRules::ShowNotEnough(const std::shared_ptr<ShopItem>& item, int reason) {
  GameServices& scripts = GameServices::Current();
  scripts.SetScriptSlot(kShopItemSlot, item ? item->Id : std::string());
  const std::string text = NotEnoughText(reason);
  if (!text.empty()) scripts.SetScriptSlot(kNoticeTextSlot, text);
  if (GameData::FireTrigger(kTriggerNotEnough)) GameData::RunPendingScripts();
  RulesServices::Current().ShowOfferwall(kOfferwallNotEnough);
}

void GameRules::ShowProcessRefusal(const std::shared_ptr<ShopItem>& item) {
  GameServices::Current().SetScriptSlot(kShopItemSlot, item ? item->Id : std::string());
  if (GameData::FireTrigger(kTriggerProcessRefused)) GameData::RunPendingScripts();
}

namespace {

TrackedCounterMap CounterGroupSelection() {
  const auto& profile = GameData::Profile();
  const bool variant = profile && profile->IsAlternateMode();
  return GameRules::GetTrackedCounters().FilterByGroup(GameRules::kCounterGroup, variant ? 0 : 1);
}

}  // namespace

void GameRules::CountCounterGroup() {
  for (const auto& [id, counter] : CounterGroupSelection()) {
    if (counter->tracked < std::numeric_limits<int64_t>::max()) ++counter->tracked;
  }
}

void GameRules::ClearCounterGroup() {
  for (const auto& [id, counter] : CounterGroupSelection()) counter->runCount = 0;
}

int GameRules::PerformItemActionForRecord(const std::shared_ptr<ShopItem>& item, int type, int count,
                                          const std::string& extra) {
  if (!item) return 0;
  const auto& profile = GameData::Profile();
  ItemRecordPtr owned = profile ? profile->GetInventory().FindItem(item->Id) : nullptr;
  return PerformItemAction(item, owned, type, count, extra);
}

int GameRules::PerformItemAction(const std::shared_ptr<ShopItem>& item, std::shared_ptr<ItemRecord> owned, int type,
                                 int count, const std::string& extra) {
  if (!item) return 0;
  GameServices::Current().SetScriptSlot(kNoticeTextSlot, std::string());
  ItemActionCheck check;
  if (IsChecked(type)) {
    check = CheckItemAction(*item, type, count);
    if (!check.Allowed()) {
      if (type == 15) {
        ShowProcessRefusal(item);
      } else {
        ShowNotEnough(item, check.status);
      }
      return 0;
    }
  }
  const auto& profile = GameData::Profile();
  if (!profile) return 0;
  Inventory& inventory = profile->GetInventory();
  int result = 0;
  ItemRecordPtr perkRecord = owned;
  if (auto process = std::dynamic_pointer_cast<ItemProcess>(item)) perkRecord = process->GetItem();
  const bool noteSetPerk = (type == 16 || type == 17) && perkRecord;
  const SetPerkNote before = noteSetPerk ? NoteSetPerk(*perkRecord) : SetPerkNote{};
  switch (type) {
    case 1: case 2: case 3: case 8: case 9: case 11: case 13: case 17: case 18: case 19:
      result = ExecuteItemAction(item, type, type == 13 ? 0 : check.balanceLeft, count, extra);
      break;
    case 5:
      if (owned && owned->Count() > 0) {
        inventory.Equip(owned->Definition() ? owned->Definition() : item, true);
        result = 1;
      }
      break;
    case 6:
      if (owned && owned->Equipped()) {
        inventory.Unequip(owned->Definition() ? owned->Definition() : item, true);
        result = owned->Equipped() ? 0 : 1;
      }
      break;
    case 7: {
      if (!owned || owned->Count() <= 0) {
        Log::InfoFormat("item {0} is not owned and cannot be sold", item->Id);
        break;
      }
      const int64_t price = item->GetSellPrice();
      // A sale that would wrap the balance is refused before anything changes.
      if (!GameData::AddCoins(price)) {
        Log::ErrorFormat("item {0}: the sale would overflow the coins and was refused", item->Id);
        break;
      }
      if (owned->Equipped()) inventory.Unequip(owned->Definition() ? owned->Definition() : item, true);
      owned->SetCount(owned->Count() - 1);
      if (owned->Count() == 0) owned->SetEquipped(false);
      profile->RequestSave(false);
      result = 1;
      break;
    }
    case 12: {
      ItemRecordPtr record = GameData::GiveItem(item->Id, 1);
      if (record) {
        inventory.Equip(record->Definition() ? record->Definition() : item, true);
        profile->RequestSave(false);
        result = 1;
      }
      break;
    }
    case 14: result = 1; break;
    case 15: case 16: {
      auto process = std::dynamic_pointer_cast<ItemProcess>(item);
      if (!process) {
        Log::InfoFormat("item {0} is not an item process", item->Id);
        break;
      }
      result = type == 15 ? StartItemProcess(process) : item_process_flow::Finish(process, false);
      break;
    }
    default: break;
  }
  if (type == 16 || type == 17) {
    CountCounterGroup();
    profile->RequestSave(false);
    ClearCounterGroup();
  }
  if (noteSetPerk) {
    const SetPerkNote after = NoteSetPerk(*perkRecord);
    inventory.NotifyPerkChange(before.id, before.passes, after.id, after.passes);
  }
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
