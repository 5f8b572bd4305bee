#pragma once
// The in-app store package the headless build runs on. It keeps the product definitions it was
// initialised with and answers its listener the way a platform store does: initialisation,
// product fetches, purchases handed in by whoever drives the store (the runner or a test),
// confirmations of handled purchases, failures, restores and the app receipt. It records every
// request and sells only what the driver delivers. Nothing leaves the process. Main thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

class StorePackage;

// Initialisation failure reasons, also given when a product fetch fails.
struct StoreInitFailure {
  static constexpr int kPurchasingUnavailable = 0;
  static constexpr int kNoProductsAvailable = 1;
  static constexpr int kAppNotKnown = 2;
};

// The App Store's configuration of the package: the app receipt and whether this device lets
// its user pay.
class AppleStoreConfiguration {
 public:
  const std::string& appReceipt() const { return app_receipt_; }
  void set_appReceipt(std::string receipt) { app_receipt_ = std::move(receipt); }
  bool canMakePayments() const { return can_make_payments_; }
  void set_canMakePayments(bool can) { can_make_payments_ = can; }

 private:
  std::string app_receipt_;
  bool can_make_payments_ = true;
};

// The Google Play configuration: the key its purchases are checked with.
class GooglePlayConfiguration {
 public:
  const std::string& publicKey() const { return public_key_; }
  void set_publicKey(std::string key) { public_key_ = std::move(key); }

 private:
  std::string public_key_;
};

// The App Store's extensions of the package: restore, the app receipt's refresh, the sandbox's
// ask-to-buy simulation and the listener of purchases that wait for a parent's approval. Unless
// the package holds its answers, a restore succeeds at once (after the store has handed the
// listener again every non-consumable it finished) and a refresh succeeds at once; held, they
// wait for the driver (the runner or a test).
class AppleStoreExtensions {
 public:
  using RestoreCallback = std::function<void(bool)>;
  using DeferredListener = std::function<void(const StoreProduct&)>;

  explicit AppleStoreExtensions(StorePackage* owner) : owner_(owner) {}

  bool simulateAskToBuy() const { return simulate_ask_to_buy_; }
  void set_simulateAskToBuy(bool on) { simulate_ask_to_buy_ = on; }

  // A later request replaces an unanswered one of its kind.
  void RestoreTransactions(RestoreCallback callback);
  void RefreshAppReceipt(std::function<void()> success, std::function<void()> failure);
  void RegisterAppleDeferredPurchaseListener(DeferredListener listener);
  int RestoreRequests() const { return restore_requests_; }
  int RefreshRequests() const { return refresh_requests_; }
  bool HasDeferredListener() const { return static_cast<bool>(deferred_listener_); }

  // The driver's side: false when no such request waits, or no listener is registered. A
  // successful restore first hands the listener the finished non-consumables again; a
  // successful refresh with a receipt makes it the configuration's.
  bool AnswerRestore(bool success);
  bool AnswerRefresh(bool success, const std::string& receipt = {});
  bool DeferPurchase(const StoreProduct& product);
  // The listener that registered them is going away.
  void ForgetCallbacks();

 private:
  friend class StorePackage;
  StorePackage* owner_;
  bool simulate_ask_to_buy_ = false;
  int restore_requests_ = 0;
  int refresh_requests_ = 0;
  RestoreCallback restore_;
  std::function<void()> refresh_success_, refresh_failure_;
  DeferredListener deferred_listener_;
};

class StorePackage {
 public:
  using FetchSuccess = std::function<void()>;
  using FetchFailure = std::function<void(int reason)>;

  StorePackage() = default;
  // The extensions point back at their own package: a package is never copied or moved.
  StorePackage(const StorePackage&) = delete;
  StorePackage& operator=(const StorePackage&) = delete;

  static StorePackage& Instance();
  // Forgets the listener, the products and every recorded request.
  static void ResetForTests();

  // Keeps the listener and the definitions; unless the answer is held back (tests), the
  // listener hears at once that the store is initialised.
  void Initialize(StoreListener* listener, std::vector<StoreProductDefinition> definitions);
  // The listener is going away: the package calls it no more, nor any callback it gave.
  void Detach(const StoreListener* listener);
  void SetHoldInitialization(bool hold) { hold_initialization_ = hold; }
  void CompleteInitialization(bool success, int reason = 0);
  bool IsInitialized() const { return initialized_; }
  // Fetches, restores and receipt refreshes wait for the driver's answer.
  void SetHoldAnswers(bool hold) { hold_answers_ = hold; }
  bool HoldsAnswers() const { return hold_answers_; }

  const std::vector<StoreProduct>& Products() const { return products_; }
  const StoreProduct* Find(const std::string& id) const;
  // The store's metadata of a known product; false for an unknown id.
  bool SetMetadata(const std::string& id, StoreProductMetadata metadata);

  // Fresh product data for the ids (recorded); answered at once unless held: failed with the
  // reason set for fetches, else fetched.
  void FetchAdditionalProducts(std::vector<std::string> ids, FetchSuccess success, FetchFailure failure);
  const std::vector<std::vector<std::string>>& FetchRequests() const { return fetch_requests_; }
  void SetFetchFailure(std::optional<int> reason) { fetch_failure_ = reason; }
  // The driver answers the oldest held fetch; false when none waits.
  bool AnswerFetch(bool success, int reason = StoreInitFailure::kPurchasingUnavailable);
  std::size_t HeldFetches() const { return held_fetches_.size(); }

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
  // The non-consumable transactions the store has finished: what a restore hands back.
  const std::vector<StoreProduct>& Owned() const { return owned_; }

  // The App Store's configuration and extensions; the listener takes them once initialised.
  AppleStoreConfiguration& AppleConfig() { return apple_config_; }
  AppleStoreExtensions& Apple() { return apple_; }
  GooglePlayConfiguration& GoogleConfig() { return google_config_; }

 private:
  friend class AppleStoreExtensions;
  struct HeldFetch {
    FetchSuccess success;
    FetchFailure failure;
  };
  void Finish(const StoreProduct& product);
  // Each finished non-consumable again, as a restore finds them.
  void RedeliverOwned();

  StoreListener* listener_ = nullptr;
  bool hold_initialization_ = false;
  bool hold_answers_ = false;
  bool initialized_ = false;
  std::vector<StoreProduct> products_;
  std::vector<std::string> requests_;
  std::vector<StoreProduct> pending_;
  std::vector<std::string> confirmed_;
  std::vector<StoreProduct> owned_;
  std::vector<std::vector<std::string>> fetch_requests_;
  std::vector<HeldFetch> held_fetches_;
  std::optional<int> fetch_failure_;
  AppleStoreConfiguration apple_config_;
  GooglePlayConfiguration google_config_;
  AppleStoreExtensions apple_{this};
};

}  // namespace engine
