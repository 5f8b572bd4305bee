#include "foundation/state_resets.h"

#include <utility>

#include "foundation/host_registry.h"
#include "platform/engine/test_resets.h"

namespace riposte {

void AddStateReset(ResetLayer layer, std::string name, std::function<void()> reset) {
  engine::TestResets::Add(std::move(name), std::move(reset),
                          engine::TestResets::kGameStage + static_cast<int>(layer));
}

namespace {
bool AddFoundationResets() {
  // The one way tests put the hosts back: HostRegistry::ResetAll runs from here. First, so no
  // reset below calls into a fake of the last test; and last again, since a library's own reset
  // may put its part of a host back by installing it, which marks the host installed.
  AddStateReset(ResetLayer::kHosts, "foundation.hosts", [] { HostRegistry::ResetAll(); });
  AddStateReset(ResetLayer::kFoundation, "foundation.hosts_after_the_libraries",
                [] { HostRegistry::ResetAll(); });
  return true;
}
}  // namespace

}  // namespace riposte

// Kept by the linker in every program that links the library (riposte_library).
extern "C" {
extern const bool riposte_foundation_state_resets;
const bool riposte_foundation_state_resets = riposte::AddFoundationResets();
}
