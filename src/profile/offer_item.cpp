/*
 * Turns a content pack into a shop item and works out the sale shown on it. CreateFromPack copies
 * the pack first and refreshes the sale last, because the refresh reads both that copy and the gem
 * price; a later change to either shows only after another RefreshSale. The time and level helpers
 * fall back to the game clock and to level 0 when no host clock or profile is set.
 */
#include "profile/offer_item.h"

#include <cmath>
#include <cstdlib>

#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "device/device_info.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"

namespace riposte {

std::shared_ptr<OfferItem> OfferItem::CreateFromPack(const PackDef& pack) {
  auto item = std::make_shared<OfferItem>();
  item->offer_ = pack;
  item->Category = kOfferCategory;
  item->Id = pack.id;
  item->Title = pack.title;
  item->Details = pack.description;
  item->GemPrice = pack.price;
  item->PlayerLevel = pack.minLevel;
  for (const auto& [name, amount] : pack.currencyPrices) item->CurrencyPrices.emplace_back(name, amount);
  item->RefreshSale();
  return item;
}

int OfferItem::SavingPercent(int64_t price, int64_t referencePrice) {
  // A reference that costs nothing gives no saving to show (and no division by it).
  if (referencePrice <= 0) return 0;
  // Negative when the pack is the cheaper one: 300 against 400 gives -25, and the sign is dropped
  // at the end, so 25 is shown.
  const float ratio =
      (static_cast<float>(price) - static_cast<float>(referencePrice)) / static_cast<float>(referencePrice) * 100.0f;
  // Bounded before the cast to int below, since converting a float outside int's range is
  // undefined; the negated test also catches a NaN.
  const float truncated = std::trunc(ratio);
  // Far outside any price pair the shop has: kept at the ends of the range.
  if (!(std::fabs(truncated) < 2.0e9f)) return 0;
  return std::abs(RuleState::RoundToFive(static_cast<int>(truncated)));
}

void OfferItem::RefreshSale() {
  const std::shared_ptr<ContentService> content = GameContent::Service();
  int64_t amount = 0;
  if (!offer_.record.empty()) {
    // A named record decides alone: when it is not found or has no items the amount stays 0, and
    // the pack's own contents are not consulted.
    const LootContainerDef* record = content ? content->FindRecord(offer_.record) : nullptr;
    if (record && !record->items.empty()) amount = record->items.front().Second;
  } else if (!offer_.contents.empty()) {
    amount = offer_.contents.front().second;
  }
  auto sale = std::make_shared<SaleOffer>();
  sale->EndTime = offer_.endTime;
  sale->Timed = true;
  sale->Amount = amount;
  sale->PriceText = engine::FormatInt(GemPrice);
  int percent = 0;
  const PackDef* reference =
      offer_.reference.empty() || !content ? nullptr : content->FindItemByName(offer_.reference);
  if (reference) percent = SavingPercent(GemPrice, reference->price);
  sale->DiscountText = engine::FormatInt(percent);
  // The second sale slot, as for money products.
  StoreSale = std::move(sale);
}

bool OfferItem::IsAvailableAt(int64_t localSeconds) const {
  // The end is exclusive, so windows that meet do not overlap: with 100 to 200, second 199 is
  // inside and 200 is not.
  return offer_.startTime <= localSeconds && localSeconds < offer_.endTime;
}

SaleOfferPtr OfferItem::GetActiveSale(int64_t t) const {
  return ShopItem::GetActiveSale(t > 0 ? t : ServerNowSeconds());
}

int64_t OfferItem::ServerNowSeconds() {
  const auto& clock = ProfileHosts::Current().serverNowSeconds;
  return clock ? clock() : RuleHooks::Current().GetGameTime();
}

int64_t OfferItem::LocalOffset() { return DeviceInfo::GetUtcOffsetSeconds(); }

int32_t OfferItem::ProfileLevel() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetProtectedInt() : 0;
}

}  // namespace riposte
