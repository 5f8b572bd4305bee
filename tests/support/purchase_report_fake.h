#pragma once
// A purchase reporting that keeps every record it is handed and its answer, for the test to give
// at once (`answerAtOnce`) or later (`Answer`). Installed into the services' hosts; `Remove`
// puts the default (no reporting) back.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profile/purchase_record_store.h"
#include "services/services_hosts.h"

namespace riposte::testing {

class RecordingPurchaseReports {
 public:
  struct Report {
    PurchaseRecord record;
    std::function<void(bool)> answer;
  };
  std::vector<Report> reports;
  // What each report answers inside the call; none: kept for `Answer`.
  std::optional<bool> answerAtOnce;
  // Looked at inside the call, before any answer (the record as it stood when reported).
  std::function<void(const PurchaseRecord&)> onReport;

  void Install() {
    ServicesHosts::Modify([this](ServicesHosts& hosts) {
      hosts.purchaseReport = [this](const PurchaseRecord& record, std::function<void(bool)> answer) {
        if (onReport) onReport(record);
        if (answerAtOnce) {
          answer(*answerAtOnce);
          answer = nullptr;
        }
        reports.push_back({record, std::move(answer)});
      };
    });
  }
  static void Remove() {
    ServicesHosts::Modify([](ServicesHosts& hosts) { hosts.purchaseReport = nullptr; });
  }
  // The oldest report still waiting answers; false when none waits.
  bool Answer(bool sent) {
    for (Report& report : reports) {
      if (report.answer) {
        auto answer = std::move(report.answer);
        report.answer = nullptr;
        answer(sent);
        return true;
      }
    }
    return false;
  }
};

}  // namespace riposte::testing
