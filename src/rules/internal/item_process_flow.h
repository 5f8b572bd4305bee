#pragma once
// The finish of an item process shared by the dispatcher's finish and skip actions.
#include <memory>

namespace riposte {

class ItemProcess;

namespace item_process_flow {
// The process leaves its item, then the scheme is applied. Early (skipped for its price) fires
// trigger 10 first; otherwise the wait must be over, since a free finish of a running process
// would give perks without their price. 1 when perks were given.
int Finish(const std::shared_ptr<ItemProcess>& process, bool early);
}  // namespace item_process_flow

}  // namespace riposte
