// Item jobs bought and applied through the rules, the registry bonus of an owned item, the shop
// opening and the milestones granted on the service's first load.
#include <algorithm>
#include <utility>

#include "content/config/object_registry.h"
#include "content/items/shop_catalog.h"
#include "content/rules/perk_scheme.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "profile/game_data.h"
#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/item_queries.h"
#include "profile/player_profile.h"
#include "profile/profile_record_lists.h"

namespace riposte {

// Gives 1 for a completed purchase and 0 for a null item, an entry without a job or another answer
// of the flow. The same host creates the job and runs it.
int GameData::BuyItemJob(const ItemRecordPtr& item, const std::string& entry) {
  if (!item) return 0;
  ItemJobHost& host = ItemJobHost::Current();
  const std::shared_ptr<ItemProcess> job = host.CreateJob(item, entry);
  if (!job) {
    Log::Info("no job " + entry + " for item " + item->Id());
    return 0;
  }
  // Only a plain 1 counts as bought, whatever else the flow answers.
  return host.RunPurchase(job, item, kJobPriceKind) == 1 ? 1 : 0;
}

bool GameData::ApplyItemJob(const std::shared_ptr<ItemProcess>& job) {
  if (!job) return false;
  return ItemJobHost::Current().ApplyJob(job) == 1;
}

// Does nothing without a profile or a hook table. A reached entry that already has a flag is
// skipped before anything is written, so its flag and id stay as they are.
void GameData::GrantMilestones() {
  const auto& profile = Profile();
  CollectionHooks& collection = CollectionHooks::Current();
  if (!profile || !collection.HasTable()) return;
  ProfileRecordLists& lists = profile->GetRecordLists();
  for (CollectionHooks::Entry* entry : collection.ReachedEntries()) {
    if (!entry || entry->id.empty() || lists.FindFlag(entry->id)) continue;
    lists.SetFlagFor(*entry, false, false);
    lists.AddId(entry->id);
  }
}

// Walks all entries, reached or not, and sets flags only; unlike GrantMilestones it adds no id. An
// existing flag is not written over.
void GameData::SyncRecordLists() {
  const auto& profile = Profile();
  if (!profile) return;
  ProfileRecordLists& lists = profile->GetRecordLists();
  for (CollectionHooks::Entry* entry : CollectionHooks::Current().AllEntries()) {
    if (!entry || entry->id.empty() || lists.FindFlag(entry->id)) continue;
    lists.SetFlagFor(*entry, false, true);
  }
}

std::int64_t ItemQueries::SumRegistryBonus(const ShopItem* product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return 0;
  const ItemRecordPtr item = profile->GetInventory().FindById(product);
  if (!item) return 0;
  std::int64_t sum = 0;
  for (const PerkScheme* scheme : ObjectRegistry::Instance().RecipesFor(*item)) {
    // A negative count adds nothing instead of lowering the bonus: counts of 2, -1 and 3 give 5.
    if (scheme) sum += std::max(0, scheme->GetPerkCount(item.get()));
  }
  return sum;
}

bool ItemQueries::OpenShop(int tab, const std::string& text) {
  ItemJobHost& host = ItemJobHost::Current();
  const std::optional<std::string> origin = host.ShopOrigin();
  // The view points into origin, which therefore has to stay alive until the lookup returns.
  const int code = NameCodeTable::Lookup(origin ? std::optional<std::string_view>(*origin) : std::nullopt);
  host.ReportShopOpen(code, tab);
  ScreenArgs args;
  args.screen = tab;
  if (!text.empty()) {
    // On the text tab the text is passed on as it is; on other tabs it has to resolve to a
    // product, whose id is passed. Text without a product leaves args.second untouched and the
    // screen is still shown.
    if (tab == kTextTab) {
      args.first = text;
    } else if (const ShopItemPtr product = ShopCatalog::Instance().FindForText(text)) {
      args.second = product->Id;
    }
  }
  return ScreenManager::Instance().Show(ScreenIds::kList, args, nullptr, true);
}

}  // namespace riposte
