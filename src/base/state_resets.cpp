// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "base/file_paths.h"
#include "base/switch_flags.h"

namespace riposte {
namespace {

bool AddBaseResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kBase, name, reset); };
  add("base.file_paths", [] { FilePaths::ResetForTests(); });
  add("base.switch_flags", [] { SwitchFlags::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_base_state_resets;
const bool riposte_base_state_resets = riposte::AddBaseResets();
}
