/*
 * Flags catalogue products as new when the player reaches their level, and hands an equipped
 * record on to the profile.
 */
#include "content/items/shop_catalog.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"

namespace riposte {

void Inventory::MarkNewForLevel(int32_t level) {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  for (const ShopItemPtr& item : ShopCatalog::Instance().Products()) {
    if (!item || !item->Available || item->HasSaleInForce()) continue;
    // Without a profile, just a product with an empty unlock key counts as unlocked. Levels must
    // match exactly: a level 5 product is not flagged at level 6.
    const bool unlocked = profile ? profile->IsEmptyOrKnown(item->UnlockKey) : item->UnlockKey.empty();
    if (unlocked && item->PlayerLevel == level) item->SetNew(true);
  }
}

void Inventory::ApplyEquipped(const ItemRecordPtr& record) {
  // The owner of the saves is the profile that holds this inventory.
  if (auto* profile = dynamic_cast<PlayerProfile*>(save_owner_)) profile->ApplyEquipped(record);
}

}  // namespace riposte
