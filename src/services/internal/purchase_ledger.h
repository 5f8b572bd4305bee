#pragma once
// The purchase ledger: creates the store once and keeps it, and keeps the two saved lists of
// store purchases (delivered but not credited, and credited) in the profile's purchase record
// store. Main thread.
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

  // Keeps the storage, creates the App Store's store from the definitions and keeps it as the
  // first store; the settings (the store package's public-key entry among them) stay settings,
  // never logged.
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

  static bool IsPending(const std::string& productId);
  static bool IsFinished(const std::string& productId);
  // The ledger's record of the same purchase as a delivery: the same transaction id; without
  // one, the same product and receipt; without either, the product's record that still awaits
  // the store's confirmation (a store holds one unconfirmed purchase of a product at a time).
  // Null when the list holds none.
  static PurchaseRecord* FindFinished(const PurchaseRecord& delivery);
  static PurchaseRecord* FindPending(const PurchaseRecord& delivery);
  // A credited purchase leaves the pending list and joins the finished one, awaiting the
  // store's confirmation. Not saved here: the credit's own save writes both at once.
  static void RecordCredited(const PurchaseRecord& record);
  // A delivery nothing could credit: kept in the pending list (once), saved at once.
  static void KeepPending(const PurchaseRecord& record);
  // The store heard the purchase handled: its record awaits no more, saved at once.
  static void MarkConfirmed(const PurchaseRecord& record);

  // The completion step of a granted purchase, once its snapshot is saved: logged, then, for a
  // real store, posted through the purchase reporting (`ServicesHosts::purchaseReport`) and
  // marked reported when it was sent; without a reporting it is marked reported at once. The
  // mark is saved at once.
  static void Complete(const PurchaseRecord& record);

  static void ResetForTests();
};
using Services = PurchaseLedger;
using PurchaseLayer = PurchaseLedger;

}  // namespace riposte
