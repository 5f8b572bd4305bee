/*
 * Keeps store purchases as two lists, pending and finished, in a PurchaseRecordStore, and owns the
 * store adapter built from the product definitions. Start or Init must come first: without a
 * storage, lookups answer false or null and no record is changed. KeepPending holds a delivery
 * back, while RecordCredited moves it to the finished list, where it awaits confirmation.
 * MarkConfirmed ends that wait, and Complete sends the report and has the record marked. All of
 * this works on one shared state.
 */
#include "services/internal/purchase_ledger.h"

#include <algorithm>
#include <utility>

#include "foundation/log.h"
#include "services/internal/analytics_context.h"
#include "services/internal/apple_store.h"
#include "services/internal/store_events.h"
#include "services/services_hosts.h"
#include "storage/stored_data.h"

namespace riposte {

namespace {
// One instance, made by State() on first use. The storage is a plain pointer the ledger never
// deletes, so it must outlive its use here; the adapter is owned.
struct LedgerState {
  PurchaseRecordStore* storage = nullptr;
  std::unique_ptr<StoreAdapter> first;
  PurchaseLedger::Settings settings;
  engine::Ref<AnalyticsContext> analytics[2];
};
LedgerState& State() {
  static LedgerState state;
  return state;
}

bool ListHolds(const std::vector<PurchaseRecord>& list, const std::string& productId) {
  return std::any_of(list.begin(), list.end(), [&](const PurchaseRecord& r) { return r.text1 == productId; });
}
}  // namespace

void PurchaseLedger::Start(PurchaseRecordStore* storage, engine::Ref<AnalyticsContext> first,
                           engine::Ref<AnalyticsContext> second,
                           std::vector<engine::StoreProductDefinition> definitions, Settings settings) {
  LedgerState& state = State();
  state.storage = storage;
  state.settings = std::move(settings);
  state.analytics[0] = std::move(first);
  state.analytics[1] = std::move(second);
  // Destroys the old adapter before the new one is constructed; the assignment alone would build
  // the new one while the old still existed.
  state.first.reset();
  state.first = std::make_unique<AppleStore>(std::move(definitions));
}

void PurchaseLedger::Init(PurchaseRecordStore* storage, std::vector<engine::StoreProductDefinition> definitions) {
  Start(storage, {}, {}, std::move(definitions), {});
}

StoreAdapter* PurchaseLedger::First() { return State().first.get(); }

bool PurchaseLedger::FirstSupports() {
  const StoreAdapter* store = First();
  return store && store->IsPlaceholder();
}

PurchaseRecordStore* PurchaseLedger::Storage() { return State().storage; }
const PurchaseLedger::Settings& PurchaseLedger::GetSettings() { return State().settings; }

namespace {

// Matches a delivery by the strongest text it carries. A text3 settles it alone, even if text1
// differs. Without one, the kept record must share text1 and have no text3 either, and text2
// decides. With neither, only a record still awaiting matches: once MarkConfirmed has run, another
// bare delivery of the product counts as a new purchase.
bool SamePurchase(const PurchaseRecord& kept, const PurchaseRecord& delivery) {
  if (!delivery.text3.empty()) return kept.text3 == delivery.text3;
  if (kept.text1 != delivery.text1 || !kept.text3.empty()) return false;
  if (!delivery.text2.empty()) return kept.text2 == delivery.text2;
  return kept.text2.empty() && kept.awaiting;
}

// The first match wins. The pointer leads into the list itself, so it must not be used after a
// push_back or erase there.
PurchaseRecord* FindIn(std::vector<PurchaseRecord>& list, const PurchaseRecord& delivery) {
  for (PurchaseRecord& kept : list) {
    if (SamePurchase(kept, delivery)) return &kept;
  }
  return nullptr;
}

// A save of the ledger alone; a failure is logged and the next save pass writes it.
void SaveNow(PurchaseRecordStore& storage, const std::string& what) {
  // The change stays in memory when the save fails, so later lookups already see it. Exceptions
  // other than SaveError reach the caller.
  try {
    storage.Save(true);
  } catch (const SaveError& e) {
    Log::Error("Purchase ledger: " + what + " was not saved yet: " + e.what());
  }
}

}  // namespace

bool PurchaseLedger::IsPending(const std::string& productId) {
  return Storage() && ListHolds(Storage()->Pending(), productId);
}

bool PurchaseLedger::IsFinished(const std::string& productId) {
  return Storage() && ListHolds(Storage()->Finished(), productId);
}

PurchaseRecord* PurchaseLedger::FindFinished(const PurchaseRecord& delivery) {
  return Storage() ? FindIn(Storage()->Finished(), delivery) : nullptr;
}

PurchaseRecord* PurchaseLedger::FindPending(const PurchaseRecord& delivery) {
  if (!Storage()) return nullptr;
  // A kept delivery never awaits a confirmation: its own texts are compared.
  for (PurchaseRecord& kept : Storage()->Pending()) {
    if (kept.text1 == delivery.text1 && kept.text2 == delivery.text2 && kept.text3 == delivery.text3) return &kept;
  }
  return nullptr;
}

// Erases every pending record with the same three texts, then adds a finished one. It does not
// look for an earlier finished record, so a repeated call adds a second; FindFinished answers that
// question. Unlike KeepPending, it does not save.
void PurchaseLedger::RecordCredited(const PurchaseRecord& record) {
  PurchaseRecordStore* storage = Storage();
  if (!storage) {
    Log::Error("Purchase ledger: a purchase arrived before the ledger was started");
    return;
  }
  auto& pending = storage->Pending();
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [&](const PurchaseRecord& kept) {
                                 return kept.text1 == record.text1 && kept.text2 == record.text2 &&
                                        kept.text3 == record.text3;
                               }),
                pending.end());
  PurchaseRecord credited = record;
  // The mark by which SamePurchase recognises a repeated delivery without text2 and text3.
  credited.awaiting = true;
  storage->Finished().push_back(std::move(credited));
}

void PurchaseLedger::KeepPending(const PurchaseRecord& record) {
  PurchaseRecordStore* storage = Storage();
  if (!storage) {
    Log::Error("Purchase ledger: a purchase arrived before the ledger was started");
    return;
  }
  if (!FindPending(record)) {
    PurchaseRecord kept = record;
    kept.awaiting = false;
    storage->Pending().push_back(std::move(kept));
  }
  // Runs even if the record was already kept, so a repeated delivery gives an earlier failed save
  // another try.
  SaveNow(*storage, "the kept purchase of " + record.text1);
}

void PurchaseLedger::MarkConfirmed(const PurchaseRecord& record) {
  PurchaseRecordStore* storage = Storage();
  if (!storage) return;
  // Settles one record per call: of two identical awaiting records, the first call clears the
  // first and the next call the second.
  for (PurchaseRecord& kept : storage->Finished()) {
    if (kept.awaiting && kept.text1 == record.text1 && kept.text2 == record.text2 && kept.text3 == record.text3) {
      kept.awaiting = false;
      SaveNow(*storage, "the confirmation of " + record.text1);
      return;
    }
  }
}

namespace {

// The finished record of the purchase gets its reported mark (the second flag); of records
// with the same texts (purchases without transaction or receipt) the first one still unmarked.
void MarkReported(const PurchaseRecord& record) {
  // Asked for afresh, because a report's answer can come after a new Start or a ResetForTests.
  PurchaseRecordStore* storage = PurchaseLedger::Storage();
  if (!storage) return;
  for (PurchaseRecord& kept : storage->Finished()) {
    if (!kept.flag2 && kept.text1 == record.text1 && kept.text2 == record.text2 && kept.text3 == record.text3) {
      kept.flag2 = true;
      SaveNow(*storage, "the report mark of " + record.text1);
      return;
    }
  }
}

}  // namespace

void PurchaseLedger::Complete(const PurchaseRecord& record) {
  Log::Info("Purchase ledger: completed " + record.text1 + " " +
            (record.text3.empty() ? std::string("(no transaction)") : record.text3));
  // With a placeholder store nothing is reported and flag2 stays as it was.
  if (FirstSupports()) return;
  const auto& report = ServicesHosts::Current().purchaseReport;
  if (!report) {
    // With no report function no answer would ever come, so the mark is set at once.
    MarkReported(record);
    return;
  }
  // The record is copied: the ledger's list may have moved by the time the answer comes.
  report(record, [kept = record](bool sent) {
    if (sent) {
      MarkReported(kept);
    } else {
      // flag2 stays false, so the record can still be told from the reported ones.
      Log::Warning("Purchase ledger: the report of " + kept.text1 + " was not sent");
    }
  });
}

void PurchaseLedger::ResetForTests() {
  LedgerState& state = State();
  // The adapter goes first, while the storage pointer is still set; the assignment below would
  // clear that pointer before it released the adapter.
  state.first.reset();
  state = LedgerState();
}

}  // namespace riposte
