// The game's offer list, made from the content service's packs.
#include <memory>
#include <vector>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "profile/game_data.h"
#include "profile/internal/offer_id_match.h"
#include "profile/offer_item.h"

namespace riposte {

// Works in two passes, because an offer may match an item that stands later in the list: the first
// pass makes every item, the second settles which ones are shown.
std::vector<std::shared_ptr<OfferItem>> GameData::BuildOfferItems(std::int64_t localNow) {
  std::vector<std::shared_ptr<OfferItem>> result;
  const std::shared_ptr<ContentService> content = GameContent::Service();
  const std::shared_ptr<ItemIndexTable> index = content ? content->GetItemIndex() : nullptr;
  if (!index) return result;
  std::vector<std::shared_ptr<OfferItem>> valid;
  for (const PackDef& pack : index->packs) {
    result.push_back(OfferItem::CreateFromPack(pack));
    if (result.back()->HasValidOffer(localNow)) valid.push_back(result.back());
  }
  for (const auto& item : valid) {
    item->Shown = !item->IsHidden();
    // A running sale's store id takes precedence over the item's own; an item with neither has
    // nothing to match.
    const std::string& storeId = item->StoreSale ? item->StoreSale->StoreProductId : item->StoreProductId;
    if (storeId.empty()) continue;
    const OfferIdMatch match(storeId);
    for (const auto& other : result) {
      if (!match(*other)) continue;
      // The plain product gives way while its offer runs.
      other->Shown = !item->IsAvailableAt(localNow);
      // Only the first match in pack order is changed.
      break;
    }
  }
  return result;
}

std::vector<std::shared_ptr<OfferItem>> GameData::BuildOfferItems() { return BuildOfferItems(ShopItem::LocalNow()); }

// One list for the whole process, handed out by reference. A refresh replaces its contents, so
// keep a copied pointer to an item, not an iterator.
std::vector<std::shared_ptr<OfferItem>>& GameData::OfferItems() {
  static std::vector<std::shared_ptr<OfferItem>> items;
  return items;
}

void GameData::RefreshOfferItems() { OfferItems() = BuildOfferItems(); }

}  // namespace riposte
