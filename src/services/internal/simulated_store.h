#pragma once
// A store that answers without any real store, each answer after a class-wide delay of scaled
// game time (at or below 0 at once, inside the call). It is always initialised; a purchase
// completes with empty receipt and transaction texts. Nothing in the game makes one: it is for
// trying the store's callers without the package. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/job.h"
#include "services/internal/store_events.h"

namespace riposte {

namespace detail {
// Its own package, held back, so that constructing the store reaches no real one.
struct SimulatedStorePackage {
  SimulatedStorePackage() { own.SetHoldInitialization(true); }
  engine::StorePackage own;
};
}  // namespace detail

class SimulatedStore : private detail::SimulatedStorePackage, public StoreAdapter {
 public:
  static constexpr float kDefaultDelay = 2.0f;

  // One step run after the delay: waits WaitForSeconds(Delay) (read when it starts), then runs
  // the step; every later resume only reports the end. It cannot be reset.
  class DelayJob : public JobBase {
   public:
    explicit DelayJob(std::function<void()> step) : step_(std::move(step)) {}

   protected:
    bool Step(int state) override;

   private:
    std::function<void()> step_;
  };

  SimulatedStore();

  static float Delay() { return delay_; }
  static void SetDelay(float seconds) { delay_ = seconds; }

  bool IsInitialized() const override { return true; }
  // After the delay: the initialised step (a line, then the initialisation result true).
  void Initialize(const std::vector<std::string>& products);
  // After the delay: OnProductsFetched.
  void FetchProducts(const std::vector<std::string>& ids) override;
  // At once a line and PurchaseStarted; after the delay CompletePurchase.
  void Purchase(const std::string& id) override;
  // A line, then the product goes to the ledger with empty receipt and transaction.
  void CompletePurchase(const std::string& id);
  // After the delay FinishRestore: a line, then RestoreSucceeded.
  void Restore() override;
  void FinishRestore();

  static void ResetForTests() { delay_ = kDefaultDelay; }

 private:
  // Above 0: a DelayJob on the job runner; else the step at once. A step whose store is gone
  // by then does nothing.
  void RunDelayed(std::function<void()> step);

  static inline float delay_ = kDefaultDelay;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
