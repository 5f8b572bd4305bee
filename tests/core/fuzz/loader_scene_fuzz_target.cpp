// Fuzz entry of the loader scene's text (the scene file comes with the data set): any text
// builds the loader screen, with as much of the scene as reads, then it is destroyed again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/startup/loader_scene.h"
#include "core/startup/loader_screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"

namespace riposte::testing {

int FuzzLoaderScene(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  auto screen = LoaderScene::BuildFromText(std::string(reinterpret_cast<const char*>(data), size));
  if (!screen) __builtin_trap();
  engine::Object::DestroyImmediate(screen->gameObject());
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LOADER_SCENE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = riposte::testing::FuzzLoaderScene(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
