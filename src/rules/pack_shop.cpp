#include "rules/pack_shop.h"

#include <algorithm>

#include <exception>
#include <random>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "rules/rules_hosts.h"

namespace riposte {

namespace {

std::unique_ptr<PackShop>& PackShopSlot() {
  static std::unique_ptr<PackShop> slot;
  return slot;
}

constexpr const char* kSuccessTitle = "pack.success.title";
constexpr const char* kSuccessBody = "pack.success.body";
constexpr const char* kFailureTitle = "pack.failure.title";
constexpr const char* kNotEnoughGemsBody = "pack.failure.gems";
constexpr const char* kFailureBody = "pack.failure.body";
constexpr const char* kUnknownTitle = "pack.unknown.title";
constexpr const char* kUnknownBody = "pack.unknown.body";

int64_t Gems() {
  const auto& profile = GameData::Profile();
  return profile ? profile->GetGems() : 0;
}

}  // namespace

void PackPurchase::Finish() {
  if (finished_) return;
  finished_ = true;
  if (status == PackPurchaseStatus::Succeeded) {
    // The scripts see the pack alone, by its name: no entry key, no text; the caller's key comes
    // back afterwards.
    const GameData::ScriptKeySwap swap;
    if (const auto context = GameData::GetScriptContext()) context->text.clear();
    GameServices::Current().SetScriptSlot(Inventory::kItemSlot, packName);
    if (GameData::FireTrigger(PackShop::kTriggerPackBought)) GameData::RunPendingScripts();
  }
  Completed.Invoke(*this);
}

PackShop& PackShop::Instance() {
  auto& slot = PackShopSlot();
  if (!slot) slot = std::make_unique<PackShop>();
  return *slot;
}

void PackShop::ResetForTests() {
  PackShopSlot().reset();
}

void PackShop::SetHost(std::shared_ptr<PackShopHost> host) { host_ = std::move(host); }

PackShopHost& PackShop::Host() const { return host_ ? *host_ : *RulesHosts::Current().packShop; }

bool PackShop::HasEnoughGems(int64_t amount, bool showNotice) {
  if (Gems() >= amount) return true;
  if (showNotice) {
    Log::Info("Not enough gems");
    Host().ShowNotEnoughGems();
  }
  return false;
}

PackPurchasePtr PackShop::CreatePurchase(const std::string& packName, PackCompletion completion,
                                         const std::string& currency) {
  auto purchase = std::make_shared<PackPurchase>();
  purchase->packName = packName;
  if (completion) purchase->Completed.Add(static_cast<const void*>(nullptr), std::move(completion));
  const std::optional<PackEntry> entry = Host().FindPack(packName);
  if (!entry) {
    purchase->status = PackPurchaseStatus::UnknownPack;
    return purchase;
  }
  auto item = std::make_shared<ShopItem>();
  item->Id = entry->name;
  item->GemPrice = entry->gemPrice;
  if (currency.empty() || entry->currencyPrices.empty()) {
    // A retry's price is held already.
    if (Gems() + retryHeld_ < entry->gemPrice) {
      purchase->status = PackPurchaseStatus::NotEnough;
      return purchase;
    }
    purchase->shopItem = item;
    return purchase;
  }
  const auto& [name, amount] = entry->currencyPrices.front();
  if (Host().GetCurrency(name) < amount) {
    purchase->status = PackPurchaseStatus::NotEnough;
    return purchase;
  }
  purchase->shopItem = item;
  purchase->currencyName = name;
  return purchase;
}

bool PackShop::BuyPack(const std::string& packName, PackCompletion completion) {
  return Send(std::move(completion), packName, false);
}

bool PackShop::BuyPackForCurrency(const std::string& packName, PackCompletion completion) {
  return Send(std::move(completion), packName, true);
}

bool PackShop::Send(PackCompletion completion, const std::string& packName, bool forCurrency) {
  if (current_) {
    // One purchase at a time: the one running keeps its place.
    Log::Error("A pack purchase is still running; " + packName + " is not bought");
    PackPurchase refused;
    refused.packName = packName;
    refused.status = PackPurchaseStatus::ServerFailed;
    if (completion) refused.Completed.Add(static_cast<const void*>(nullptr), std::move(completion));
    refused.Finish();
    return false;
  }
  std::string currency;
  if (forCurrency) {
    const std::optional<PackEntry> entry = Host().FindPack(packName);
    if (entry && !entry->currencyPrices.empty()) currency = entry->currencyPrices.front().first;
  }
  const bool retry = unsettled_ && unsettled_->packName == packName && unsettled_->currencyName == currency;
  retryHeld_ = retry ? unsettled_->held : 0;
  current_ = CreatePurchase(packName, std::move(completion), currency);
  retryHeld_ = 0;
  if (current_->status != PackPurchaseStatus::Ready) {
    ReportRefusal(current_->status);
    EndPurchase();
    return false;
  }
  held_ = 0;
  if (retry) {
    // The same purchase again: its id lets the server apply it once, and its gems are still held.
    current_->requestId = unsettled_->requestId;
    held_ = unsettled_->held;
  } else {
    // Another purchase: the lost one's gems stay taken, as the server may have applied it.
    unsettled_.reset();
    current_->requestId = NewRequestId();
  }
  if (current_->currencyName.empty() && !retry) {
    // The price is held while the request runs, so the gems cannot be spent twice meanwhile;
    // a failure gives them back.
    const int64_t price = current_->shopItem->GetPrice();
    if (price > 0 && !GameData::AddGems(-price, kReasonPackForGems, false)) {
      current_->status = PackPurchaseStatus::NotEnough;
      ReportRefusal(current_->status);
      EndPurchase();
      return false;
    }
    held_ = std::max<int64_t>(price, 0);
  }
  return SendCurrent(retry);
}

bool PackShop::SendCurrent(bool retry) {
  protocol::BuyPackRequest request;
  request.set_pack(current_->shopItem->Id);
  if (!current_->currencyName.empty()) request.set_currency_name(current_->currencyName);
  request.set_request_id(current_->requestId);
  answered_ = false;
  const int token = ++token_;
  std::weak_ptr<int> alive = alive_;
  const int sent = Host().SendBuyPack(request, kRequestTimeoutMs, [this, alive, token](const PackAnswer& answer) {
    if (alive.expired()) return;
    OnBuyPackAnswer(token, answer);
  });
  // An answer delivered inside the call has already finished its part.
  if (answered_) return true;
  if (sent < 0) {
    Log::Error("The pack request could not be sent");
    ++token_;  // an answer that still comes is not this purchase's
    // Never sent: a lost purchase's gems stay held for its retry.
    if (retry) held_ = 0;
    GiveBackHeld();
    current_->status = retry ? PackPurchaseStatus::Unknown : PackPurchaseStatus::ServerFailed;
    EndPurchase();
    return false;
  }
  locked_ = true;
  Host().SetInputLock(true);
  return true;
}

void PackShop::ReportRefusal(PackPurchaseStatus status) {
  switch (status) {
    case PackPurchaseStatus::NotEnough: Host().ShowNotEnoughGems(); break;
    case PackPurchaseStatus::UnknownPack: Log::Error("No pack of that name"); break;
    case PackPurchaseStatus::ServerNotEnoughGems:
    case PackPurchaseStatus::ServerFailed: Log::Error("The pack purchase failed"); break;
    default: break;
  }
}

void PackShop::EndPurchase() {
  if (!current_) {
    Log::Error("No pack purchase to end");
    return;
  }
  PackPurchasePtr purchase = std::move(current_);
  current_.reset();
  ++token_;
  purchase->Finish();
}

void PackShop::OnBuyPackAnswer(int token, const PackAnswer& answer) {
  if (!current_ || answered_ || token != token_) {
    // Late (after a time-out or a refusal) or doubled: nothing is deducted or finished again.
    Log::Error("A pack answer came for no running purchase; it is ignored");
    return;
  }
  answered_ = true;
  // The lock is released on every answer, before anything else can fail.
  if (locked_) {
    locked_ = false;
    Host().SetInputLock(false);
  }
  // Not in time, the connection gone, or an answer of success whose body could not be read: the
  // server may have applied it.
  const bool unreadable = answer.code == 0 && !answer.response;
  if (unreadable || (!answer.ok && (answer.code == kTimeoutCode || answer.code == kDisconnectCode))) {
    OnAnswerLost();
    return;
  }
  // An answer settles a lost purchase of the same pack.
  unsettled_.reset();
  PackPurchase& purchase = *current_;
  std::string title, body;
  if (answer.ok && answer.response) {
    Host().ApplyPlayer(answer.response->get_player());
    purchase.status = PackPurchaseStatus::Succeeded;
    purchase.loot = answer.response->get_loot();
    Log::Info("Pack bought: " + (purchase.loot ? purchase.loot->get_loot_container_name().value_or("") : ""));
    // The server's record holds currencies; the gems were taken when the request went out.
    held_ = 0;
    if (const std::optional<PackEntry> entry = Host().FindPack(purchase.packName);
        entry && entry->autoSelect && !entry->firstContentItem.empty()) {
      const std::optional<std::string> kind = Host().ContentKind(entry->firstContentItem);
      for (int slot = 0; kind && slot < 3; ++slot) {
        if (*kind == kSelectKinds[slot]) Host().SetSelection(slot + 1, entry->firstContentItem);
      }
    }
    if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
    title = kSuccessTitle;
    body = kSuccessBody;
  } else if (answer.code == kNotEnoughGemsCode) {
    GiveBackHeld();
    purchase.status = PackPurchaseStatus::ServerNotEnoughGems;
    title = kFailureTitle;
    body = kNotEnoughGemsBody;
  } else {
    GiveBackHeld();
    purchase.status = PackPurchaseStatus::ServerFailed;
    title = kFailureTitle;
    body = kFailureBody;
  }
  Host().RefreshHub();
  std::weak_ptr<int> alive = alive_;
  PackPurchasePtr keep = current_;
  Host().ShowResultDialog(title, body, [this, alive, keep]() {
    if (alive.expired() || current_ != keep) return;
    EndPurchase();
  });
}

// The answer never came: the server may have applied the purchase, so nothing is given back and
// nothing is reported as failed. The player's record is read again before a retry is offered;
// a retry sends the same request id.
void PackShop::OnAnswerLost() {
  PackPurchase& purchase = *current_;
  Log::Error("The answer to the pack purchase was lost; its result is unknown");
  purchase.status = PackPurchaseStatus::Unknown;
  unsettled_ = Unsettled{purchase.packName, purchase.currencyName, purchase.requestId, held_};
  held_ = 0;
  std::weak_ptr<int> alive = alive_;
  PackPurchasePtr keep = current_;
  Host().RereadPlayer([this, alive, keep] {
    if (alive.expired() || current_ != keep) return;
    Host().RefreshHub();
    Host().RefreshInventoryScreen();
    Host().ShowRetryDialog(kUnknownTitle, kUnknownBody, [this, alive, keep](bool retry) {
      if (alive.expired() || current_ != keep) return;
      if (!retry) {
        EndPurchase();
        return;
      }
      // The same purchase again, its caller still waiting: the same id, the gems still held.
      keep->status = PackPurchaseStatus::Ready;
      held_ = unsettled_ ? unsettled_->held : 0;
      SendCurrent(true);
    });
  });
}

std::string PackShop::UnsettledRequestId() const { return unsettled_ ? unsettled_->requestId : std::string(); }

std::string PackShop::NewRequestId() {
  std::random_device device;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = device();
    for (int j = 0; j < 8; ++j, word >>= 4) id.push_back(kDigits[word & 15u]);
  }
  return id;
}

void PackShop::GiveBackHeld() {
  if (held_ <= 0) return;
  if (!GameData::AddGems(held_, kReasonPackForGems, false)) Log::Error("The held gems of a failed pack could not be given back");
  held_ = 0;
}

void PackShop::ApplyLoot(protocol::Loot& loot) {
  if (loot.get_gems() > 0) Host().RequestGrants();
  GiveLootItems(&loot.get_consumables());
  if (!loot.get_consumables().empty()) Host().RefreshInventoryScreen();
}

int PackShop::GiveLootItems(std::vector<std::shared_ptr<protocol::CountableItem>>* consumables) {
  if (!consumables || consumables->empty()) {
    Log::Info("A loot without consumables");
    return 0;
  }
  const auto& profile = GameData::Profile();
  size_t i = 0;
  while (i < consumables->size()) {
    const auto& entry = (*consumables)[i];
    const std::string name = entry ? entry->get_name().value_or("") : "";
    const std::optional<std::string> kind = Host().ContentKind(name);
    if (!kind) {
      Log::Error("A loot entry names no content item: " + name);
      ++i;
      continue;
    }
    if (*kind != kInventoryItemKind) {
      ++i;
      continue;
    }
    const ShopItemPtr product = ShopCatalog::Instance().FindById(name);
    if (!product || !profile) {
      Log::Error("A loot entry names no catalogue product: " + name);
      ++i;
      continue;
    }
    ShopItemPtr item = product->GetVariantForLevel(profile->GetLevel(), false);
    if (!item) item = product;
    Inventory& inventory = profile->GetInventory();
    if (inventory.FindById(item.get())) {
      consumables->erase(consumables->begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!GameData::GiveItem(product->Id, 1)) {
      ++i;
      continue;
    }
    profile->RequestSave(true);
    product->SetNew(true);
    ++i;
  }
  return static_cast<int>(consumables->size());
}

}  // namespace riposte
