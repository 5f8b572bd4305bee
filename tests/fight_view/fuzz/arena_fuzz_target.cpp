// Fuzz entry of the arena reader: any text is read as an arena file, the built layers are
// ticked and framed on a stage, and everything is taken down again, never crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fight_view/arena_scene.h"
#include "fight_view/stage_view.h"
#include "platform/engine/player_loop.h"

namespace riposte::testing {

int FuzzArenaFile(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ArenaScene scene("fuzz", "");
  if (!scene.LoadText(text)) return 0;
  for (const auto& layer : scene.Layers()) {
    for (int i = 0; i < 3; ++i) layer->TickWith(1.0f);
  }
  StageView stage(nullptr);
  if (stage.Setup(scene)) {
    stage.Tick();
    stage.Frame(scene.GetStartCenter(), scene.start1, scene.start2, 0.0f);
  }
  scene.DestroyLayers();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_ARENA_FILE
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = riposte::testing::FuzzArenaFile(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
