#include "profile/offer_item.h"

#include "platform/engine/number_format.h"

namespace riposte {

std::shared_ptr<OfferItem> OfferItem::CreateFromPack(const PackDef& pack) {
  auto item = std::make_shared<OfferItem>();
  item->offer_ = pack;
  item->Category = kOfferCategory;
  item->Id = pack.id;
  item->Title = pack.title;
  item->Details = pack.description;
  auto sale = std::make_shared<SaleOffer>();
  sale->EndTime = pack.endTime;
  sale->Timed = true;
  sale->Amount = pack.contents.empty() ? 0 : pack.contents.front().second;
  sale->PriceText = engine::FormatInt(item->GemPrice);
  sale->DiscountText = engine::FormatInt(int64_t{0});
  // The second sale slot, as for money products.
  item->StoreSale = std::move(sale);
  return item;
}

bool OfferItem::IsAvailableAt(int64_t localSeconds) const {
  return offer_.startTime <= localSeconds && localSeconds < offer_.endTime;
}

}  // namespace riposte
