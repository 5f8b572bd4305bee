#pragma once
// A shop product made from a pack of the content service's item index, so that a pack can be
// listed, timed and shown like a catalogue product. The pack's times are local seconds.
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

  // Id, title, details and the hidden mark from the pack, and the shown sale: the pack's end
  // time, timed, the count of the pack's first content entry as its amount.
  static std::shared_ptr<OfferItem> CreateFromPack(const PackDef& pack);

  const PackDef& GetOffer() const { return offer_; }
  // Both times of the pack are set (above 0).
  bool HasPackTimes() const { return offer_.startTime > 0 && offer_.endTime > 0; }
  // start <= t < end, t in local seconds.
  bool IsAvailableAt(int64_t localSeconds) const;
  // A dated pack within its window.
  bool HasValidOffer(int64_t localSeconds) const { return HasPackTimes() && IsAvailableAt(localSeconds); }
  // The pack's hidden mark.
  bool IsHidden() const { return offer_.secondFlag; }
  const std::string& GetReferencePack() const { return offer_.reference; }
  std::shared_ptr<ShopItem> NewInstance() const override { return std::make_shared<OfferItem>(*this); }

  // Whether the offer list shows the item; set by GameData::BuildOfferItems.
  bool Shown = false;

 private:
  PackDef offer_;
};

using OfferItemPtr = std::shared_ptr<OfferItem>;

}  // namespace riposte
