// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "quests/internal/delayed_step_finish.h"
#include "quests/dev/developer_command_table.h"
#include "quests/script_trace.h"

namespace riposte {
namespace {

bool AddQuestsResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kQuests, name, reset); };
  add("quests.delayed_step_finish", [] { DelayedStepFinish::ResetForTests(); });
  add("quests.developer_command_table", [] { DeveloperCommandTable::ResetForTests(); });
  add("quests.script_trace", [] { ScriptTrace::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_quests_state_resets;
const bool riposte_quests_state_resets = riposte::AddQuestsResets();
}
