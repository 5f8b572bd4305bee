#include "services/internal/purchase_ledger.h"

#include <algorithm>
#include <utility>

#include "foundation/log.h"
#include "services/internal/analytics_context.h"
#include "services/internal/store_events.h"

namespace riposte {

namespace {
struct LedgerState {
  PurchaseRecordStore* storage = nullptr;
  std::unique_ptr<StoreAdapter> first;
  PurchaseLedger::Settings settings;
  engine::Ref<AnalyticsContext> analytics[2];
  std::function<void(const PurchaseRecord&)> report;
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
  state.first.reset();
  state.first = std::make_unique<StoreAdapter>(std::move(definitions));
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

void PurchaseLedger::AddFinished(const PurchaseRecord& record) {
  PurchaseRecordStore* storage = Storage();
  if (!storage) {
    Log::Error("Purchase ledger: a purchase arrived before the ledger was started");
    return;
  }
  storage->Finished().push_back(record);
  storage->Save(true);
}

bool PurchaseLedger::IsPending(const std::string& productId) {
  return Storage() && ListHolds(Storage()->Pending(), productId);
}

bool PurchaseLedger::IsFinished(const std::string& productId) {
  return Storage() && ListHolds(Storage()->Finished(), productId);
}

bool PurchaseLedger::HasTransaction(const std::string& transactionId) {
  if (transactionId.empty() || !Storage()) return false;
  const auto& list = Storage()->Finished();
  return std::any_of(list.begin(), list.end(), [&](const PurchaseRecord& r) { return r.text3 == transactionId; });
}

bool PurchaseLedger::SetPayload(const PurchaseRecord& record) {
  if (!Storage()) return false;
  auto& list = Storage()->Finished();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->text1 == record.text1 && it->text3 == record.text3) {
      it->payload = record.payload;
      return true;
    }
  }
  return false;
}

void PurchaseLedger::Complete(const PurchaseRecord& record) {
  Log::Info("Purchase ledger: completed " + record.text1 + " " +
            (record.text3.empty() ? std::string("(no transaction)") : record.text3));
  if (State().report && !FirstSupports()) State().report(record);
}

void PurchaseLedger::SetReporting(std::function<void(const PurchaseRecord&)> report) {
  State().report = std::move(report);
}

void PurchaseLedger::ResetForTests() {
  LedgerState& state = State();
  state.first.reset();
  state = LedgerState();
}

}  // namespace riposte
