/*
 * Adds the App Store's own steps to the shared store adapter: deferred purchases, the app receipt,
 * the ask-to-buy simulation and restoring. The constructor takes the configuration before it
 * starts the package, and a successful initialisation then fetches the Apple extension that the
 * later calls go through. Before that, queries answer false or an empty text and a restore reports
 * failure.
 */
#include "services/internal/apple_store.h"

#include <utility>

#include "foundation/log.h"

namespace riposte {

AppleStore::AppleStore(std::vector<engine::StoreProductDefinition> definitions,
                       engine::StorePackage* package)
    : StoreAdapter(LaterStart{}, package) {
  config_ = &this->package().AppleConfig();
  // Started here, not in the base: a package that answers at once reaches our step.
  StartPackage(std::move(definitions));
}

void AppleStore::OnInitializeResult(bool success) {
  // A failure leaves apple_ unset by this step, which is why the methods that use it test the
  // pointer as well as the initialised state.
  if (!success) return;
  apple_ = &package().Apple();
  apple_->RegisterAppleDeferredPurchaseListener([this](const engine::StoreProduct& product) {
    Log::Info("Store: purchase of " + product.definition.id + " waits for approval");
    PurchaseDeferred.Invoke(product.definition.id);
  });
}

bool AppleStore::CanMakePayments() const {
  return IsInitialized() && config_ && config_->canMakePayments();
}

std::string AppleStore::AppReceipt() const {
  return IsInitialized() && config_ ? config_->appReceipt() : std::string();
}

void AppleStore::RefreshAppReceipt() {
  if (!IsInitialized() || !apple_) return;
  apple_->RefreshAppReceipt(
      [this] {
        Log::Info("Store: app receipt refreshed");
        // The refresh callback carries no receipt, so the text is read anew from the configuration
        // at this moment.
        AppReceiptRefreshed.Invoke(AppReceipt());
      },
      [this] {
        Log::Warning("Store: refreshing the app receipt failed");
        AppReceiptRefreshFailed.Invoke();
      });
}

bool AppleStore::GetAskToBuySimulation() const {
  return IsInitialized() && apple_ && apple_->simulateAskToBuy();
}

void AppleStore::SetAskToBuySimulation(bool on) {
  if (!IsInitialized() || !apple_) return;
  apple_->set_simulateAskToBuy(on);
}

// Before initialisation there is nothing to ask; the caller still hears one answer, or a
// waiting overlay would wait for good.
void AppleStore::Restore() {
  if (!IsInitialized() || !apple_) {
    Log::Info("Store: restoring purchases failed: store not initialised");
    RestoreFailed.Invoke();
    return;
  }
  apple_->RestoreTransactions([this](bool success) { OnRestoreResult(success); });
}

void AppleStore::OnRestoreResult(bool success) {
  if (success) {
    Log::Info("Store: purchases restored");
    RestoreSucceeded.Invoke();
  } else {
    Log::Info("Store: restoring purchases failed");
    RestoreFailed.Invoke();
  }
}

}  // namespace riposte
