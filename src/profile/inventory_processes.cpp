// The inventory's running item processes and the ones completed during play.
#include <exception>
#include <string>

#include "foundation/log.h"
#include "profile/inventory.h"
#include "profile/item_process.h"
#include "storage/stored_data.h"

namespace riposte {

namespace {
// One callback shared by all inventories. As a function-local static it is built on first use, so
// installing it does not depend on the start-up order of other globals.
std::function<void()>& ProcessCompletion() {
  static std::function<void()> complete;
  return complete;
}
}  // namespace

void Inventory::SetProcessCompletion(std::function<void()> complete) { ProcessCompletion() = std::move(complete); }

void Inventory::RunProcessCompletion() {
  // A copy: the completion may install another.
  const std::function<void()> complete = ProcessCompletion();
  if (complete) complete();
}

std::vector<std::shared_ptr<ItemProcess>> Inventory::GetRunningProcesses() const {
  std::vector<std::shared_ptr<ItemProcess>> list;
  for (const ItemRecordPtr& record : items_) {
    if (std::shared_ptr<ItemProcess> process = record->GetProcess()) list.push_back(std::move(process));
  }
  return list;
}

// Listeners whose target is gone are skipped, and one that throws is logged without keeping the
// rest from being told.
void Inventory::RaiseProcessCompleted(const std::shared_ptr<ItemProcess>& process) {
  for (const auto& handler : ProcessCompleted.GetInvocationList()) {
    if (!handler.target_alive()) continue;
    try {
      handler(process);
    } catch (const std::exception& e) {
      Log::Error("Inventory: a process-completed listener failed: " + std::string(e.what()));
    } catch (...) {
      Log::Error("Inventory: a process-completed listener failed");
    }
  }
}

void Inventory::CompleteProcess(const std::shared_ptr<ItemProcess>& incoming, bool keep) {
  // Our own hold: a listener may drop the caller's last one.
  const std::shared_ptr<ItemProcess> process = incoming;
  if (!process) return;
  RaiseProcessCompleted(process);
  // The listeners have run by now and may have given the record another process, so the record is
  // cleared just when it still holds this one. The clearing comes after the event, so listeners
  // still find the process on its item. The save request comes last to cover both changes.
  if (const ItemRecordPtr record = process->GetItem()) {
    if (record->GetProcess() == process) record->SetProcess(nullptr);
  }
  if (keep) completed_processes_.push_back(process);
  RequestSave();
}

}  // namespace riposte
