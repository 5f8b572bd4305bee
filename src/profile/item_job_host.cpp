/*
 * Fallback behaviour for a game without job rules: each request is logged and answered with null
 * or 0, and Current gives callers the host in force.
 */
#include "profile/item_job_host.h"

#include <utility>

#include "foundation/log.h"
#include "profile/profile_hosts.h"

namespace riposte {

// The item is not looked at, so a null one is fine here.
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

// The pointer is followed unchecked, so the hosts must hold an object for this part.
ItemJobHost& ItemJobHost::Current() {
  return *ProfileHosts::Current().itemJobs;
}

}  // namespace riposte
