/*
 * Simulates an in-app store in memory, with one listener receiving the results. Initialize sets
 * the listener and products; DeliverPurchase then moves a purchase through the pending list, and a
 * completed or confirmed non-consumable ends in the owned list, which a restore delivers again.
 * Fetches, restores and refreshes are answered inside the call unless answers are held, so callers
 * must expect callbacks before their request returns. Callbacks may call back into the store,
 * which is why state is updated or copied before they run.
 */
#include "platform/engine/store_package.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

StorePackage& StorePackage::Instance() {
  // Never destroyed: a store object kept in a static may detach from it at exit.
  static StorePackage* package = new StorePackage();
  return *package;
}

void StorePackage::Detach(const StoreListener* listener) {
  // A late detach from a replaced listener must not disconnect the current one.
  if (listener_ != listener) return;
  listener_ = nullptr;
  // The callbacks it handed over belong to that listener too.
  held_fetches_.clear();
  apple_.ForgetCallbacks();
}

void StorePackage::ResetForTests() {
  // Made again in place: the extensions keep pointing at this package.
  StorePackage& package = Instance();
  package.~StorePackage();
  new (&package) StorePackage();
}

// Replaces the whole catalogue, so metadata set earlier is lost. Pending and owned purchases stay.
void StorePackage::Initialize(StoreListener* listener, std::vector<StoreProductDefinition> definitions) {
  listener_ = listener;
  initialized_ = false;
  products_.clear();
  for (auto& definition : definitions) {
    StoreProduct product;
    product.definition = std::move(definition);
    products_.push_back(std::move(product));
  }
  if (!hold_initialization_) CompleteInitialization(true);
}

void StorePackage::CompleteInitialization(bool success, int reason) {
  if (!listener_) return;
  // Set before the callback, so the listener already sees the new state from IsInitialized.
  // Without a listener the flag keeps its old value.
  initialized_ = success;
  if (success) {
    listener_->OnInitialized();
  } else {
    listener_->OnInitializeFailed(reason);
  }
}

const StoreProduct* StorePackage::Find(const std::string& id) const {
  for (const auto& product : products_) {
    if (product.definition.id == id) return &product;
  }
  return nullptr;
}

bool StorePackage::SetMetadata(const std::string& id, StoreProductMetadata metadata) {
  for (auto& product : products_) {
    if (product.definition.id == id) {
      product.metadata = std::move(metadata);
      return true;
    }
  }
  return false;
}

// The ids are logged even when the fetch fails. A held fetch ignores fetch_failure_; its outcome
// comes from AnswerFetch, oldest first.
void StorePackage::FetchAdditionalProducts(std::vector<std::string> ids, FetchSuccess success,
                                           FetchFailure failure) {
  fetch_requests_.push_back(std::move(ids));
  if (hold_answers_) {
    held_fetches_.push_back({std::move(success), std::move(failure)});
    return;
  }
  if (fetch_failure_) {
    if (failure) failure(*fetch_failure_);
  } else if (success) {
    success();
  }
}

bool StorePackage::AnswerFetch(bool success, int reason) {
  if (held_fetches_.empty()) return false;
  // Taken first: the answer may ask for another fetch.
  HeldFetch fetch = std::move(held_fetches_.front());
  held_fetches_.erase(held_fetches_.begin());
  if (success) {
    if (fetch.success) fetch.success();
  } else if (fetch.failure) {
    fetch.failure(reason);
  }
  return true;
}

// Records a finished transaction once per id and transactionId pair; consumables (type 0) are not
// kept. The duplicate check matters because restores deliver owned items again, and because a
// listener may confirm a purchase while processing it and then return kComplete, which finishes it
// twice.
void StorePackage::Finish(const StoreProduct& product) {
  if (product.definition.type == 0) return;
  const bool known = std::any_of(owned_.begin(), owned_.end(), [&](const StoreProduct& p) {
    return p.definition.id == product.definition.id && p.transactionId == product.transactionId;
  });
  if (!known) owned_.push_back(product);
}

int StorePackage::DeliverPurchase(const std::string& id, const std::string& transactionId,
                                  const std::string& receipt) {
  const StoreProduct* known = Find(id);
  if (!known || !listener_) return -1;
  // A copy, since the listener could call Initialize while processing and so clear the products
  // that Find points into.
  StoreProduct product = *known;
  product.transactionId = transactionId;
  product.receipt = receipt;
  // Pending from the moment it is handed over: the listener may confirm it while processing.
  pending_.push_back(product);
  const int result = listener_->ProcessPurchase(product);
  if (result == StoreListener::kComplete) {
    // Searched afresh because the callback may have changed pending_: the entry can be gone
    // already, or have moved. Any result other than kComplete leaves it pending.
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const StoreProduct& p) {
      return p.definition.id == id && p.transactionId == transactionId;
    });
    if (it != pending_.end()) pending_.erase(it);
    Finish(product);
  }
  return result;
}

void StorePackage::FailPurchase(const std::string& id, int reason) {
  if (!listener_) return;
  // An unknown id is still reported, with a product that carries only that id and default values
  // elsewhere.
  StoreProduct product;
  if (const StoreProduct* known = Find(id)) product = *known;
  product.definition.id = id;
  listener_->OnPurchaseFailed(product, reason);
}

bool StorePackage::ConfirmPendingPurchase(const std::string& id, const std::string& transactionId) {
  const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const StoreProduct& p) {
    return p.definition.id == id && (transactionId.empty() || p.transactionId == transactionId);
  });
  if (it == pending_.end()) return false;
  // Copied out because the erase invalidates the iterator, and Finish still needs the product.
  const StoreProduct product = *it;
  pending_.erase(it);
  confirmed_.push_back(id);
  Finish(product);
  return true;
}

void StorePackage::RedeliverOwned() {
  // A copy: a delivery may finish (and so add) transactions.
  const std::vector<StoreProduct> owned = owned_;
  for (const auto& product : owned) {
    // Checked on every round, as a delivery may lead the listener to detach.
    if (!listener_) return;
    DeliverPurchase(product.definition.id, product.transactionId, product.receipt);
  }
}

// Counts the request before any answer, so replaced and held requests are counted too.
void AppleStoreExtensions::RestoreTransactions(RestoreCallback callback) {
  ++restore_requests_;
  restore_ = std::move(callback);
  if (!owner_->hold_answers_) AnswerRestore(true);
}

void AppleStoreExtensions::RefreshAppReceipt(std::function<void()> success, std::function<void()> failure) {
  ++refresh_requests_;
  refresh_success_ = std::move(success);
  refresh_failure_ = std::move(failure);
  if (!owner_->hold_answers_) AnswerRefresh(true);
}

void AppleStoreExtensions::RegisterAppleDeferredPurchaseListener(DeferredListener listener) {
  deferred_listener_ = std::move(listener);
}

void AppleStoreExtensions::ForgetCallbacks() {
  restore_ = nullptr;
  refresh_success_ = nullptr;
  refresh_failure_ = nullptr;
  deferred_listener_ = nullptr;
}

bool AppleStoreExtensions::AnswerRestore(bool success) {
  if (!restore_) return false;
  // Taken first: the callback may ask for another restore.
  RestoreCallback callback = std::move(restore_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise a
  // second answer might find a request still waiting.
  restore_ = nullptr;
  // Owned purchases reach the listener before the callback reports the end of the restore. A
  // failed restore delivers none.
  if (success) owner_->RedeliverOwned();
  callback(success);
  return true;
}

bool AppleStoreExtensions::AnswerRefresh(bool success, const std::string& receipt) {
  if (!refresh_success_ && !refresh_failure_) return false;
  std::function<void()> answer = success ? std::move(refresh_success_) : std::move(refresh_failure_);
  // Both callbacks go, whichever one was chosen: one request gets one answer.
  refresh_success_ = nullptr;
  refresh_failure_ = nullptr;
  // Stored before the callback runs, so that it can read the new receipt from the configuration.
  if (success && !receipt.empty()) owner_->apple_config_.set_appReceipt(receipt);
  if (answer) answer();
  return true;
}

bool AppleStoreExtensions::DeferPurchase(const StoreProduct& product) {
  if (!deferred_listener_) return false;
  deferred_listener_(product);
  return true;
}

}  // namespace engine
