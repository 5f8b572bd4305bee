#pragma once
// The game's layer over the platform store: the ten store events (each made with a handler
// that does nothing, so raising never meets an empty list) and the store object that
// initialises the package with the catalogue's products, starts purchases, and turns the
// package's callbacks into events. A delivered purchase is credited by the credit step, which
// writes the credit and the ledger's record in one save; the store is told that it is handled
// only once that save is on disk. A delivery nothing credits is kept and never confirmed.
// Main thread.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/store_package.h"
#include "profile/purchase_record_store.h"

namespace riposte {

class StoreEvents {
 public:
  StoreEvents();
  virtual ~StoreEvents() = default;

  engine::Event<> ProductsFetched;
  engine::Event<int> ProductsFetchFailed;
  engine::Event<const std::string&> PurchaseStarted;
  // The record is the ledger's copy; a handler may set its payload.
  engine::Event<PurchaseRecord&> PurchaseCompleted;
  engine::Event<const std::string&, int> PurchaseFailed;
  engine::Event<const std::string&> PurchaseDeferred;
  engine::Event<> RestoreSucceeded;
  engine::Event<> RestoreFailed;
  engine::Event<const std::string&> AppReceiptRefreshed;
  engine::Event<> AppReceiptRefreshFailed;
};

class StoreAdapter : public StoreEvents, public engine::StoreListener {
 public:
  // What the credit step made of a delivery: nothing answered it, it was credited but the save
  // failed, or the credit and its record are on disk.
  enum class Credit { kNone, kUnsaved, kSaved };
  using CreditStep = std::function<Credit(PurchaseRecord&)>;
  static constexpr int kProductUnavailable = 2;

  // Hands the definitions to the store package (the engine's, unless one is given).
  explicit StoreAdapter(std::vector<engine::StoreProductDefinition> definitions,
                        engine::StorePackage* package = nullptr);
  ~StoreAdapter() override;

  virtual bool IsInitialized() const { return initialized_; }
  // A stand-in store of a build that sells nothing: the ledger's support test answers true.
  virtual bool IsPlaceholder() const { return false; }

  // Null (empty) before initialisation.
  std::vector<engine::StoreProduct> GetProducts() const;
  const engine::StoreProduct* GetProduct(const std::string& id) const;
  std::vector<engine::StoreProduct> GetConsumables() const;
  std::vector<engine::StoreProduct> GetNonConsumables() const;
  bool HasNonConsumables() const { return !GetNonConsumables().empty(); }

  // Not initialised: NotifyInitFailed (0). Else the package fetches the given ids it knows (every
  // product for none) and answers OnProductsFetched, or ProductsFetchFailed with its reason.
  virtual void FetchProducts(const std::vector<std::string>& ids);
  // The store could not be prepared: an info line, then ProductsFetchFailed (reason).
  void NotifyInitFailed(int reason);
  // The products asked for have arrived: an info line, then ProductsFetched.
  void OnProductsFetched();
  // Not initialised: PurchaseFailed (id, 0). Else PurchaseStarted, then the package buys.
  virtual void Purchase(const std::string& id);
  // The purchase of the transaction (any of the id without one) is handled; false when the
  // store is not ready or held no such purchase.
  bool ConfirmPendingPurchase(const std::string& id, const std::string& transactionId = {});
  // The store's own step that credits a delivery (none: every delivery is kept).
  void UseCreditStep(CreditStep step) { credit_ = std::move(step); }
  // The deliveries the ledger kept uncredited are offered to the credit step again.
  void RetryPending();
  // This store has no restore of its own: its earlier purchases come back when it initialises.
  // Initialised: RestoreSucceeded; else RestoreFailed. Either way the asker hears at once.
  virtual void Restore();

  // The package's listener.
  void OnInitialized() override;
  void OnInitializeFailed(int reason) override;
  int ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, int reason) override;

 protected:
  struct LaterStart {};
  // A store that decides itself whether to hand the package its definitions (StartPackage).
  StoreAdapter(LaterStart, engine::StorePackage* package);
  void StartPackage(std::vector<engine::StoreProductDefinition> definitions);
  // The end of initialisation: true after OnInitialized, false after OnInitializeFailed.
  virtual void OnInitializeResult(bool success) { (void)success; }
  engine::StorePackage& package() const { return *package_; }
  // A purchase the ledger holds: logged, then PurchaseCompleted.
  void AnnounceCompleted(PurchaseRecord& record);
  // The credit step, then the store's confirmation once the credit is saved, then
  // PurchaseCompleted; a delivery nothing credits is kept and PurchaseFailed says so. True when
  // credited.
  bool Deliver(PurchaseRecord& record);

 private:
  CreditStep credit_;

  engine::StorePackage* package_;
  bool initialized_ = false;
};

// The names other parts of the game know the store by.
using StoreClient = StoreAdapter;
using IapStore = StoreAdapter;

}  // namespace riposte
