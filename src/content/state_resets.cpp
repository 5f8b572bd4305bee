// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "content/config/content_sections.h"
#include "content/config/fight_modifier.h"
#include "content/config/hub_settings.h"
#include "content/config/pre_fight_panel_settings.h"
#include "content/config/showcase_offers.h"
#include "content/config/tracked_items.h"
#include "content/internal/fight/effect_package.h"
#include "content/items/shop_catalog.h"
#include "content/moves/move_data.h"
#include "content/rules/rule_state.h"
#include "content/saved/data_folder_command.h"
#include "content/saved/input_settings.h"
#include "content/saved/settings_store.h"

namespace riposte {
namespace {

// Returns a value only so that a namespace-scope constant can be initialised with it, which makes
// the registrations run during static initialisation.
bool AddContentResets() {
  // The parameter is a plain function pointer, so the lambdas passed below must capture nothing; a
  // capturing one would not convert.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kContent, name, reset); };
  add("content.content_sections", [] { ContentSections::ResetForTests(); });
  add("content.fight_modifier_hooks", [] { FightModifierHooks::ResetForTests(); });
  add("content.hub_settings", [] { HubSettings::ResetForTests(); });
  add("content.pre_fight_grades", [] { PreFightGrades::ResetForTests(); });
  add("content.pre_fight_panel_settings", [] { PreFightPanelSettings::ResetForTests(); });
  add("content.showcase_offers", [] { ShowcaseOffers::ResetForTests(); });
  add("content.tracked_items", [] { TrackedItems::ResetForTests(); });
  add("content.shop_catalog", [] { ShopCatalog::ResetForTests(); });
  add("content.rule_state", [] { RuleState::ResetForTests(); });
  add("content.data_folder_command", [] { DataFolderCommand::ResetForTests(); });
  add("content.input_settings", [] { InputSettings::ResetForTests(); });
  add("content.settings_store", [] { SettingsStore::ResetForTests(); });
  // The fight definitions a run loaded, with their frames: a later fight reads its own data.
  add("content.fight_statics", [] { FightStatics::Clear(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A const at namespace scope has internal linkage by default. Declaring it extern first gives it
// external linkage, and extern "C" an unmangled name, so other code can refer to the symbol and
// make the linker keep this object file when it comes from a static library.
extern const bool riposte_content_state_resets;
// Runs before main as a rule, in no fixed order relative to other source files, so AddStateReset
// must already work at that point.
const bool riposte_content_state_resets = riposte::AddContentResets();
}
