// The game object's shortcuts to the current profile's balances, the rewards it applies, the
// countdown sources and the once-a-second tick.
#include <algorithm>
#include <limits>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/xml_ext.h"
#include "foundation/event_behaviour.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "generic/profile_timers.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/entry_group.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/inventory_names.h"
#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// a + b, or nothing when it would wrap.
bool CheckedAdd(std::int64_t a, std::int64_t b, std::int64_t& sum) {
  // The limits are tested before adding, because signed overflow is undefined in C++. For b = 5
  // the largest accepted a is kMax - 5. On refusal sum keeps its old value.
  if ((b > 0 && a > kMax - b) || (b < 0 && a < kMin - b)) return false;
  sum = a + b;
  return true;
}

// The queue shared by AddPendingEntry, FlushPendingEntries and DropPendingEntries; it lives as
// long as the process and does not belong to a profile.
std::vector<std::shared_ptr<MapNode>>& Pending() {
  static std::vector<std::shared_ptr<MapNode>> pending;
  return pending;
}

// Holds the hub and the listener together, so that unsubscribing removes the same listener from
// the same hub it was added to, even if the current hub has changed since.
struct TickState {
  engine::Ref<EventHub> hub;
  EventBehaviour::Listener listener;
  bool subscribed = false;
  bool timedItems = true;
};

TickState& Tick() {
  static TickState state;
  return state;
}

// What a due timer ends: the item shown at its target grade, else the effective one.
ShopItemPtr TimerDefinition(const ItemRecord& item) {
  if (item.TargetLevel() > 0) return item.Definition();
  return item.Variant() ? item.Variant() : item.Definition();
}

}  // namespace

bool GameData::AddExperience(std::int32_t amount) {
  const auto& profile = Profile();
  return profile ? profile->AddExperience(amount) : false;
}

// The delta may be negative. A result below zero or past the 64-bit range is refused as a whole
// and the balance stays: 50 coins with a delta of -60 would give -10, so the call returns false.
bool GameData::AddCoins(std::int64_t delta) {
  const auto& profile = Profile();
  std::int64_t next = 0;
  if (!profile || !CheckedAdd(profile->GetCoins(), delta, next) || next < 0) return false;
  profile->SetCoins(next);
  return true;
}

bool GameData::SetCoins(std::int64_t value) {
  const auto& profile = Profile();
  if (!profile || value < 0) return false;
  profile->SetCoins(value);
  return true;
}

bool GameData::AddGems(std::int64_t delta, int reason, bool paid) {
  const auto& profile = Profile();
  std::int64_t next = 0;
  if (!profile || !CheckedAdd(profile->GetGems(), delta, next) || next < 0) return false;
  profile->SetGems(next, reason, paid);
  return true;
}

bool GameData::SetGems(std::int64_t value, int reason, bool paid) {
  const auto& profile = Profile();
  if (!profile || value < 0) return false;
  profile->SetGems(value, reason, paid);
  return true;
}

bool GameData::AddEnergy(std::int32_t delta) {
  const auto& profile = Profile();
  return profile ? profile->AddEnergy(delta) : false;
}

// Looks the id up in the catalogue first and then in the game services. An owned item only has its
// count raised; otherwise a new element is added to the profile's item list and a record is built
// over it, so the saved document and the inventory grow together.
ItemRecordPtr GameData::GiveItem(const std::string& itemId, std::int32_t count) {
  const auto& profile = Profile();
  if (!profile || itemId.empty()) return nullptr;
  ShopItemPtr item = ShopCatalog::Instance().FindById(itemId);
  if (!item) item = GameServices::Current().FindShopItem(itemId);
  if (!item) {
    Log::Error("A reward names an item the catalogue does not have: " + itemId);
    return nullptr;
  }
  Inventory& inventory = profile->GetInventory();
  if (ItemRecordPtr owned = inventory.FindItem(itemId)) {
    // Added in 64 bits and then clamped, so a count at the 32-bit maximum stays there instead of
    // wrapping, and a negative count cannot take the item below zero.
    const std::int64_t next = std::int64_t{owned->Count()} + count;
    owned->SetCount(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max())));
    return owned;
  }
  pugi::xml_node list = profile->element().child(inventory_names::kItemList);
  if (!list) list = profile->element().append_child(inventory_names::kItemList);
  pugi::xml_node element = list.append_child("Item");
  XmlExt::GetOrAddAttribute(element, inventory_names::kItemIdAttribute).set_value(itemId.c_str());
  auto record = std::make_shared<ItemRecord>(element);
  record->SetDefinition(item);
  record->SetCount(count);
  return inventory.AddRecord(record, false);
}

// The result is that of AddExperience alone. A coin or gem amount that does not fit is logged and
// skipped while the rest is still applied, so false does not mean that the reward failed.
bool GameData::ApplyReward(const RewardSummary& summary) {
  if (!Profile()) {
    Log::Error("A reward was not applied: no current profile");
    return false;
  }
  const std::int64_t coins = summary.money;
  const std::int64_t gems = summary.secondAmount;
  const std::int32_t experience = summary.intTotal;
  const bool levelRose = AddExperience(experience);
  if (coins > 0 && !AddCoins(coins)) Log::Error("A coin reward would overflow the balance and was not applied");
  if (gems > 0 && !AddGems(gems, PlayerProfile::kReasonReward, false)) {
    Log::Error("A gem reward would overflow the balance and was not applied");
  }
  PlayerProfile& profile = *Profile();
  // Reward amounts are 64-bit but the counters and named currencies take 32 bits; a plain cast
  // could turn a large reward into a negative one.
  const auto clampCount = [](std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  for (const RewardAmountEntry& entry : summary.counters) {
    const CounterDef* definition = CounterDefList::Instance().FindByName(entry.name);
    // The tuning list is a fallback: it is used only when the definition list has no such name,
    // and its first match stays. A name found in neither has no kind to hold it back and is added
    // below.
    for (const CounterDef& known : PlayerProfile::GetTuning().counters) {
      if (!definition && known.name == entry.name) definition = &known;
    }
    // Counters of other kinds wait for the panel switch.
    if (!profile.IsPanelSwitch() && definition && definition->kind != 0) continue;
    profile.AddCounterByName(entry.name, clampCount(entry.amount));
  }
  for (const RewardAmountEntry& entry : summary.currencies) {
    profile.AddNamedCurrency(entry.name, clampCount(entry.amount));
  }
  // One unit for each entry, through the overload that takes an id.
  for (const RewardItemEntry& entry : summary.items) GiveItem(entry.itemId, 1);
  profile.RequestSave(false);
  return levelRose;
}

// The deadline is a point in time, clock plus duration: clock 1000 and duration 600 give 1600. A
// sum past the range becomes the largest time instead of wrapping into the past.
void GameData::StartDeadline() {
  if (const auto& profile = Profile()) {
    std::int64_t end = 0;
    if (!CheckedAdd(GetClock(), PlayerProfile::GetTuning().deadlineDuration, end)) end = kMax;
    profile->SetDeadline(end);
  }
}

void GameData::ClearDeadline() {
  if (const auto& profile = Profile()) profile->SetDeadline(0);
}

void GameData::MarkNotificationPrompt() {
  if (const auto& profile = Profile()) profile->CountNotificationPrompt();
}

// Only records bound to a set-up are tallied, and one save request covers them all.
void GameData::AfterFight() {
  const auto& profile = Profile();
  if (!profile) return;
  for (const auto& record : profile->GetProgressRecords()) {
    if (record->GetSetup()) record->AddTally();
  }
  profile->RequestSave(false);
}

// Compared by pointer, so the same entry queued twice counts one attempt at the next flush.
void GameData::AddPendingEntry(const std::shared_ptr<MapNode>& entry) {
  if (!entry) return;
  auto& pending = Pending();
  if (std::find(pending.begin(), pending.end(), entry) == pending.end()) pending.push_back(entry);
}

void GameData::FlushPendingEntries() {
  // A completion may queue another entry: take the list first.
  std::vector<std::shared_ptr<MapNode>> pending;
  // The swap leaves the shared queue empty, so an entry added while this loop runs waits for the
  // next flush and cannot invalidate the iteration.
  pending.swap(Pending());
  if (pending.empty()) return;
  for (const auto& entry : pending) {
    // A series counts its attempt itself and sets its stages back to pending.
    if (auto* series = dynamic_cast<FightSeriesEntry*>(entry.get()); series && series->HasDraw()) {
      series->NextAttempt();
    } else if (const auto& state = entry->GetProgress()) {
      state->SetRunCount(state->GetRunCount() + 1);
    }
  }
  if (const auto& profile = Profile()) profile->RequestSave(false);
}

std::size_t GameData::PendingEntryCount() { return Pending().size(); }

void GameData::DropPendingEntries() { Pending().clear(); }

// Turns a point in time into the time left on the clock snapshot, never below zero: with the clock
// at 100, a time of 130 gives 30 and a time of 90 gives 0.
std::int64_t GameData::TimeLeft(std::int64_t time) {
  std::int64_t left = 0;
  // time - clock; a difference past the top stays there.
  const std::int64_t clock = GetClock();
  // The smallest value has no positive counterpart, so it is caught before the negation. When the
  // difference does not fit, comparing the two times tells whether the answer is the top of the
  // range or zero.
  if (clock == kMin || !CheckedAdd(time, -clock, left)) return time > clock ? kMax : 0;
  return std::max<std::int64_t>(0, left);
}

// The profile's value is used as time already left, so unlike the other countdowns it does not go
// through TimeLeft.
std::int64_t GameData::EnergyCountdown() {
  const auto& profile = Profile();
  if (!profile) return 0;
  const std::int64_t left = profile->GetNextEnergyTime();
  return left > 0 ? left : 0;
}

std::int64_t GameData::DeadlineCountdown() {
  const auto& profile = Profile();
  if (!profile) return 0;
  return TimeLeft(profile->GetDeadline());
}

std::int64_t GameData::ItemTimerCountdown(const ItemRecord* item) {
  return item ? TimeLeft(item->TimerEnd()) : 0;
}

// No name, no profile, an unknown timer and an ended one all give 0; a caller that must tell them
// apart has to ask the value store.
std::int64_t GameData::NamedTimeCountdown(const std::string* name) {
  const auto& profile = Profile();
  if (!name || !profile) return 0;
  if (const auto timer = profile->GetValueStore().FindByName(*name)) return TimeLeft(timer->deadline());
  return 0;
}

void GameData::TickGroups(std::int64_t now) {
  // Each copy is taken when its list's turn comes, so a change the first groups make to the third
  // list is still seen in the same tick.
  for (auto* list : {&GetFirstGroups(), &GetSecondGroups(), &GetThirdGroups()}) {
    // An update may change the lists: walk a copy.
    const std::vector<EntryGroupPtr> groups = *list;
    for (const auto& group : groups) {
      if (group) group->UpdateEntries(now);
    }
  }
}

void GameData::TickProfile(std::int64_t now) {
  if (const auto& profile = Profile()) profile->RegenerateEnergy(now);
}

// Ends the due item timers. An upgrade only has its timer reset; other items run through the
// purchase flow with the timer-end price kind, which is how the waited-for unit is handed over,
// and then leave the inventory's timers.
void GameData::ExpireItemTimers(std::int64_t now) {
  // Held here: a script run by a handler may replace the profile.
  const std::shared_ptr<PlayerProfile> profile = Profile();
  if (!profile) return;
  Inventory& inventory = profile->GetInventory();
  // Handlers may change the inventory: walk the list taken before.
  const std::vector<ItemRecordPtr> items = inventory.GetTimedItems();
  // Upgrades go into handled but not into expired: a tick that ends only upgrades refreshes the
  // level state below without sending the expired event.
  std::vector<ItemRecordPtr> handled;
  std::vector<ItemRecordPtr> expired;
  for (const ItemRecordPtr& item : items) {
    // An end of zero or less means that no timer runs. The end itself counts as due: with an end
    // of 100, a tick at 99 skips the item and one at 100 takes it.
    if (!item || item->TimerEnd() <= 0 || now < item->TimerEnd()) continue;
    const ShopItemPtr definition = TimerDefinition(*item);
    if (!definition) continue;
    handled.push_back(item);
    if (definition->Category == kUpgradeKind) {
      ResetItemTimer(definition);
      continue;
    }
    // A copy: the flow may install the hooks again.
    const auto flow = GetPurchaseHooks().purchaseFlow;
    if (!flow) {
      Log::Error("No purchase flow for the item whose timer ended: " + definition->Id);
    } else if (flow(definition, item, kTimerEndPriceKind) != 1) {
      Log::Info("The purchase flow did nothing for the item whose timer ended: " + definition->Id);
    }
    // Called after the flow, so the flow still meets the item before its timer is closed, and
    // called even when the flow is missing or did nothing.
    inventory.OnTimerEnd(item);
    expired.push_back(item);
  }
  // Sent once after the loop, so listeners get the whole batch when every item has been dealt
  // with.
  if (!expired.empty()) inventory.ItemsExpired.Invoke(expired);
  if (!handled.empty()) GameServices::Current().RefreshAfterLevelUp(profile->GetLevel());
}

// Follows the same pattern as the timers: the profile is held, a copy of the jobs is walked, and
// each due job runs its purchase before it is closed. An end time of zero or less is no running
// job.
void GameData::ExpireItemJobs(std::int64_t now) {
  const std::shared_ptr<PlayerProfile> profile = Profile();
  if (!profile) return;
  Inventory& inventory = profile->GetInventory();
  const std::vector<std::shared_ptr<ItemProcess>> jobs = inventory.GetJobs();
  for (const auto& job : jobs) {
    if (!job || job->GetEndTime() <= 0 || job->GetEndTime() > now) continue;
    ItemJobHost::Current().RunPurchase(job, job->GetItem(), kJobEndPriceKind);
    inventory.OnJobEnd(job, true);
  }
}

// The clock is set first because the countdowns and deadlines read that snapshot, not the hub.
// Groups and energy advance on every tick; the timed items and named timers below need a profile
// and the timed-items switch.
void GameData::OnClockTick() {
  const std::int64_t now = EventHub::Now();
  SetClock(now);
  TickGroups(now);
  TickProfile(now);
  const std::shared_ptr<PlayerProfile> profile = Profile();
  if (!profile || !TimedItemsEnabled()) return;
  // Never on the loader screen; during a fight only when its set-up kind is 0.
  const ScreenManager* screens = ScreenManager::Existing();
  // No screen manager counts as screen 0, which ends no item timers. Screen 5 ends them only with
  // set-up kind 0; other screens always do.
  const int screen = screens ? screens->GetCurrentScreen() : 0;
  if (screen != 0 && (screen != 5 || GameServices::Current().CurrentSetupKind() == 0)) {
    ExpireItemTimers(now);
    ExpireItemJobs(now);
  }
  // Outside the screen test on purpose of order: named timers expire on every screen, also while
  // item timers are held back.
  profile->GetValueStore().ExpireUpTo(now);
}

bool GameData::RequestPackPurchase(const std::string& packId, const std::string& currency) {
  (void)currency;
  // Copied before the call, so the function stays alive even if the hooks are replaced while it
  // runs. The flag passed on separates this request (false) from a content pack's (true).
  const auto request = GetPurchaseHooks().requestPack;
  if (!request) {
    Log::Error("No pack shop to buy the pack " + packId);
    return false;
  }
  return request(packId, false);
}

bool GameData::RequestContentPackPurchase(const std::string& packId, const std::string& currency) {
  (void)currency;
  const auto request = GetPurchaseHooks().requestPack;
  if (!request) {
    Log::Error("No pack shop to buy the content pack " + packId);
    return false;
  }
  return request(packId, true);
}

// May be called again: the listener is added once, but the clock and the energy are settled on
// every call. Without a hub it returns before either, and a later call tries again.
void GameData::SubscribeClockTick() {
  TickState& state = Tick();
  if (!state.subscribed) {
    state.hub = EventHub::Instance();
    if (!state.hub) return;
    state.listener = EventBehaviour::Listener(&state, [](HubEvent&) { GameData::OnClockTick(); });
    state.hub->AddListener(EventHub::kTickKey, state.listener);
    state.subscribed = true;
  }
  // The snapshot is current from here on, not only after the first second: the scripts that
  // run as the profile loads set and read timers against it. The energy is settled with it, so
  // a refill clock the load starts is part of the load's own change (the launch count), not a
  // second write of the profile at the first tick.
  SetClock(EventHub::Now());
  TickProfile(GetClock());
}

// Clearing the flag and the hub lets a later SubscribeClockTick start over with the hub of that
// time. The timed-items switch keeps its value.
void GameData::UnsubscribeClockTick() {
  TickState& state = Tick();
  if (!state.subscribed) return;
  if (state.hub) state.hub->RemoveListener(EventHub::kTickKey, state.listener);
  state.hub = nullptr;
  state.subscribed = false;
}

// Makes new shop items on each call with just id, title and category filled in. The category
// matters most: Buy uses it to send the item to the pack hook instead of charging a balance.
std::vector<ShopItemPtr> GameData::GetOnlinePacks() {
  std::vector<ShopItemPtr> packs;
  const std::shared_ptr<ContentService> content = GameContent::Service();
  const std::shared_ptr<ItemIndexTable> index = content ? content->GetItemIndex() : nullptr;
  if (!index) return packs;
  for (const PackDef& definition : index->packs) {
    auto pack = std::make_shared<ShopItem>();
    pack->Id = definition.id;
    pack->Title = definition.title;
    pack->Category = kPackKind;
    packs.push_back(std::move(pack));
  }
  return packs;
}

bool GameData::IsClockTickSubscribed() { return Tick().subscribed; }
bool GameData::TimedItemsEnabled() { return Tick().timedItems; }
void GameData::SetTimedItemsEnabled(bool enabled) { Tick().timedItems = enabled; }

}  // namespace riposte
