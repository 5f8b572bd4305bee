/*
 * Connects the in-app store to the profile and the event journal. One set-up call starts the
 * purchase ledger, hooks the handlers onto its first store adapter and installs the credit step;
 * from there the adapter's calls drive the work. The credit step changes the profile and answers
 * whether the save held, while the completion handler announces the purchase, journals it and
 * closes it in the ledger. The set-up state lives in one function-local object, and the host's
 * functions are looked up at each use, so a replaced host takes effect at the next event.
 */
#include "services/store_setup.h"

#include <utility>

#include "content/items/shop_catalog.h"
#include "foundation/log.h"
#include "platform/engine/event.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "rules/rules_services.h"
#include "services/facebook_service.h"
#include "services/internal/analytics_context.h"
#include "services/internal/google_store.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/store_events.h"
#include "services/services_hosts.h"
#include "storage/stored_data.h"

namespace riposte {

namespace {

// Journal keys and fixed texts of the store's events.
namespace keys {
using namespace journal_names;
constexpr const char* kFirst = "first";
constexpr const char* kSecond = "second";
constexpr const char* kState = "state";
}  // namespace keys
constexpr const char* kSocialPurchaseEvent = "purchase";
constexpr const char* kStoreText = "riposte-store";
// The store package's public-key entry: a setting with a fixed default, never logged.
constexpr const char* kStoreSettingsKey = GoogleStore::kPublicKeyEntry;
constexpr const char* kStoreSettingsValue = "0000-0000-0000-0000";

struct SetupState {
  bool initialized = false;
  // The nine handlers, made once and reused.
  bool handlersMade = false;
  engine::Delegate<void()> ready, textProvider, restoreFailed, receiptFailed;
  engine::Delegate<void(const std::string&)> eventA, eventB;
  engine::Delegate<void(const std::string&, int)> purchaseFailed;
  engine::Delegate<void(int)> fetchFailed;
  engine::Delegate<void(PurchaseRecord&)> completed;
};
SetupState& StoreSetupState() {
  static SetupState state;
  return state;
}

// The host's journal wins when it is set, and only there does the first-or-second flag matter:
// false for kind 9, true for any other, such as 18. The fallback receives the kind and the values
// alone.
void Journal(int kind, StoreSetup::JournalEntries entries) {
  const auto& journal = ServicesHosts::Current().store.journal;
  const bool second = kind != StoreSetup::kJournalPurchase;
  if (journal) {
    journal(kind, second, entries);
    return;
  }
  GameServices::Current().AddJournalValues(kind, std::move(entries));
}

// The credit and the ledger's record go into the profile together and reach the disk in the
// credit's one save: a stop can leave neither or both, never a record without its credit.
StoreAdapter::Credit CreditPurchase(PurchaseRecord& purchase) {
  const ShopItemPtr item = GameData::FindStoreItem(purchase.text1);
  const auto& profile = GameData::Profile();
  // Leaves before anything is changed, so a purchase without a catalogue item or a loaded profile
  // has neither a credit nor a ledger record.
  if (!item || !profile) return StoreAdapter::Credit::kNone;
  const std::int64_t coinValue = item->GetCoinAmount();
  const std::int64_t gemValue = item->GetGemAmount();
  // Built before the credit is applied, so the coins and gems in the summary are the balances the
  // player had before this purchase; the amounts bought stand beside them.
  purchase.payload = StoreSetup::BuildSummary(profile->GetLevel(), profile->GetCoins(), profile->GetGems(),
                                              coinValue, gemValue);
  // Must come before ApplyStorePurchase, whose save is the one that carries this record to disk.
  PurchaseLedger::RecordCredited(purchase);
  purchase.awaiting = true;
  // Only a failed save is turned into an answer here; any other exception passes on to the caller.
  // The record and the credit are not rolled back in memory.
  try {
    GameData::ApplyStorePurchase(item);
  } catch (const SaveError& e) {
    // The profile asks for its save again; the store hears nothing until a start finds it.
    Log::Error("Store: the credit of " + purchase.text1 + " was not saved: " + e.what());
    return StoreAdapter::Credit::kUnsaved;
  }
  return StoreAdapter::Credit::kSaved;
}

// Binds the store's differently shaped events to the static methods. The failures share one method
// and are told apart by its last argument: 0 purchase, 1 restore, 2 product fetch, 3 receipt
// refresh.
void MakeHandlers() {
  SetupState& s = StoreSetupState();
  if (s.handlersMade) return;
  s.handlersMade = true;
  s.ready = engine::Delegate<void()>(&StoreSetup::OnStoreReady);
  s.textProvider = engine::Delegate<void()>([] { Log::Debug("Store: " + StoreSetup::GetStoreText()); });
  s.eventA = engine::Delegate<void(const std::string&)>(&StoreSetup::OnStoreEventA);
  s.eventB = engine::Delegate<void(const std::string&)>(&StoreSetup::OnStoreEventB);
  // A failed purchase "a" with reason 4 is journalled as first "a", second "4", state "0".
  s.purchaseFailed = engine::Delegate<void(const std::string&, int)>(
      [](const std::string& id, int reason) { StoreSetup::OnStoreFailure(id, engine::FormatInt(reason), 0); });
  // No product belongs to a failed fetch, so the reason takes the first place and the second stays
  // empty.
  s.fetchFailed = engine::Delegate<void(int)>(
      [](int reason) { StoreSetup::OnStoreFailure(engine::FormatInt(reason), "", 2); });
  s.restoreFailed = engine::Delegate<void()>([] { StoreSetup::OnStoreFailure("", "", 1); });
  s.receiptFailed = engine::Delegate<void()>([] { StoreSetup::OnStoreFailure("", "", 3); });
  s.completed = engine::Delegate<void(PurchaseRecord&)>(&StoreSetup::OnPurchaseCompleted);
}

}  // namespace

bool StoreSetup::IsInitialized() {
  return StoreSetupState().initialized;
}

void StoreSetup::Initialize() {
  SetupState& s = StoreSetupState();
  if (s.initialized) return;
  // Raised before the work, so a call made while the set-up is still running returns at once, and
  // so does a later call when the ledger has no store.
  s.initialized = true;
  // Without a host function the ledger gets an empty reference; the same context fills both of its
  // analytics arguments.
  const engine::Ref<AnalyticsContext> analytics = ServicesHosts::Current().store.analytics
                                                      ? ServicesHosts::Current().store.analytics()
                                                      : engine::Ref<AnalyticsContext>();
  PurchaseLedger::Start(&PlayerProfile::GetSharedValues(), analytics, analytics,
                        ShopCatalog::Instance().BuildIapProducts(),
                        {{kStoreSettingsKey, kStoreSettingsValue}});
  StoreAdapter* store = PurchaseLedger::First();
  if (!store) return;
  MakeHandlers();
  store->PurchaseStarted.Add(s.eventA);
  store->PurchaseDeferred.Add(s.eventB);
  store->ProductsFetched.Add(s.ready);
  store->RestoreSucceeded.Add(s.textProvider);
  store->PurchaseFailed.Add(s.purchaseFailed);
  store->RestoreFailed.Add(s.restoreFailed);
  store->ProductsFetchFailed.Add(s.fetchFailed);
  store->AppReceiptRefreshFailed.Add(s.receiptFailed);
  store->PurchaseCompleted.Add(s.completed);
  // The credit step and all handlers are in place before RetryPending, because a purchase tried
  // again there needs the same credit and the same follow-ups as a new one.
  store->UseCreditStep(&CreditPurchase);
  // Purchases an earlier start kept uncredited (a product no catalogue item answered then).
  store->RetryPending();
}

// Every value is a number, so no text needs escaping. Level 3, 100 coins, 5 gems and an item worth
// 50 coins give {"level":3,"coins":100,"gems":5,"coinValue":50,"gemValue":0}.
std::string StoreSetup::BuildSummary(int level, long long coins, long long gems, long long coinValue,
                                     long long gemValue) {
  std::string json = "{\"level\":" + engine::FormatInt(level);
  json += ",\"coins\":" + engine::FormatInt(coins);
  json += ",\"gems\":" + engine::FormatInt(gems);
  json += ",\"coinValue\":" + engine::FormatInt(coinValue);
  json += ",\"gemValue\":" + engine::FormatInt(gemValue) + "}";
  return json;
}

engine::Event<>& StoreSetup::PurchaseCompleted() {
  // Never destroyed: handlers held in other statics leave it in their destructors at exit.
  static auto* event = new engine::Event<>();
  return *event;
}

// Follows up a purchase without crediting it. The event is raised first, even for a product the
// catalogue does not know; such a product then stops here, with no journal entry and no call to
// Complete.
void StoreSetup::OnPurchaseCompleted(PurchaseRecord& purchase) {
  PurchaseCompleted().Invoke();
  const ShopItemPtr item = GameData::FindStoreItem(purchase.text1);
  if (!item) return;
  RulesServices::Current().RequestProgressSync();
  const float price = item->GetPriceNumber();
  const std::int64_t coinValue = item->GetCoinAmount();
  const std::int64_t gemValue = item->GetGemAmount();
  Journal(kJournalPurchase, {{keys::kProductId, item->Id},
                             {keys::kPrice, price},
                             {keys::kCurrencyCode, item->StoreCurrencyCode},
                             {keys::kCoinsGiven, coinValue},
                             {keys::kGemsGiven, gemValue}});
  // The journal keeps the receipt only as its digest.
  Journal(kJournalTransaction, {{keys::kProductId, purchase.text1}, {keys::kReceipt, purchase.text3}});
  // The social report needs a numeric server variable named after the item, and that number is
  // what gets reported, not the item's price. Without the variable nothing is sent.
  if (ServicesHosts::Current().store.serverValue) {
    if (const auto value = ServicesHosts::Current().store.serverValue(item->Id)) {
      if (ServicesHosts::Current().store.socialPurchase) {
        ServicesHosts::Current().store.socialPurchase(kSocialPurchaseEvent, *value);
      } else {
        FacebookAppEvents::LogPurchase(FacebookAppEvents::kPurchaseCurrency, *value);
      }
    }
  }
  // Comes last, so the journal entries and the social report have been handed over before the
  // ledger closes the purchase.
  PurchaseLedger::Complete(purchase);
}

void StoreSetup::OnStoreReady() {
  if (PurchaseLedger::FirstSupports()) return;
  StoreAdapter* store = PurchaseLedger::First();
  if (!store) return;
  // The catalogue takes over the fetched products first, and only then does the profile write its
  // product states; without a profile just the catalogue is updated.
  ShopCatalog::Instance().ConfigureIapProducts(store->GetProducts());
  if (const auto& profile = GameData::Profile()) profile->WriteProductStates();
}

std::string StoreSetup::GetStoreText() { return kStoreText; }

void StoreSetup::OnStoreEventA(const std::string& value) { Journal(kJournalEventA, {{keys::kProductId, value}}); }

void StoreSetup::OnStoreEventB(const std::string& value) { Journal(kJournalEventB, {{keys::kProductId, value}}); }

void StoreSetup::OnStoreFailure(const std::string& first, const std::string& second, int state) {
  Journal(kJournalFailure, {{keys::kFirst, first}, {keys::kSecond, second}, {keys::kState, engine::FormatInt(state)}});
}

void StoreSetup::ResetForTests() {
  SetupState& s = StoreSetupState();
  // Replacing the whole object clears both flags, so the next Initialize runs in full and makes
  // new delegates.
  s = SetupState();
}

}  // namespace riposte
