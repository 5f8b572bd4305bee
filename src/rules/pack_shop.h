#pragma once
// Content packs bought from the game server for gems or a named currency: a local price check,
// the buy request with the input locked until its answer, the answer applied, a result dialog,
// and the purchase handed to its caller exactly once. Also applies a loot's inventory items.
// One instance for the process. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/event.h"
#include "protocol/player_messages.h"
#include "protocol/store_messages.h"

namespace riposte {

class ShopItem;

// A pack of the content data: its gem price, its currency prices (only the first is used) and
// what its content record says about selecting its first content.
struct PackEntry {
  std::string name;
  int64_t gemPrice = 0;
  std::vector<std::pair<std::string, int64_t>> currencyPrices;
  bool autoSelect = false;
  std::string firstContentItem;
};

// A server answer as the session delivers it: ok with the response, or a failure code (the
// session's own -100 time-out and -102 disconnect among them).
struct PackAnswer {
  bool ok = false;
  int32_t code = 0;
  std::shared_ptr<protocol::BuyPackResponse> response;
};

// What the pack shop reaches in the folders above it; the game installs its own, the default
// has no packs and cannot send.
class PackShopHost {
 public:
  virtual ~PackShopHost() = default;
  virtual std::optional<PackEntry> FindPack(const std::string& name) { (void)name; return std::nullopt; }
  // The server-held amount of a currency.
  virtual int64_t GetCurrency(const std::string& name) { (void)name; return 0; }
  // Sends the request; the id of the request, or -1 when it could not be sent. The answer
  // comes once, through done.
  virtual int SendBuyPack(const protocol::BuyPackRequest& request, int timeoutMs, std::function<void(const PackAnswer&)> done) {
    (void)request, (void)timeoutMs, (void)done;
    return -1;
  }
  virtual void SetInputLock(bool locked) { (void)locked; }
  virtual void ShowNotEnoughGems() {}
  virtual void ShowResultDialog(const std::string& title, const std::string& body, std::function<void()> closed) {
    (void)title, (void)body;
    closed();
  }
  // Reads the player's record from the server again and applies it; `done` runs once, whatever
  // the answer (at once when nothing can be asked).
  virtual void RereadPlayer(std::function<void()> done) { done(); }
  // A box with a retry and a close button; `closed` hears once whether the player retries.
  virtual void ShowRetryDialog(const std::string& title, const std::string& body, std::function<void(bool retry)> closed) {
    (void)title, (void)body;
    closed(false);
  }
  virtual void ApplyPlayer(const std::shared_ptr<protocol::Player>& player) { (void)player; }
  // 1, 2 or 3: the player state's selection of that slot, saved.
  virtual void SetSelection(int slot, const std::string& itemId) { (void)slot, (void)itemId; }
  // The kind text of a content item; none when the content data has no such item.
  virtual std::optional<std::string> ContentKind(const std::string& name) { (void)name; return std::nullopt; }
  virtual void RequestGrants() {}
  virtual void RefreshHub() {}
  virtual void RefreshInventoryScreen() {}
};

enum class PackPurchaseStatus : int32_t {
  Ready = -1,
  Succeeded = 0,
  NotEnough = 1,
  ServerNotEnoughGems = 2,
  UnknownPack = 3,
  ServerFailed = 4,
  // The request went out and its answer was lost: the server may have applied it.
  Unknown = 5,
};

class PackPurchase {
 public:
  PackPurchaseStatus status = PackPurchaseStatus::Ready;
  std::string packName;
  std::string currencyName;
  // Sent with the request; a retry of a purchase whose answer was lost sends the same one, so
  // the server applies it once.
  std::string requestId;
  std::shared_ptr<ShopItem> shopItem;
  std::shared_ptr<protocol::Loot> loot;
  // Raised once, with the purchase, whatever its status.
  engine::Event<PackPurchase&> Completed;
  // Trigger 53 for a success, then Completed; a second call does nothing.
  void Finish();

 private:
  bool finished_ = false;
};
using PackPurchasePtr = std::shared_ptr<PackPurchase>;
using PackCompletion = std::function<void(PackPurchase&)>;

class PackShop {
 public:
  static constexpr int kRequestTimeoutMs = 10000;
  static constexpr int32_t kNotEnoughGemsCode = 10004;
  // The session's own codes for an answer that never came: it may have been applied.
  static constexpr int32_t kTimeoutCode = -100;
  static constexpr int32_t kDisconnectCode = -102;
  static constexpr int kTriggerPackBought = 53;
  static constexpr int kTriggerSetItemGiven = 33;
  static constexpr int kReasonPackForGems = 10;
  // Content kinds: the three that select, and the inventory item that a loot gives.
  static constexpr const char* kSelectKinds[3] = {"fighter", "arena", "banner"};
  static constexpr const char* kInventoryItemKind = "inventoryItem";

  static PackShop& Instance();
  static void ResetForTests();
  // A host of this shop's own, before the rules' record's (`RulesHosts::packShop`, the game's):
  // the tests' seam. Null: the record's again.
  void SetHost(std::shared_ptr<PackShopHost> host);

  bool HasEnoughGems(int64_t amount, bool showNotice);
  // The server-held amount of a currency, as the host knows it.
  int64_t GetCurrency(const std::string& name) { return Host().GetCurrency(name); }
  // The pack of that name as the host knows it (its gem price); none for an unknown one.
  std::optional<PackEntry> FindPack(const std::string& name) { return Host().FindPack(name); }
  // True when the request was sent; false when refused here (the completion has run by then).
  bool BuyPack(const std::string& packName, PackCompletion completion);
  bool BuyPackForCurrency(const std::string& packName, PackCompletion completion);
  PackPurchasePtr CreatePurchase(const std::string& packName, PackCompletion completion, const std::string& currency);
  const PackPurchasePtr& Current() const { return current_; }
  // The purchase whose answer was lost, until an answer settles it: its pack and request id.
  bool HasUnsettled() const { return unsettled_.has_value(); }
  std::string UnsettledRequestId() const;

  // The device's part of a loot: a gems request, the inventory items among the consumables
  // (owned ones leave the list), the inventory screen's refresh.
  void ApplyLoot(protocol::Loot& loot);
  int GiveLootItems(std::vector<std::shared_ptr<protocol::CountableItem>>* consumables);

 private:
  PackShopHost& Host() const;
  bool Send(PackCompletion completion, const std::string& packName, bool forCurrency);
  // Sends the running purchase's request; a retry's held gems stay held if it cannot go.
  bool SendCurrent(bool retry);
  void ReportRefusal(PackPurchaseStatus status);
  void EndPurchase();
  void OnBuyPackAnswer(int token, const PackAnswer& answer);
  void GiveBackHeld();
  void OnAnswerLost();
  static std::string NewRequestId();

  // A purchase whose answer was lost keeps its request id and the gems it took until an answer
  // of the same pack settles it.
  struct Unsettled {
    std::string packName;
    std::string currencyName;
    std::string requestId;
    int64_t held = 0;
  };
  std::optional<Unsettled> unsettled_;

  std::shared_ptr<PackShopHost> host_;
  PackPurchasePtr current_;
  // Each sent request has its token; an answer with another one is not the current purchase's.
  int token_ = 0;
  bool answered_ = false;
  bool locked_ = false;
  // The gems taken when the running request went out, given back when it fails.
  int64_t held_ = 0;
  // While a retry is checked: the gems its lost attempt holds.
  int64_t retryHeld_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
