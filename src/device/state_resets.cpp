// The test resets of this library, in the order they run (foundation/state_resets.h).
#include "foundation/state_resets.h"
#include "device/internal/app_info.h"
#include "device/build_config.h"
#include "device/bundle_cache.h"
#include "device/debug_log.h"
#include "device/internal/debug_overlays.h"
#include "device/device_info.h"
#include "device/error_overlay.h"
#include "device/file_log.h"
#include "device/internal/frame_rate_reset.h"
#include "device/persistent_objects.h"
#include "device/resources.h"
#include "device/sound_engine.h"
#include "device/sound_player.h"
#include "device/internal/sprite_cache.h"
#include "device/internal/storage_paths.h"

namespace riposte {
namespace {

// Registers one reset per class under the device layer. The result carries no information;
// returning a value lets the call serve as the initializer of a namespace-scope constant.
bool AddDeviceResets() {
  // The lambdas passed in capture nothing, which is what lets them convert to a plain function
  // pointer; a reset that captured a variable would not compile here.
  const auto add = [](const char* name, void (*reset)()) { AddStateReset(ResetLayer::kDevice, name, reset); };
  add("device.app_info", [] { AppInfo::ResetForTests(); });
  add("device.build_config", [] { BuildConfig::ResetForTests(); });
  add("device.bundle_cache", [] { BundleCache::ResetForTests(); });
  add("device.debug_log", [] { DebugLog::ResetForTests(); });
  add("device.message_overlay", [] { MessageOverlay::ResetForTests(); });
  add("device.device_info", [] { DeviceInfo::ResetForTests(); });
  add("device.error_overlay", [] { ErrorOverlay::ResetForTests(); });
  add("device.file_log", [] { FileLog::ResetForTests(); });
  add("device.frame_rate_reset", [] { FrameRateReset::ResetForTests(); });
  add("device.persistent_objects", [] { PersistentObjects::ResetForTests(); });
  add("device.resources", [] { device::Resources::ResetForTests(); });
  add("device.sound_engine", [] { SoundEngine::ResetForTests(); });
  add("device.sound_voice_pool", [] { SoundVoicePool::ResetForTests(); });
  add("device.sprite_cache", [] { SpriteCache::ResetForTests(); });
  add("device.json_dump_store", [] { JsonDumpStore::ResetForTests(); });
  add("device.storage_paths", [] { StoragePaths::ResetForTests(); });
  return true;
}

}  // namespace
}  // namespace riposte

extern "C" {
// A const at namespace scope has internal linkage by default. This earlier extern declaration
// makes the symbol visible to other object files, and extern "C" keeps its name unmangled.
extern const bool riposte_device_state_resets;
// Registration happens as a side effect of initializing this constant, so nothing has to call
// AddDeviceResets explicitly.
const bool riposte_device_state_resets = riposte::AddDeviceResets();
}
