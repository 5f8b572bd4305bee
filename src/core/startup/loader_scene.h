#pragma once
// The loader scene as the scene data describes it (scenes/loader in the resources): the root with
// the loader screen, its panel and the background holder with two backgrounds of two images each.
#include <string>

#include "core/startup/loader_screen.h"

namespace riposte {

class LoaderScene {
 public:
  static constexpr const char* kResource = "scenes/loader";
  static constexpr const char* kRootName = "Loader";
  // Builds the scene's objects in the active scene; the screen opens once they are in place.
  // Missing or broken scene data gives the root and screen alone (logged).
  static engine::Ref<LoaderScreen> Build();
  static engine::Ref<LoaderScreen> BuildFromText(const std::string& text);
};

}  // namespace riposte
