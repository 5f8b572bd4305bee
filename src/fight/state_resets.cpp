// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "fight/ai/fight_ai.h"
#include "fight/internal/controller/fight_controls.h"
#include "fight/controller/fight_hosts.h"
#include "fight/setup/fight_setup.h"

namespace riposte {
namespace {

// Returns a value only so that a constant's initialiser can run it before main; the order of the
// calls is the order of registration.
bool AddFightResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kFight, name, reset); };
  add("fight.fight_ai", [] { FightAi::ResetForTests(); });
  add("fight.fight_controls", [] { FightControls::ResetForTests(); });
  add("fight.fight_hosts", [] { FightHosts::ResetForTests(); });
  add("fight.setup_hooks", [] { SetupHooks::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A namespace-level const has internal linkage by default; this extern declaration makes the
// symbol visible to other translation units under its plain C name.
extern const bool riposte_fight_state_resets;
const bool riposte_fight_state_resets = riposte::AddFightResets();
}
