// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "data/config_loader.h"
#include "data/config_sections.h"
#include "data/display_settings.h"
#include "data/fight_results_log.h"
#include "data/game_constants.h"
#include "data/master_settings.h"
#include "data/settings_reader.h"
#include "data/internal/step_context.h"
#include "data/vibration_presets.h"

namespace riposte {
namespace {

// The bool result exists so that the constant at the end of the file can be initialised from it,
// which runs the registrations during static initialisation.
bool AddDataResets() {
  // Each reset is passed as a plain function pointer, so the lambdas below must stay without
  // captures.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kData, name, reset); };
  add("data.config_loader", [] { ConfigLoader::ResetForTests(); });
  add("data.config_sections", [] { ConfigSections::ResetForTests(); });
  add("data.list_view_style", [] { ListViewStyle::ResetForTests(); });
  add("data.dev_hit_log", [] { DevHitLog::ResetForTests(); });
  add("data.fight_results_log", [] { FightResultsLog::ResetForTests(); });
  add("data.game_constants", [] { GameConstants::ResetForTests(); });
  add("data.master_settings", [] { MasterSettings::ResetForTests(); });
  add("data.settings_reader", [] { SettingsReader::ResetForTests(); });
  add("data.step_context", [] { StepContext::ResetForTests(); });
  add("data.vibration_presets", [] { VibrationPresets::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A namespace-scope const has internal linkage unless it is first declared extern. With this line
// another source file can refer to the constant, and such a reference makes the linker take this
// object out of a static library.
extern const bool riposte_data_state_resets;
const bool riposte_data_state_resets = riposte::AddDataResets();
}
