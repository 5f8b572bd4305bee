/*
 * Shop steps with two kinds of flow. Setting an offer changes the catalog's product and finishes
 * inside Start. Buying a pack and receiving a gift send a request and return; the answer arrives
 * in a callback, which applies the result and continues with the Yes or No branch.
 * AnsweredBranchStep guards those callbacks: each Start opens a new wait, and an answer counts
 * only if its token belongs to the current wait and none was taken before. The guard has to be
 * checked before a callback touches the step.
 */
#include "quests/steps/purchase_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/timed_entry.h"
#include "protocol/player_messages.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/pack_shop.h"

namespace riposte {

namespace n = script_names;

namespace {

// Cuts toward zero, so 2.9 gives 2. Non-finite input gives 0, and the clamp comes before the cast
// because an out-of-range conversion is undefined.
std::int32_t PurchaseStepsWholeNumber(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

void RegisterPurchaseSteps() {
  RegisterStepKind<SetShopOfferStep>();
  RegisterStepKind<RestartTimedSetsStep>();
  RegisterStepKind<BuyPackStep>();
  RegisterStepKind<ReceiveGiftStep>();
}

void SetShopOfferStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Product = element.attribute(n::kProduct).as_string("");
  Discount = element.attribute(n::kDiscount).as_string("");
  Enabled = element.attribute(n::kEnabled).as_string("");
  // Defaults to the text "0" because the field is evaluated as an expression later; the duration
  // does the same, so a missing one means no time limit.
  OfferAmount = element.attribute(n::kOfferAmount).as_string("0");
  PriceText = element.attribute(n::kPriceText).as_string("");
  Duration = element.attribute(n::kDuration).as_string("0");
  OfferFlag = element.attribute(n::kOfferFlag).as_string("");
}

void SetShopOfferStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // The result is not used here: the step finishes whether or not an offer was added.
  Apply();
  Finish();
}

// Sets or removes an offer on a product or on one of its variants. Returns true only when a new
// offer was stored; a removal, an unknown product and a refused offer all return false.
bool SetShopOfferStep::Apply() {
  const TemplateData data = StepTemplate(Data);
  const std::string productText = TemplateText::GetText(data, std::string_view(Product));
  const std::size_t bar = productText.find('|');
  const std::string productId = productText.substr(0, bar);
  // A negative variant means the product itself. "pack|2" addresses variant 2 of "pack", while
  // "pack" and "pack|" both keep -1. The part after the bar may be an expression.
  int variant = -1;
  if (bar != std::string::npos && bar + 1 < productText.size()) {
    variant = PurchaseStepsWholeNumber(
        TemplateText::ExpandToDouble(data, std::string_view(productText).substr(bar + 1)));
  }
  const float discount = TemplateText::GetFloat(data, std::string_view(Discount));
  const bool enabled = TemplateText::GetFlag(data, std::string_view(Enabled));
  const bool flag = TemplateText::GetFlag(data, std::string_view(OfferFlag));
  const std::int32_t amount =
      PurchaseStepsWholeNumber(TemplateText::ExpandToDouble(data, std::string_view(OfferAmount)));
  const std::string priceText =
      PriceText.empty() ? std::string() : TemplateText::GetValueText(data, std::string_view(PriceText));
  const std::int32_t duration =
      PurchaseStepsWholeNumber(TemplateText::ExpandToDouble(data, std::string_view(Duration)));

  const ShopItemPtr product = ShopCatalog::Instance().FindById(productId);
  if (!product) {
    Log::ErrorFormat("No product '{0}' for an offer ('{1}')", productId, Product);
    return false;
  }
  // An end time of 0 goes with Timed being false. At a local time of 10000, a duration of 3600
  // ends the offer at 13600, while 0 or less leaves it without an end.
  const std::int64_t expiry = duration > 0 ? ShopItem::LocalNow() + duration : 0;
  // Shared by both kinds of offer, which differ in label and base price. It captures locals by
  // reference and must therefore not outlive this call.
  const auto makeOffer = [&](const std::string& name, std::int64_t price) {
    auto offer = std::make_shared<SaleOffer>();
    offer->Label = name;
    offer->EndTime = expiry;
    offer->Timed = duration > 0;
    offer->Amount = amount;
    offer->PriceText = priceText;
    offer->Flag1 = flag;
    // A positive discount takes precedence over the script's price text: 25 on a base price of 200
    // gives 0.75 * 200 = 150. Otherwise the price text stays and no discount text is set.
    if (discount > 0.0f) {
      const double reduced = (100.0 - static_cast<double>(discount)) / 100.0 * static_cast<double>(price);
      offer->PriceText = engine::FormatDouble(reduced);
      offer->DiscountText = engine::FormatFloat(discount);
    }
    // Copied last, so it matches the price text whichever way that was chosen.
    offer->PriceNumber = offer->PriceText;
    return offer;
  };

  bool added = false;
  if (enabled) {
    if (variant < 0) {
      // An offer already on the product is not overwritten; the attempt is logged and the result
      // stays false.
      if (product->ScriptSale) {
        Log::ErrorFormat("The product '{0}' has an offer already: it is kept", product->Id);
      } else {
        product->ScriptSale = makeOffer(product->Title, product->GetBasePrice());
        added = true;
      }
    } else {
      const ShopItemPtr variantItem = product->GetVariantByLevel(variant);
      // A variant's offer can only fill a key that the product already lists, and it replaces what
      // is stored there. The variant item must exist too, because its base price is needed.
      if (product->LevelSales && product->LevelSales->contains(variant) && variantItem) {
        auto offer = makeOffer(product->StoreTitle.empty() ? std::string(kVariantName) : product->StoreTitle,
                               variantItem->GetBasePrice());
        offer->SpareText = kVariantNote;
        (*product->LevelSales)[variant] = std::move(offer);
        added = true;
      } else {
        Log::ErrorFormat("The product '{0}' lists no offer of variant {1}", product->Id, variant);
      }
    }
  } else if (variant < 0) {
    product->ClearSales();
  } else {
    product->RemoveLevelSale(variant);
  }

  // The screen is updated after the catalog, so refreshed panels can read the new state. This also
  // runs when an offer was refused.
  const std::shared_ptr<InventoryScreenView> screen = StepHooks::Current().InventoryScreen();
  if (!screen) return added;
  if (screen->ShowsProduct(product->Id)) screen->RefreshPanels();
  // The marker is hidden only on removal; the short-circuit keeps HideOfferMarker from being
  // called while an offer is being enabled.
  if (!enabled && !screen->HideOfferMarker(product->Id)) {
    Log::ErrorFormat("The inventory screen has no view of '{0}'", product->Id);
  }
  return added;
}

void RestartTimedSetsStep::Act() { TimedEntry::RestartAll(false); }

// Opens a wait and returns a weak token for the callback. The token's identity and lifetime
// matter, not its number. Replacing wait_ drops this step's hold on the earlier token, so an
// answer to an earlier run no longer matches.
std::weak_ptr<int> AnsweredBranchStep::BeginWait() {
  wait_ = std::make_shared<int>(0);
  waiting_ = true;
  return wait_;
}

// True at most once for each wait. A token that has expired, belongs to an earlier wait or was
// answered already gives false, and the caller must then leave the step alone.
bool AnsweredBranchStep::TakeAnswer(const std::weak_ptr<int>& wait) {
  const std::shared_ptr<int> current = wait.lock();
  if (!current || current != wait_ || !waiting_) return false;
  waiting_ = false;
  return true;
}

void BuyPackStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  ItemId = element.attribute(n::kItemId).as_string("");
  ShowReward = element.attribute(n::kShowReward).as_bool(true);
}

void BuyPackStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  const std::string pack = TemplateText::GetValueText(StepTemplate(Data), std::string_view(ItemId));
  // Opened before the purchase is requested, so an answer delivered inside the call still finds a
  // wait.
  const std::weak_ptr<int> wait = BeginWait();
  PackShop::Instance().BuyPack(pack, [this, wait](PackPurchase& purchase) {
    // The wait token dies with the step, so a late answer never reaches a step that is gone.
    if (wait.expired() || !TakeAnswer(wait)) return;
    OnBought(purchase);
  });
}

// A status other than success takes the No branch and applies nothing. Success without loot still
// takes the Yes branch.
void BuyPackStep::OnBought(PackPurchase& purchase) {
  if (purchase.status != PackPurchaseStatus::Succeeded) {
    No.RunNext(Data);
    return;
  }
  if (purchase.loot) {
    // The loot is applied regardless of ShowReward, which only controls the display.
    PackShop::Instance().ApplyLoot(*purchase.loot);
    if (ShowReward) StepHooks::Current().ShowLootReward(*purchase.loot);
  }
  Yes.RunNext(Data);
}

void ReceiveGiftStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void ReceiveGiftStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  protocol::Str request;
  request.set_value(TemplateText::GetValueText(StepTemplate(Data), std::string_view(Name)));
  const std::weak_ptr<int> wait = BeginWait();
  StepHooks::Current().SendGiftRequest(request, [this, wait](const StepHooks::GiftAnswer& answer) {
    // Expiry is tested first because TakeAnswer is a member call and needs a living step.
    if (wait.expired() || !TakeAnswer(wait)) return;
    OnAnswer(answer);
  });
}

void ReceiveGiftStep::OnAnswer(const StepHooks::GiftAnswer& answer) {
  StepHooks& hooks = StepHooks::Current();
  // An answer marked ok but carrying no response counts as a failure too. The used-gift code only
  // selects another body text; both cases take the No branch.
  if (!answer.ok || !answer.response) {
    hooks.ShowOnlineDialog(kFailureTitle, answer.code == StepHooks::kGiftUsedCode ? kUsedBody : kFailureBody,
                           kFailureButton);
    No.RunNext(Data);
    return;
  }
  const protocol::ReceiveGiftResponse& response = *answer.response;
  // A copy, so the gems can be taken out below while the response keeps the full amount. Missing
  // loot becomes an empty one.
  protocol::Loot loot = response.get_loot() ? *response.get_loot() : protocol::Loot();
  if (loot.get_gems() > 0) {
    // The step credits the gems itself; the loot goes on without them, so no grants request
    // brings them a second time.
    if (const auto& profile = GameData::Profile()) profile->AddGems(loot.get_gems(), kGiftReason);
    loot.set_gems(0);
  }
  hooks.ApplyOnlinePlayer(response.get_player());
  PackShop::Instance().ApplyLoot(loot);
  // Shows the loot as received. For 50 gems, the profile is credited with 50, ApplyLoot sees 0 and
  // the reward display still gets 50.
  hooks.ShowLootReward(response.get_loot() ? *response.get_loot() : loot);
  Yes.RunNext(Data);
}

}  // namespace riposte
