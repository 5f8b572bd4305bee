#include "profile/item_job_host.h"

#include <utility>

#include "foundation/host_registry.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// Known to the host registry as soon as this file is linked in.
RegisteredHost& HostRegistration() {
  static RegisteredHost host("ItemJobHost", [] { ItemJobHost::Install(nullptr); });
  return host;
}
[[maybe_unused]] const bool kHostRegistered = (HostRegistration(), true);

std::shared_ptr<ItemJobHost>& Slot() {
  static std::shared_ptr<ItemJobHost> slot;
  return slot;
}

}  // namespace

std::shared_ptr<ItemProcess> ItemJobHost::CreateJob(const std::shared_ptr<ItemRecord>& item,
                                                    const std::string& entry) {
  (void)item;
  Log::Info("no game rules make item jobs; " + entry + " was not made");
  return nullptr;
}

int ItemJobHost::RunPurchase(const std::shared_ptr<ItemProcess>& job, const std::shared_ptr<ItemRecord>& item,
                             int priceKind) {
  (void)job, (void)item, (void)priceKind;
  Log::Info("no game rules sell item jobs; nothing was bought");
  return 0;
}

int ItemJobHost::ApplyJob(const std::shared_ptr<ItemProcess>& job) {
  (void)job;
  Log::Info("no game rules apply item jobs; nothing was applied");
  return 0;
}

ItemJobHost& ItemJobHost::Current() {
  if (!Slot()) Slot() = std::make_shared<ItemJobHost>();
  return *Slot();
}

void ItemJobHost::Install(std::shared_ptr<ItemJobHost> host) {
  HostRegistration().MarkInstalled(host != nullptr);
  Slot() = std::move(host);
}

}  // namespace riposte
