#include "services/shop.h"

#include "core/sound/sound_cues.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"

namespace riposte {

int64_t Shop::PriceInGems(const ShopItem& product) { return product.GetPrice(); }

bool Shop::CheckPrice2(const ShopItemPtr& product) {
  const auto& profile = GameData::Profile();
  if (!product || !profile) return false;
  const int64_t price = PriceInGems(*product);
  if (profile->GetGems() < price) {
    GameRules::ShowNotEnough(product, kNotEnoughGems);
    return false;
  }
  GameData::GiveItem(product, 1, -1, false, false);
  SoundCues::PlayPurchase();
  // Read again: nothing runs between the check and the charge.
  profile->SetGems(profile->GetGems() - price, kChargeReason);
  profile->RequestSave(false);
  RecordPurchase(product, kGemsIndex, false);
  FirePurchaseTrigger(product);
  return true;
}

void Shop::RecordPurchase(const ShopItemPtr& product, int currencyIndex, bool buyOut) {
  GameServices::Current().AddJournalEvent(
      kPurchaseJournalKind, {product ? product->Id : std::string(), engine::FormatInt(currencyIndex), buyOut ? "1" : "0"});
}

void Shop::FirePurchaseTrigger(const ShopItemPtr& product) {
  (void)product;
  if (GameData::FireTrigger(kPurchaseTrigger)) GameData::RunPendingScripts();
}

}  // namespace riposte
