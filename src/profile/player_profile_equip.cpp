#include "fight/loadout/fighter_loadout.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"

namespace riposte {

void PlayerProfile::ApplyEquipped(const ItemRecordPtr& record) {
  if (!record || !record->Definition()) return;
  const std::string& category = record->Definition()->Category;
  if (category.empty()) return;
  // The variant of the record's level is what the fighter wears; the id stays the item's.
  const ShopItemPtr& shown = record->Variant() ? record->Variant() : record->Definition();
  if (loadout_) {
    loadout_->SetSlotItem(category, shown);
    loadout_->RefreshItems();
  }
  WriteAttribute(category.c_str(), record->Id(), false);
}

}  // namespace riposte
