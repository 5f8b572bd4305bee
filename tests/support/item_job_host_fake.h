#pragma once
// A recording stand-in for the rules' item jobs: it makes a job without a scheme when told to,
// answers purchases and applications with set results and keeps every call in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profile/item_job_host.h"
#include "profile/item_process.h"
#include "profile/item_record.h"

namespace riposte::testing {

class ItemJobHostFake : public ItemJobHost {
 public:
  struct Call {
    std::string what;  // "create", "purchase", "apply", "report"
    std::string id;    // the item's id, or the job's
    std::string text;  // the entry
    int number = 0;    // price kind, or tab
    int code = 0;      // the origin code of a report
  };

  bool makeJob = true;
  int purchaseResult = 1;
  int applyResult = 1;
  std::optional<std::string> origin;
  std::vector<Call> calls;
  std::shared_ptr<ItemProcess> lastJob;

  std::shared_ptr<ItemProcess> CreateJob(const std::shared_ptr<ItemRecord>& item,
                                         const std::string& entry) override {
    calls.push_back({"create", item ? item->Id() : std::string(), entry, 0, 0});
    lastJob = makeJob ? std::make_shared<ItemProcess>(nullptr, item, nullptr) : nullptr;
    return lastJob;
  }
  int RunPurchase(const std::shared_ptr<ItemProcess>& job, const std::shared_ptr<ItemRecord>& item,
                  int priceKind) override {
    (void)item;
    calls.push_back({"purchase", job ? job->Id : std::string(), std::string(), priceKind, 0});
    return purchaseResult;
  }
  int ApplyJob(const std::shared_ptr<ItemProcess>& job) override {
    calls.push_back({"apply", job ? job->Id : std::string(), std::string(), 0, 0});
    return applyResult;
  }
  void ReportShopOpen(int originCode, int tab) override {
    calls.push_back({"report", std::string(), std::string(), tab, originCode});
  }
  std::optional<std::string> ShopOrigin() override { return origin; }
};

}  // namespace riposte::testing
