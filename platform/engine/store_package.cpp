#include "platform/engine/store_package.h"

#include <algorithm>
#include <utility>

namespace engine {

StorePackage& StorePackage::Instance() {
  // Never destroyed: a store object kept in a static may detach from it at exit.
  static StorePackage* package = new StorePackage();
  return *package;
}

void StorePackage::Detach(const StoreListener* listener) {
  if (listener_ != listener) return;
  listener_ = nullptr;
  // The extensions' callbacks belong to that listener too.
  apple_.ForgetCallbacks();
}

void StorePackage::ResetForTests() { Instance() = StorePackage(); }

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

int StorePackage::DeliverPurchase(const std::string& id, const std::string& transactionId,
                                  const std::string& receipt) {
  const StoreProduct* known = Find(id);
  if (!known || !listener_) return -1;
  StoreProduct product = *known;
  product.transactionId = transactionId;
  product.receipt = receipt;
  // Pending from the moment it is handed over: the listener may confirm it while processing.
  pending_.push_back(product);
  const int result = listener_->ProcessPurchase(product);
  if (result == StoreListener::kComplete) {
    const auto it = std::find_if(pending_.begin(), pending_.end(), [&](const StoreProduct& p) {
      return p.definition.id == id && p.transactionId == transactionId;
    });
    if (it != pending_.end()) pending_.erase(it);
  }
  return result;
}

void StorePackage::FailPurchase(const std::string& id, int reason) {
  if (!listener_) return;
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
  pending_.erase(it);
  confirmed_.push_back(id);
  return true;
}

void AppleStoreExtensions::RestoreTransactions(RestoreCallback callback) {
  ++restore_requests_;
  restore_ = std::move(callback);
}

void AppleStoreExtensions::RegisterAppleDeferredPurchaseListener(DeferredListener listener) {
  deferred_listener_ = std::move(listener);
}

void AppleStoreExtensions::ForgetCallbacks() {
  restore_ = nullptr;
  deferred_listener_ = nullptr;
}

bool AppleStoreExtensions::AnswerRestore(bool success) {
  if (!restore_) return false;
  // Taken first: the callback may ask for another restore.
  RestoreCallback callback = std::move(restore_);
  restore_ = nullptr;
  callback(success);
  return true;
}

bool AppleStoreExtensions::DeferPurchase(const StoreProduct& product) {
  if (!deferred_listener_) return false;
  deferred_listener_(product);
  return true;
}

}  // namespace engine
