#pragma once
// The App Store's side of the store layer: it takes the package's Apple configuration (app
// receipt, payments allowed) and, once the package reports a successful initialisation, the
// Apple extensions, and listens for purchases that wait for approval (PurchaseDeferred).
// Restore, the receipt's refresh and the sandbox's ask-to-buy flag go through those extensions;
// before initialisation they do nothing, except that a restore answers failed. Main thread.
#include <string>
#include <vector>

#include "services/internal/store_events.h"

namespace riposte {

class AppleStore : public StoreAdapter {
 public:
  explicit AppleStore(std::vector<engine::StoreProductDefinition> definitions,
                      engine::StorePackage* package = nullptr);

  // The store is ready and the device lets this user pay.
  bool CanMakePayments() const;
  // The configuration's app receipt once initialised; empty before.
  std::string AppReceipt() const;
  // Once initialised, asks for a fresh app receipt: AppReceiptRefreshed with the receipt read
  // again, or AppReceiptRefreshFailed. Before initialisation nothing happens.
  void RefreshAppReceipt();
  // False before initialisation.
  bool GetAskToBuySimulation() const;
  void SetAskToBuySimulation(bool on);
  // Asks the extensions to restore the user's completed transactions; the answer comes to
  // OnRestoreResult. Before initialisation it answers RestoreFailed at once.
  void Restore() override;
  // One line, then RestoreSucceeded or RestoreFailed (never both).
  void OnRestoreResult(bool success);

 protected:
  void OnInitializeResult(bool success) override;

 private:
  engine::AppleStoreConfiguration* config_ = nullptr;
  engine::AppleStoreExtensions* apple_ = nullptr;
};

using AppStoreClient = AppleStore;
using AppleIapStore = AppleStore;

}  // namespace riposte
