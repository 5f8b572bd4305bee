// The end handlers the once-a-second tick runs for due item timers and jobs.
#include <algorithm>

#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/item_process.h"

namespace riposte {

void Inventory::OnTimerEnd(const ItemRecordPtr& record) {
  if (!record) return;
  const int64_t end = record->TimerEnd();
  ExpireItem(record);
  // A due timer ends once: one the handlers left as it was would end again on every tick.
  if (end > 0 && record->TimerEnd() == end) record->SetTimerEnd(-1);
  auto at = std::find(timed_.begin(), timed_.end(), record);
  if (at != timed_.end()) timed_.erase(at);
}

void Inventory::OnJobEnd(const std::shared_ptr<ItemProcess>& incoming, bool finished) {
  const std::shared_ptr<ItemProcess> job = incoming;
  if (!job) return;
  if (finished) RaiseProcessCompleted(job);
  const ItemRecordPtr record = job->GetItem();
  if (record && record->GetProcess() == job) record->SetProcess(nullptr);
  if (finished) {
    if (std::find(completed_processes_.begin(), completed_processes_.end(), job) == completed_processes_.end()) {
      completed_processes_.push_back(job);
    }
    GameServices& services = GameServices::Current();
    services.SetScriptSlot(kProcessSlot, job->Id);
    if (services.FireTrigger(ItemProcess::kTriggerCompleted)) services.RunPendingScripts();
  }
  RequestSave();
}

}  // namespace riposte
