#pragma once
// Starts the in-app store once per process and answers its events: the store gets the
// catalogue's products, a delivered purchase is credited to the profile once, with its ledger
// record in the same save, then journalled; a purchase kept uncredited at an earlier start is
// tried again; every other store event is journalled. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/journal_values.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "profile/purchase_record_store.h"

namespace riposte {

class AnalyticsContext;

class StoreSetup {
 public:
  // Journal kinds.
  static constexpr int kJournalPurchase = 9;
  static constexpr int kJournalTransaction = 18;
  static constexpr int kJournalEventA = 14;
  static constexpr int kJournalEventB = 21;
  static constexpr int kJournalFailure = 22;

  using JournalEntries = JournalValues;
  // What the set-up reaches above and beside it; every member may be empty.
  struct Host {
    // The event journal: its first text (kind 9) or its second (every other kind).
    std::function<void(int kind, bool second, const JournalEntries& entries)> journal;
    // The online player state's numeric server variable of a name.
    std::function<std::optional<float>(const std::string& name)> serverValue;
    // The social service's purchase report (none: FacebookAppEvents::LogPurchase).
    std::function<void(const std::string& event, float value)> socialPurchase;
    // The analytics context the ledger hands its services (none: they get none).
    std::function<engine::Ref<AnalyticsContext>()> analytics;
  };
  // The hosts' (`ServicesHosts::store`). Empty members fall back: the journal goes to the game
  // services' journal (values in order), no server value is known, nothing is reported.

  static bool IsInitialized();
  // Starts the purchase ledger with the catalogue's products, subscribes the nine handlers and
  // the credit step, then offers the kept purchases again; a second call does nothing.
  static void Initialize();

  // After a credit: the progress backup, the journal and the social report.
  static void OnPurchaseCompleted(PurchaseRecord& purchase);
  // Raised for every completed purchase, before the credit's follow-ups (the online client
  // refreshes the gems on it).
  static engine::Event<>& PurchaseCompleted();
  static void OnStoreReady();
  static std::string GetStoreText();
  static void OnStoreEventA(const std::string& value);
  static void OnStoreEventB(const std::string& value);
  static void OnStoreFailure(const std::string& first, const std::string& second, int state);

  // The purchase summary kept as the record's payload.
  static std::string BuildSummary(int level, long long coins, long long gems, long long coinValue,
                                  long long gemValue);

  // Drops the flag and the handlers (the ledger's store is reset by its own).
  static void ResetForTests();
};

}  // namespace riposte
