// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "screens/lists/versus_select.h"
#include "screens/prize_table.h"

namespace riposte {
namespace {

bool AddScreensResets() {
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kScreens, name, reset); };
  add("screens.versus_settings", [] { VersusSettings::ResetForTests(); });
  add("screens.prize_tables", [] { PrizeTables::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
extern const bool riposte_screens_state_resets;
const bool riposte_screens_state_resets = riposte::AddScreensResets();
}
