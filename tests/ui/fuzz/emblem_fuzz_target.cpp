// Fuzz entry of the emblem view: any stored emblem code and level (the first four bytes, the
// rest the code) drawn over a small catalogue never crashes, shows only pictures of the
// catalogue or the default emblem, and a repeat of the same code and level changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/player_loop.h"
#include "ui/widgets/emblem_view.h"

namespace riposte::testing {

int FuzzEmblemCodes(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > 4096) return 0;
  engine::Application::set_isPlaying(true);
  static EmblemCatalog catalog = [] {
    EmblemCatalog c;
    c.first = {"b0", "b1", "b2"};
    c.second = {"s0", "s1"};
    c.third = {"t0", "t1", "t2", "t3"};
    c.colours = {{engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)}};
    return c;
  }();
  EmblemView::SetCatalogOverride(&catalog);
  static engine::Ref<EmblemView> view;
  if (!view) view = EmblemView::Create(nullptr, 1.0f);
  std::int32_t level = 0;
  std::memcpy(&level, data, sizeof level);
  const std::string code(reinterpret_cast<const char*>(data + 4), size - 4);
  view->Set(code, level);
  if (!view->ShownCode() || *view->ShownCode() != code || view->ShownLevel() != level) std::abort();
  if (view->IsChanged(code, level)) std::abort();
  const std::string& base = view->baseImage->GetPath();
  if (base != EmblemView::kDefaultEmblem && base != "b0" && base != "b1" && base != "b2") std::abort();
  const std::string before = view->DumpState();
  view->Set(code, level);
  if (view->DumpState() != before) std::abort();
  EmblemView::SetCatalogOverride(nullptr);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_EMBLEM
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int result = riposte::testing::FuzzEmblemCodes(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
