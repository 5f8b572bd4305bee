#pragma once
// The in-app store package the headless build runs on. It keeps the product definitions it was
// initialised with and answers its listener the way a platform store does: initialisation,
// purchases handed in by whoever drives the store (the runner or a test), confirmations of
// handled purchases and failures. Nothing leaves the process. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Product types: consumable 0, non-consumable 1, subscription 2.
struct StoreProductDefinition {
  std::string id;
  int type = 0;
};

struct StoreProductMetadata {
  std::string localizedPriceText;
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
};

struct StoreProduct {
  StoreProductDefinition definition;
  StoreProductMetadata metadata;
  std::string transactionId;
  std::string receipt;
};

class StoreListener {
 public:
  // Processing results.
  static constexpr int kComplete = 0;
  static constexpr int kPending = 1;
  // Purchase failure reasons.
  static constexpr int kPurchasingUnavailable = 0;
  static constexpr int kExistingPurchasePending = 1;
  static constexpr int kDuplicateTransaction = 6;

  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(int reason) = 0;
  virtual int ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, int reason) = 0;
};

// The App Store's extensions of the package: restore, the sandbox's ask-to-buy simulation, the
// listener of purchases that wait for a parent's approval, and whether payments may be made.
// The driver (the runner or a test) answers restores and defers purchases.
class AppleStoreExtensions {
 public:
  using RestoreCallback = std::function<void(bool)>;
  using DeferredListener = std::function<void(const StoreProduct&)>;

  bool simulateAskToBuy() const { return simulate_ask_to_buy_; }
  void set_simulateAskToBuy(bool on) { simulate_ask_to_buy_ = on; }
  bool canMakePayments() const { return can_make_payments_; }
  void set_canMakePayments(bool can) { can_make_payments_ = can; }

  // Kept until the driver answers; a later restore replaces an unanswered one.
  void RestoreTransactions(RestoreCallback callback);
  void RegisterAppleDeferredPurchaseListener(DeferredListener listener);
  int RestoreRequests() const { return restore_requests_; }
  bool HasDeferredListener() const { return static_cast<bool>(deferred_listener_); }

  // The driver's side: false when no restore waits, or no listener is registered.
  bool AnswerRestore(bool success);
  bool DeferPurchase(const StoreProduct& product);
  // The listener that registered them is going away.
  void ForgetCallbacks();

 private:
  bool simulate_ask_to_buy_ = false;
  bool can_make_payments_ = true;
  int restore_requests_ = 0;
  RestoreCallback restore_;
  DeferredListener deferred_listener_;
};

class StorePackage {
 public:
  static StorePackage& Instance();
  // Forgets the listener, the products and every recorded request.
  static void ResetForTests();

  // Keeps the listener and the definitions; unless the answer is held back (tests), the
  // listener hears at once that the store is initialised.
  void Initialize(StoreListener* listener, std::vector<StoreProductDefinition> definitions);
  // The listener is going away: the package calls it no more.
  void Detach(const StoreListener* listener);
  void SetHoldInitialization(bool hold) { hold_initialization_ = hold; }
  void CompleteInitialization(bool success, int reason = 0);
  bool IsInitialized() const { return initialized_; }

  const std::vector<StoreProduct>& Products() const { return products_; }
  const StoreProduct* Find(const std::string& id) const;
  // The store's metadata of a known product; false for an unknown id.
  bool SetMetadata(const std::string& id, StoreProductMetadata metadata);

  // A purchase asked of the store; the driver decides how it ends.
  void InitiatePurchase(const std::string& id) { requests_.push_back(id); }
  const std::vector<std::string>& PurchaseRequests() const { return requests_; }
  // The store hands the listener a paid transaction; answers the listener's processing result
  // (-1 for an unknown product or no listener). A pending answer is kept until confirmed.
  int DeliverPurchase(const std::string& id, const std::string& transactionId,
                      const std::string& receipt);
  void FailPurchase(const std::string& id, int reason);
  // A handled purchase: it leaves the pending list (the one of that transaction when one is
  // given, else the first of the id). False when no such purchase was pending.
  bool ConfirmPendingPurchase(const std::string& id, const std::string& transactionId = {});
  const std::vector<StoreProduct>& PendingPurchases() const { return pending_; }
  const std::vector<std::string>& Confirmed() const { return confirmed_; }

  // The App Store's extensions; the listener takes them once initialised.
  AppleStoreExtensions& Apple() { return apple_; }

 private:
  StoreListener* listener_ = nullptr;
  bool hold_initialization_ = false;
  bool initialized_ = false;
  std::vector<StoreProduct> products_;
  std::vector<std::string> requests_;
  std::vector<StoreProduct> pending_;
  std::vector<std::string> confirmed_;
  AppleStoreExtensions apple_;
};

}  // namespace engine
