// Another player's client profile, as packed bytes from the server: any bytes decode to nothing
// or to an object of at most 64 items, the same twice, and the shared unpacking bound is left as
// it was; the items then go on a fighter, each in the slot of its kind or not at all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "content/items/shop_catalog.h"
#include "core/system/compression.h"
#include "data/content_tables.h"
#include "fight/loadout/fighter_loadout.h"
#include "online/profile_sync.h"

namespace {

// One product of each slot kind, one of no slot, and one excluded.
void FillCatalog() {
  static bool filled = false;
  if (filled) return;
  filled = true;
  const char* products[][2] = {{"blade", "weapon"}, {"shield", "armor"}, {"helm", "helmet"}, {"boots", "charm"},
                               {"band", "ring"},    {"potion", "plain"}, {"old", "weapon"}};
  for (const auto& [id, category] : products) {
    auto item = std::make_shared<riposte::ShopItem>();
    item->Id = id;
    item->Category = category;
    riposte::ShopCatalog::Instance().Add(item);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::ClientProfileNames;
  using riposte::ProfileSync;
  const std::span<const uint8_t> bytes(data, size);
  const std::size_t bound = riposte::Compression::MaxOutput();
  const auto profile = ProfileSync::ParseClientProfile(bytes);
  if (riposte::Compression::MaxOutput() != bound) __builtin_trap();
  if (profile && !profile->IsObject()) __builtin_trap();
  if (size > ProfileSync::kMaxPackedBytes && profile) __builtin_trap();
  const auto again = ProfileSync::ParseClientProfile(bytes);
  if (static_cast<bool>(again) != static_cast<bool>(profile)) __builtin_trap();
  if (ProfileSync::GetLastActivity(profile) != ProfileSync::GetLastActivity(again)) __builtin_trap();
  if (ProfileSync::GetLastActivity(profile) < 0) __builtin_trap();
  if (ProfileSync::GetItemIds(profile).size() > static_cast<std::size_t>(ProfileSync::kMaxItems)) __builtin_trap();

  FillCatalog();
  riposte::NameSet excluded;
  excluded.Add("old");
  riposte::FighterLoadout first;
  riposte::FighterLoadout second;
  ProfileSync::PutOnItems(profile, first, &excluded);
  ProfileSync::PutOnItems(again, second, &excluded);
  riposte::SlotRecord a;
  riposte::SlotRecord b;
  first.SaveSlots(a);
  second.SaveSlots(b);
  if (!(a == b)) __builtin_trap();
  for (const std::string_view kind : ClientProfileNames::kSlotKinds) {
    const auto item = first.GetSlotItem(std::string(kind), {});
    if (item && (item->Category != kind || item->Id == "old")) __builtin_trap();
  }
  if (first.isPlayer || !first.autoControl || first.inputControl) __builtin_trap();
  return 0;
}
