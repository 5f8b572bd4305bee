// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

// Returns true only to give the constant below an initializer, whose evaluation registers the
// resets during static initialization.
bool AddStorageResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kStorage, name, reset); };
  add("storage.damaged_files", [] { DamagedFiles::ResetForTests(); });
  add("storage.local_storage", [] { LocalStorage::ResetForTests(); });
  add("storage.save_scheduler", [] { SaveScheduler::ResetForTests(); });
  add("storage.signed_save_step", [] { SignedSave::stepHook = nullptr; });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A namespace-scope const has internal linkage by default; declaring it extern first lets other
// files refer to the symbol by its unmangled name.
extern const bool riposte_storage_state_resets;
const bool riposte_storage_state_resets = riposte::AddStorageResets();
}
