#pragma once
// Small platform questions of the data layer.
#include "device/build_config.h"
#include "platform/engine/scene_manager.h"

namespace riposte {

class Platform {
 public:
  // iOS or Android: built-in data files are stored enciphered there, so this is the decipher
  // flag of every data-file load. The engine settings' platform decides.
  static bool IsMobile() { return BuildConfig::IsAndroid() || BuildConfig::IsIOS(); }
};

class SceneUtil {
 public:
  static int ActiveSceneHandle() { return engine::SceneManager::GetActiveScene().handle(); }
};

}  // namespace riposte
