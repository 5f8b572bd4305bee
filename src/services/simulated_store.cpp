/*
 * Answers store requests itself after a set delay and raises no failures of its own. RunDelayed
 * hands each answer to a DelayJob on the JobRunner. The answer then goes through the base adapter,
 * so a purchase reaches Deliver with a record that holds just its kind and product id. The ids
 * passed in are not checked against any list.
 */
#include "services/internal/simulated_store.h"

#include <utility>

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "services/internal/purchase_ledger.h"

namespace riposte {

bool SimulatedStore::DelayJob::Step(int state) {
  if (state == kBeforeStart) return Wait(engine::WaitForSeconds{SimulatedStore::Delay()});
  // The function is moved out and the member emptied before the call, so the job no longer holds
  // the step and a further Step cannot run it twice.
  if (step_) {
    auto step = std::move(step_);
    step_ = nullptr;
    step();
  }
  return false;
}

SimulatedStore::SimulatedStore() : StoreAdapter(std::vector<engine::StoreProductDefinition>{}, &own) {
  Log::Info("Simulated store: answering after " + engine::FormatFloat(delay_) + " s");
}

void SimulatedStore::RunDelayed(std::function<void()> step) {
  // The steps capture a bare this; a step whose store has let go of alive_ by the end of the delay
  // is dropped.
  std::weak_ptr<int> alive = alive_;
  auto guarded = [alive, step = std::move(step)] {
    if (!alive.expired()) step();
  };
  // With no delay the answer comes before RunDelayed returns, so callers must be ready for events
  // inside their own call.
  if (delay_ <= 0.0f) {
    guarded();
    return;
  }
  JobRunner::Instance()->Add(JobBase::Start(std::make_shared<DelayJob>(std::move(guarded))), true);
}

void SimulatedStore::Initialize(const std::vector<std::string>& products) {
  (void)products;
  RunDelayed([this] { OnInitialized(); });
}

void SimulatedStore::FetchProducts(const std::vector<std::string>& ids) {
  (void)ids;
  RunDelayed([this] { OnProductsFetched(); });
}

void SimulatedStore::Purchase(const std::string& id) {
  Log::Info("Simulated store: purchase of " + id);
  PurchaseStarted.Invoke(id);
  RunDelayed([this, id] { CompletePurchase(id); });
}

void SimulatedStore::CompletePurchase(const std::string& id) {
  Log::Info("Simulated store: completing " + id);
  PurchaseRecord record;
  record.kind = 1;
  record.text1 = id;
  Deliver(record);
}

void SimulatedStore::Restore() {
  RunDelayed([this] { FinishRestore(); });
}

void SimulatedStore::FinishRestore() {
  Log::Info("Simulated store: purchases restored");
  RestoreSucceeded.Invoke();
}

}  // namespace riposte
