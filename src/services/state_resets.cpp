// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "services/ad_settings.h"
#include "services/analytics.h"
#include "services/event_recorder.h"
#include "services/facebook_service.h"
#include "services/game_exit.h"
#include "services/offerwall_placement.h"
#include "services/offerwall_service.h"
#include "services/progress_sync.h"
#include "services/service_startup.h"
#include "services/internal/purchase_ledger.h"
#include "services/internal/simulated_store.h"
#include "services/mediation_placements.h"
#include "services/store_setup.h"
#include "services/support.h"
#include "services/support_manager.h"

namespace riposte {
namespace {

// Registers each reset under a name in the services layer. The calls follow the order in which the
// resets run, so moving a line changes that order.
bool AddServicesResets() {
  // Takes a plain function pointer, so the lambdas passed to it must not capture anything.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kServices, name, reset); };
  add("services.analytics", [] { Analytics::ResetForTests(); });
  add("services.event_recorder", [] { EventRecorder::ResetForTests(); });
  add("services.offerwall_service", [] { OfferwallService::ResetForTests(); });
  add("services.progress_sync", [] { ProgressSync::ResetForTests(); });
  add("services.purchase_ledger", [] { PurchaseLedger::ResetForTests(); });
  add("services.simulated_store", [] { SimulatedStore::ResetForTests(); });
  add("services.store_setup", [] { StoreSetup::ResetForTests(); });
  add("services.support_manager", [] { SupportManager::ResetForTests(); });
  add("services.support", [] { Support::ResetForTests(); });
  add("services.game_exit", [] { GameExit::ResetForTests(); });
  add("services.facebook_service", [] { FacebookService::ResetForTests(); });
  add("services.service_startup", [] { ServiceStartup::ResetForTests(); });
  add("services.ad_settings", [] { AdSettings::ResetForTests(); });
  add("services.offerwall_placement", [] { OfferwallPlacement::ResetForTests(); });
  // Two classes share one entry here, so their resets run together and in this order.
  add("services.mediation_placements", [] {
    MediationVideoPlacement::ResetForTests();
    MediationInterstitialPlacement::ResetForTests();
  });
  // The value reports nothing; it exists so that the call can initialise a constant.
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A const at namespace scope is private to its source file by default. This declaration gives it
// external linkage, and extern "C" an unmangled name, so that other code can refer to it.
extern const bool riposte_services_state_resets;
// Initialising the constant is what performs the registration, during the program's static
// initialisation and with no explicit call.
const bool riposte_services_state_resets = riposte::AddServicesResets();
}
