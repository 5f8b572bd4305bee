// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "core/internal/input/device_feedback.h"
#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/input/input_device_watcher.h"
#include "core/input/key_input.h"
#include "core/screens/screen_manager.h"
#include "core/selftest/self_test_suite.h"
#include "core/services/main_thread_queue.h"
#include "core/services/game_content.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "core/startup/app_root.h"
#include "core/startup/loader_screen.h"
#include "core/startup/startup_state.h"
#include "core/startup/startup_tasks.h"
#include "core/system/channel_log.h"
#include "core/system/debug_timer.h"
#include "core/system/spooky_hash.h"
#include "core/util/resource_names.h"
#include "core/util/template_text.h"

namespace riposte {
namespace {

// Hands the resets to the registry without running any of them. An entry's place in this list
// decides its turn, so a reset that relies on another having run belongs below it.
bool AddCoreResets() {
  // The registry takes plain function pointers. The lambdas below convert to them because they
  // capture nothing; one with a capture would not compile.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kCore, name, reset); };
  add("core.app_root", [] { AppRoot::ResetForTests(); });
  add("core.debug_timer", [] { DebugTimer::ResetForTests(); });
  add("core.loader_screen", [] { LoaderScreen::ResetForTests(); });
  // Clears all the flags together, including a recorded failure and the player's consent to a new
  // profile.
  add("core.startup_state", [] { StartupState::ResetForTests(); });
  // Clears only the flag that creation has happened, so the next CreatePersistentSingletons() goes
  // through the whole sequence again. It destroys nothing itself, and AppRoot and KeyInput have
  // entries of their own.
  add("core.bootstrap", [] { Bootstrap::ResetForTests(); });
  // Brings back the default actions in slots 1 to 3 and empties the other static slots, so actions
  // registered by their owners are gone until registered again.
  add("core.staged_init_task", [] { StagedInitTask::ResetForTests(); });
  add("core.screen_manager", [] { ScreenManager::ResetInstance(); });
  add("core.device_feedback", [] { DeviceFeedback::ResetForTests(); });
  add("core.gamepad_input", [] { GamepadInput::ResetForTests(); });
  add("core.handler_registry", [] { HandlerRegistry::ResetForTests(); });
  add("core.input_device_watcher", [] { InputDeviceWatcher::ResetForTests(); });
  add("core.key_input", [] { KeyInput::ResetForTests(); });
  add("core.scene_loader", [] { SceneLoader::ResetForTests(); });
  add("core.self_test_suite", [] { SelfTestSuite::ResetForTests(); });
  add("core.template_self_test", [] { TemplateSelfTest::ResetForTests(); });
  add("core.main_thread_queue", [] { MainThreadQueue::ResetForTests(); });
  add("core.thread_log", [] { ThreadLog::ResetForTests(); });
  add("core.game_content", [] { GameContent::ResetForTests(); });
  add("core.sound_facade", [] { SoundFacade::ResetForTests(); });
  add("core.sound_settings", [] { SoundSettings::ResetForTests(); });
  add("core.channel_log", [] { ChannelLog::ResetForTests(); });
  add("core.spooky_hash", [] { SpookyHash::ResetForTests(); });
  add("core.quality_assets", [] { QualityAssets::ResetForTests(); });
  add("core.resource_cache", [] { ResourceCache::ResetForTests(); });
  add("core.template_text", [] { TemplateText::ResetForTests(); });
  // The value carries no result; it lets the call stand as the initialiser of a constant.
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A const at namespace scope is private to its file unless declared extern first. With this
// declaration, and an unmangled C name, other code can refer to the symbol, which makes a linker
// take this object out of a static library.
extern const bool riposte_core_state_resets;
// Registration happens here, during static initialisation, so it cannot count on globals in other
// files being ready.
const bool riposte_core_state_resets = riposte::AddCoreResets();
}
