// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "ui/collection_ui_settings.h"
#include "ui/images/material_cache.h"
#include "ui/images/sprite_cache.h"
#include "ui/pool_manager.h"
#include "ui/style_settings.h"
#include "ui/text/localization.h"
#include "ui/text/text_debug_overlay.h"
#include "ui/internal/widgets/control_icon_pool.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/widgets/menu_button_records.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/screen_note_list.h"
#include "ui/widgets/toast_panel.h"
#include "ui/internal/windows/run_journal.h"
#include "ui/windows/scene_transition.h"
#include "ui/windows/screen_fit.h"
#include "ui/internal/windows/screen_rect.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/unavailable_notice.h"
#include "ui/windows/window_animation_settings.h"
#include "ui/windows/window_cover_pass.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Registers the resets in the order they are to run, so the place of a line matters. It returns a
// value only so that it can initialise a constant, which makes the registration happen during
// static initialisation.
bool AddUiResets() {
  // The reset is a plain function pointer, so the lambdas passed here cannot capture anything.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kUi, name, reset); };
  add("ui.collection_ui_settings", [] { CollectionUiSettings::ResetForTests(); });
  add("ui.unavailable_notices", [] { UnavailableNotice::ResetForTests(); });
  // This reset is called on the cache's instance; the others are static calls.
  add("ui.material_cache", [] { MaterialCache::Instance().ResetForTests(); });
  add("ui.sprite_cache", [] { ui::SpriteCache::ResetForTests(); });
  // Runs ahead of the interface root's reset, as the pool container is parked below that root.
  add("ui.pool_manager", [] { PoolManager::ResetForTests(); });
  // Also resets WindowCoverPass, where the style's partial windows are kept.
  add("ui.style_settings", [] { StyleSettings::ResetForTests(); });
  add("ui.localization", [] { Localization::ResetForTests(); });
  add("ui.text_ex_debug_overlay", [] { TextExDebugOverlay::ResetForTests(); });
  add("ui.control_icon_pool", [] { ControlIconPool::ResetForTests(); });
  add("ui.hub_entry_registry", [] { HubEntryRegistry::ResetForTests(); });
  add("ui.menu_button_records", [] { MenuButtonRecords::ResetForTests(); });
  add("ui.ui_target_registry", [] { UiTargetRegistry::ResetForTests(); });
  add("ui.screen_note_list", [] { ScreenNoteList::ResetForTests(); });
  add("ui.toast_panel", [] { ToastPanel::ResetForTests(); });
  add("ui.run_journal", [] { RunJournal::ResetForTests(); });
  add("ui.scene_transition", [] { SceneTransition::ResetForTests(); });
  add("ui.screen_fit", [] { ScreenFit::ResetForTests(); });
  add("ui.screen_rect", [] { ScreenRect::ResetForTests(); });
  add("ui.ui_root", [] { UiRoot::ResetForTests(); });
  // The window prefabs name entries of the engine's prefab registry, emptied before this.
  add("ui.window_prefabs", [] { UiRoot::ClearRegisteredPrefabs(); });
  add("ui.window_stack", [] { WindowStack::ResetForTests(); });
  add("ui.window_animation_settings", [] { WindowAnimationSettings::ResetForTests(); });
  add("ui.window_manager", [] { WindowManager::ResetForTests(); });
  // The style settings' reset has already done this once; here it is repeated after the window
  // stack and the window manager have been reset.
  add("ui.window_cover_pass", [] { WindowCoverPass::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A const at namespace scope has internal linkage by default, so this declaration is what makes
// the symbol visible to other units. The C linkage gives it an unmangled name. If the library is
// linked statically, a reference to that name pulls this unit in, and the registration with it.
extern const bool riposte_ui_state_resets;
// The value is always true; what counts is the call in the initialiser. The language does not fix
// its order against the static objects of other units.
const bool riposte_ui_state_resets = riposte::AddUiResets();
}
