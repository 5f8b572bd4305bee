#pragma once
// The purchase ledger: creates the store once and keeps it, and keeps the two saved lists of
// store purchases (pending and finished) in the profile's purchase record store, which it saves
// at once after every change. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/store_package.h"
#include "profile/purchase_record_store.h"

namespace riposte {

class AnalyticsContext;
class StoreAdapter;

class PurchaseLedger {
 public:
  using Settings = std::map<std::string, std::string>;

  // Keeps the storage, creates the store from the definitions and the settings (the store
  // package's public-key entry stays a setting, never logged) and keeps it as the first store.
  static void Start(PurchaseRecordStore* storage, engine::Ref<AnalyticsContext> first,
                    engine::Ref<AnalyticsContext> second,
                    std::vector<engine::StoreProductDefinition> definitions, Settings settings);
  static void Init(PurchaseRecordStore* storage, std::vector<engine::StoreProductDefinition> definitions);
  // Null before Start.
  static StoreAdapter* First();
  // True when the first store is a placeholder that sells nothing.
  static bool FirstSupports();
  static PurchaseRecordStore* Storage();
  static const Settings& GetSettings();

  // Appends to the finished list and saves at once.
  static void AddFinished(const PurchaseRecord& record);
  static bool IsPending(const std::string& productId);
  static bool IsFinished(const std::string& productId);
  // True when the finished list holds the transaction (a non-empty id).
  static bool HasTransaction(const std::string& transactionId);
  // Copies the payload onto the finished record of the same product and transaction.
  static bool SetPayload(const PurchaseRecord& record);

  // The completion step of a granted purchase: logged, then handed to the purchase reporting
  // when it is switched on and the store is a real one.
  static void Complete(const PurchaseRecord& record);
  static void SetReporting(std::function<void(const PurchaseRecord&)> report);

  static void ResetForTests();
};
using Services = PurchaseLedger;
using PurchaseLayer = PurchaseLedger;

}  // namespace riposte
