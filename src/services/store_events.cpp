/*
 * Stands between the game and the platform's store package, turning package calls into events and
 * making sure a paid purchase is credited once. A purchase goes from Purchase to the package,
 * comes back through ProcessPurchase, is credited in Deliver and ends in PurchaseCompleted or
 * PurchaseFailed. The PurchaseLedger remembers finished and pending purchases across these steps.
 * Requests made before OnInitialized are refused, with a failure event or an empty result.
 */
#include "services/internal/store_events.h"

#include <utility>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "services/internal/purchase_ledger.h"

namespace riposte {

// Each event starts with a handler that does nothing. The plus sign turns the lambda into a plain
// function pointer.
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
    : StoreAdapter(LaterStart{}, package) {
  // The delegated constructor has finished by now, so if starting the package throws, the
  // destructor still runs and detaches this store.
  StartPackage(std::move(definitions));
}

// Picks the package without starting it; whoever uses this form has to call StartPackage. A null
// package means the shared instance.
StoreAdapter::StoreAdapter(LaterStart, engine::StorePackage* package)
    : package_(package ? package : &engine::StorePackage::Instance()) {}

void StoreAdapter::StartPackage(std::vector<engine::StoreProductDefinition> definitions) {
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

// The pointer leads into the package's own data and is null before initialisation, even for an id
// the package knows.
const engine::StoreProduct* StoreAdapter::GetProduct(const std::string& id) const {
  return IsInitialized() ? package_->Find(id) : nullptr;
}

std::vector<engine::StoreProduct> StoreAdapter::GetConsumables() const {
  std::vector<engine::StoreProduct> result;
  for (const auto& product : GetProducts()) {
    // Type 0 is the consumable; GetNonConsumables takes every other type, so each product lands in
    // exactly one of the two lists.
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
  if (!IsInitialized()) {
    NotifyInitFailed(kPurchasingUnavailable);
    return;
  }
  std::vector<std::string> asked;
  // No ids means all products the package has. Otherwise unknown ids are left out without a word,
  // and if none is known the package is asked for an empty list.
  if (ids.empty()) {
    for (const auto& product : package_->Products()) asked.push_back(product.definition.id);
  } else {
    for (const auto& id : ids) {
      if (package_->Find(id)) asked.push_back(id);
    }
  }
  package_->FetchAdditionalProducts(
      std::move(asked), [this] { OnProductsFetched(); },
      [this](int reason) {
        Log::Warning("Store: fetching products failed, reason " + engine::FormatInt(reason));
        ProductsFetchFailed.Invoke(reason);
      });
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
  // Raised before the package is called, so listeners hear of the start first even if an outcome
  // arrives within that call.
  PurchaseStarted.Invoke(id);
  package_->InitiatePurchase(id);
}

// Asks the package for nothing: once the store is initialised it reports success at once,
// otherwise failure.
void StoreAdapter::Restore() {
  if (!IsInitialized()) {
    Log::Info("Store: restoring purchases failed: store not initialised");
    RestoreFailed.Invoke();
    return;
  }
  Log::Info("Store: purchases are restored when the store starts");
  RestoreSucceeded.Invoke();
}

// True only when the package accepts the confirmation; callers mark the ledger record confirmed on
// that result alone.
bool StoreAdapter::ConfirmPendingPurchase(const std::string& id, const std::string& transactionId) {
  if (!IsInitialized()) return false;
  if (!package_->Find(id)) {
    Log::Warning("Store: confirmation of an unknown product " + id);
    return false;
  }
  return package_->ConfirmPendingPurchase(id, transactionId);
}

void StoreAdapter::OnInitialized() {
  Log::Info("Store: initialised");
  // Set before the result is passed on, so that code run by OnInitializeResult already finds the
  // store usable.
  initialized_ = true;
  OnInitializeResult(true);
}

void StoreAdapter::OnInitializeFailed(int reason) {
  Log::Error("Store: initialisation failed, reason " + engine::FormatInt(reason));
  OnInitializeResult(false);
}

namespace {

// Fixes what the text fields hold for a purchase: product id, receipt and transaction id, in that
// order.
PurchaseRecord RecordOf(const engine::StoreProduct& product) {
  PurchaseRecord record;
  record.kind = 1;
  record.text1 = product.definition.id;
  record.text2 = product.receipt;
  record.text3 = product.transactionId;
  return record;
}

std::string Named(const PurchaseRecord& record) {
  return record.text1 + (record.text3.empty() ? std::string() : " transaction " + record.text3);
}

}  // namespace

// The answer tells the package whether the transaction is done: kComplete for one already credited
// or refused, kPending for one handed to Deliver, whatever came of it.
int StoreAdapter::ProcessPurchase(const engine::StoreProduct& product) {
  const std::string& id = product.definition.id;
  Log::Info("Store: processing " + id + " transaction " + product.transactionId);
  PurchaseRecord delivery = RecordOf(product);
  if (PurchaseRecord* credited = PurchaseLedger::FindFinished(delivery)) {
    // The same transaction again: credited before the store heard it handled (the game stopped
    // in between), or handed back by a restore. It is finished again and never credited twice.
    Log::Warning("Store: " + Named(delivery) + " was already credited");
    // A copy, so that the test of awaiting below sees the state from before the confirmation,
    // whatever MarkConfirmed does to the ledger's record.
    const PurchaseRecord kept = *credited;
    if (ConfirmPendingPurchase(id, product.transactionId)) PurchaseLedger::MarkConfirmed(kept);
    // A restored non-consumable the store had already heard handled is a duplicate transaction.
    if (product.definition.type == 1 && !kept.awaiting) OnPurchaseFailed(product, kDuplicateTransaction);
    return kComplete;
  }
  // Only for non-consumables, which may be bought once. A transaction the ledger already holds as
  // pending skips these checks and is delivered again; a different one for the same product is
  // refused as pending or already bought.
  if (product.definition.type == 1 && !PurchaseLedger::FindPending(delivery)) {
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
  }
  Deliver(delivery);
  // Confirmed inside once the credit is on disk; until then the store keeps offering it.
  return kPending;
}

// Credits the record through credit_; without that callback the result is kNone, as for an unknown
// product. Returns true once credited, even if the credit is not saved yet.
bool StoreAdapter::Deliver(PurchaseRecord& record) {
  const Credit credit = credit_ ? credit_(record) : Credit::kNone;
  if (credit == Credit::kNone) {
    // Paid but not credited: kept, never confirmed, so the store and the next start try it again.
    Log::Error("Store: no product answers " + Named(record) +
               "; the purchase is kept and tried again at the next start");
    PurchaseLedger::KeepPending(record);
    PurchaseFailed.Invoke(record.text1, kProductUnavailable);
    return false;
  }
  if (credit == Credit::kSaved) {
    // Confirmed only after the credit is saved: confirming earlier could lose a paid purchase if
    // the game stopped in between. If the package refuses, the ledger record is not marked.
    if (ConfirmPendingPurchase(record.text1, record.text3)) PurchaseLedger::MarkConfirmed(record);
  } else {
    Log::Error("Store: the credit of " + Named(record) +
               " is not on disk yet; the store is told once a start finds it saved");
  }
  // Reached for unsaved credits too, so listeners hear of the purchase without waiting for the
  // disk.
  AnnounceCompleted(record);
  return true;
}

void StoreAdapter::RetryPending() {
  PurchaseRecordStore* storage = PurchaseLedger::Storage();
  if (!storage || storage->Pending().empty()) return;
  // A copy: each delivery changes the list.
  const std::vector<PurchaseRecord> kept = storage->Pending();
  // Taken by value because Deliver needs a record it may change. Each kept purchase is tried once
  // per call, even if a failed delivery puts it back on the list.
  for (PurchaseRecord record : kept) {
    Log::Info("Store: trying again the kept purchase of " + Named(record));
    Deliver(record);
  }
}

// The record goes out by non-const reference, so a handler can change it for the handlers after it
// and for the caller.
void StoreAdapter::AnnounceCompleted(PurchaseRecord& record) {
  Log::Info("Store: purchase completed " + record.text1);
  PurchaseCompleted.Invoke(record);
}

void StoreAdapter::OnPurchaseFailed(const engine::StoreProduct& product, int reason) {
  Log::Warning("Store: purchase of " + product.definition.id + " failed, reason " + engine::FormatInt(reason));
  PurchaseFailed.Invoke(product.definition.id, reason);
}

}  // namespace riposte
