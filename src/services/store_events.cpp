#include "services/internal/store_events.h"

#include <utility>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "services/internal/purchase_ledger.h"

namespace riposte {

StoreEvents::StoreEvents() {
  ProductsFetched.Add(+[] {});
  ProductsFetchFailed.Add(+[](int) {});
  PurchaseStarted.Add(+[](const std::string&) {});
  PurchaseCompleted.Add(+[](PurchaseRecord&) {});
  PurchaseFailed.Add(+[](const std::string&, int) {});
  PurchaseDeferred.Add(+[](const std::string&) {});
  RestoreSucceeded.Add(+[] {});
  RestoreFailed.Add(+[] {});
  AppReceiptRefreshed.Add(+[](const std::string&) {});
  AppReceiptRefreshFailed.Add(+[] {});
}

StoreAdapter::StoreAdapter(std::vector<engine::StoreProductDefinition> definitions,
                           engine::StorePackage* package)
    : package_(package ? package : &engine::StorePackage::Instance()) {
  Log::Info("Store: starting");
  package_->Initialize(this, std::move(definitions));
}

StoreAdapter::~StoreAdapter() {
  // The package must not call a store that is gone.
  if (package_) package_->Detach(this);
}

std::vector<engine::StoreProduct> StoreAdapter::GetProducts() const {
  if (!IsInitialized()) return {};
  return package_->Products();
}

const engine::StoreProduct* StoreAdapter::GetProduct(const std::string& id) const {
  return IsInitialized() ? package_->Find(id) : nullptr;
}

std::vector<engine::StoreProduct> StoreAdapter::GetConsumables() const {
  std::vector<engine::StoreProduct> result;
  for (const auto& product : GetProducts()) {
    if (product.definition.type == 0) result.push_back(product);
  }
  return result;
}

std::vector<engine::StoreProduct> StoreAdapter::GetNonConsumables() const {
  std::vector<engine::StoreProduct> result;
  for (const auto& product : GetProducts()) {
    if (product.definition.type != 0) result.push_back(product);
  }
  return result;
}

void StoreAdapter::FetchProducts(const std::vector<std::string>& ids) {
  (void)ids;
  if (!IsInitialized()) {
    NotifyInitFailed(kPurchasingUnavailable);
    return;
  }
  OnProductsFetched();
}

void StoreAdapter::NotifyInitFailed(int reason) {
  Log::Info("Store: not ready, reason " + engine::FormatInt(reason));
  ProductsFetchFailed.Invoke(reason);
}

void StoreAdapter::OnProductsFetched() {
  Log::Info("Store: products fetched");
  ProductsFetched.Invoke();
}

void StoreAdapter::Purchase(const std::string& id) {
  if (!IsInitialized()) {
    Log::Error("Store: purchase of " + id + " failed: store not initialised");
    PurchaseFailed.Invoke(id, kPurchasingUnavailable);
    return;
  }
  Log::Info("Store: purchase of " + id);
  flows_.insert(id);
  PurchaseStarted.Invoke(id);
  package_->InitiatePurchase(id);
}

void StoreAdapter::Restore() {
  if (!IsInitialized()) {
    Log::Info("Store: restoring purchases failed: store not initialised");
    RestoreFailed.Invoke();
    return;
  }
  Log::Info("Store: purchases are restored when the store starts");
  RestoreSucceeded.Invoke();
}

void StoreAdapter::ConfirmPendingPurchase(const std::string& id) {
  if (!IsInitialized()) return;
  if (!package_->Find(id)) {
    Log::Warning("Store: confirmation of an unknown product " + id);
    return;
  }
  package_->ConfirmPendingPurchase(id);
}

void StoreAdapter::OnInitialized() {
  Log::Info("Store: initialised");
  initialized_ = true;
  OnInitializeResult(true);
}

void StoreAdapter::OnInitializeFailed(int reason) {
  Log::Error("Store: initialisation failed, reason " + engine::FormatInt(reason));
  OnInitializeResult(false);
}

int StoreAdapter::ProcessPurchase(const engine::StoreProduct& product) {
  const std::string& id = product.definition.id;
  Log::Info("Store: processing " + id + " transaction " + product.transactionId);
  if (product.definition.type == 1) {
    if (PurchaseLedger::IsPending(id)) {
      Log::Warning("Store: a purchase of " + id + " is already pending");
      OnPurchaseFailed(product, kExistingPurchasePending);
      return kComplete;
    }
    if (PurchaseLedger::IsFinished(id)) {
      Log::Warning("Store: " + id + " was already bought");
      OnPurchaseFailed(product, kDuplicateTransaction);
      return kComplete;
    }
  } else if (product.transactionId.empty()) {
    // Without an id nothing tells a repeat from a new purchase: only a purchase this session
    // started, and not yet delivered, is credited.
    const auto flow = flows_.find(id);
    if (flow == flows_.end()) {
      Log::Warning("Store: a delivery of " + id + " without a transaction id and no purchase started; not credited");
      return kComplete;
    }
    Log::Warning("Store: a delivery of " + id + " without a transaction id, credited once");
    flows_.erase(flow);
  } else if (PurchaseLedger::HasTransaction(product.transactionId)) {
    // A transaction the ledger already holds was credited before the store heard it handled
    // (the game stopped in between): it is finished again and never credited twice.
    Log::Warning("Store: transaction " + product.transactionId + " was already credited");
    return kComplete;
  }
  if (const auto flow = flows_.find(id); flow != flows_.end()) flows_.erase(flow);
  HandToLedger(product);
  return kPending;
}

void StoreAdapter::HandToLedger(const engine::StoreProduct& product) {
  PurchaseRecord record;
  record.kind = 1;
  record.text1 = product.definition.id;
  record.text2 = product.receipt;
  record.text3 = product.transactionId;
  PurchaseLedger::AddFinished(record);
  ConfirmPendingPurchase(product.definition.id);
  AnnounceCompleted(record);
}

void StoreAdapter::AnnounceCompleted(PurchaseRecord& record) {
  Log::Info("Store: purchase completed " + record.text1);
  PurchaseCompleted.Invoke(record);
}

void StoreAdapter::OnPurchaseFailed(const engine::StoreProduct& product, int reason) {
  Log::Warning("Store: purchase of " + product.definition.id + " failed, reason " + engine::FormatInt(reason));
  if (const auto flow = flows_.find(product.definition.id); flow != flows_.end()) flows_.erase(flow);
  PurchaseFailed.Invoke(product.definition.id, reason);
}

}  // namespace riposte
