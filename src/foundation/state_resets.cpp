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
  // The one way tests put the hosts back: HostRegistry::ResetAll runs from here.
  AddStateReset(ResetLayer::kHosts, "foundation.hosts", [] { HostRegistry::ResetAll(); });
  return true;
}
}  // namespace

}  // namespace riposte

// Kept by the linker in every program that links the library (riposte_library).
extern "C" {
extern const bool riposte_foundation_state_resets;
const bool riposte_foundation_state_resets = riposte::AddFoundationResets();
}
