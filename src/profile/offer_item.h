#pragma once
// A shop product made from a pack of the content service's item index, so that a pack can be
// listed, timed, priced and bought like a catalogue product. The pack's times are local seconds;
// its sale runs on the server's clock.
#include <cstdint>
#include <memory>
#include <string>

#include "content/items/shop_item.h"
#include "data/content_tables.h"

namespace riposte {

class OfferItem : public ShopItem {
 public:
  // Outside the catalogue's categories.
  static constexpr const char* kOfferCategory = "offer";

  // Id, title, details, the gem price and the hidden mark from the pack, and the shown sale
  // (RefreshSale).
  static std::shared_ptr<OfferItem> CreateFromPack(const PackDef& pack);
  // The shown sale, in the second sale slot: the pack's end time, timed, the amount of the
  // first entry of its loot record (without one, of its own first content), the price as text
  // and the saving against the reference pack as a whole percent (0 without a reference, or
  // when the reference's price is 0 or less).
  void RefreshSale();
  // |round to five (truncate((price - reference) / reference * 100))|, the division in float;
  // 0 for a reference price of 0 or less.
  static int SavingPercent(int64_t price, int64_t referencePrice);

  const PackDef& GetOffer() const { return offer_; }
  // Both times of the pack are set (above 0).
  bool HasPackTimes() const { return offer_.startTime > 0 && offer_.endTime > 0; }
  // start <= t < end, t in local seconds.
  bool IsAvailableAt(int64_t localSeconds) const;
  // The server's now in local seconds (the server clock plus the device's UTC offset).
  bool IsAvailable() const { return IsAvailableAt(ServerNowSeconds() + LocalOffset()); }
  // A dated pack within its window.
  bool HasValidOffer(int64_t localSeconds) const { return HasPackTimes() && IsAvailableAt(localSeconds); }
  // The pack's hidden mark, or a level outside the pack's window.
  bool IsHidden() const { return offer_.secondFlag || IsOutsideLevels(ProfileLevel()); }
  bool IsOutsideLevels(int32_t level) const { return level < offer_.minLevel || level > offer_.maxLevel; }
  const std::string& GetReferencePack() const { return offer_.reference; }
  // A t of 0 or less is the server's now in whole seconds; then as for any product.
  SaleOfferPtr GetActiveSale(int64_t t) const override;
  bool HasSaleInForce() const override { return GetActiveSale(0) != nullptr; }
  std::shared_ptr<ShopItem> NewInstance() const override { return std::make_shared<OfferItem>(*this); }

  // Whether the offer list shows the item; set by GameData::BuildOfferItems.
  bool Shown = false;

  // The server clock in whole seconds (`ProfileHosts::serverNowSeconds`; the game clock without
  // one), the device's UTC offset and the profile's level (0 without a profile).
  static int64_t ServerNowSeconds();
  static int64_t LocalOffset();
  static int32_t ProfileLevel();

 private:
  PackDef offer_;
};

using OfferItemPtr = std::shared_ptr<OfferItem>;

}  // namespace riposte
