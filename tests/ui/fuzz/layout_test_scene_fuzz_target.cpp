// Fuzz entry of the layout test scene's reader: any text either builds a scene whose containers
// are within the bounds, or builds nothing and says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "ui/lists/layout_test_scene.h"

namespace riposte::testing {

int FuzzLayoutTestScene(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  engine::Application::set_isPlaying(true);
  std::string error;
  auto panel = LayoutTestScene::Build(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!panel) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (panel->entries.empty() || panel->entries.size() > static_cast<std::size_t>(LayoutTestScene::kMaxContainers)) {
    std::abort();
  }
  for (const auto& entry : panel->entries) {
    const auto size2 = entry.root->GetComponent<engine::RectTransform>()->sizeDelta();
    if (!(size2.x >= 1.0f && size2.x <= LayoutTestScene::kMaxExtent && size2.y >= 1.0f &&
          size2.y <= LayoutTestScene::kMaxExtent)) {
      std::abort();
    }
  }
  engine::Object::DestroyImmediate(panel->gameObject());
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_LAYOUT_TEST_SCENE
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int result = riposte::testing::FuzzLayoutTestScene(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
