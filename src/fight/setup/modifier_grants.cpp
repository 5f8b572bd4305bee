/*
 * Presents fight entries as item grants, wrapping those that only hold grant data.
 */
#include "fight/internal/setup/modifier_grants.h"

namespace riposte {

const std::string* ModifierItemGrant::OwnedItemId() const {
  const ShopItemPtr& item = grant_->GetItemDefinition();
  return item ? &item->Id : nullptr;
}

// A grant source comes back as itself, with shared ownership; null or another kind gives null.
ItemGrantPtr AsItemGrant(const FightModifierPtr& entry) {
  if (auto grant = std::dynamic_pointer_cast<ItemGrantSource>(entry)) return grant;
  if (auto data = std::dynamic_pointer_cast<ItemGrantModifier>(entry)) {
    return std::make_shared<ModifierItemGrant>(std::move(data));
  }
  return nullptr;
}

}  // namespace riposte
