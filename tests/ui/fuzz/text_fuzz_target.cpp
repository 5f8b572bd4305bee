// Fuzz entry of the markup text: any text through TextEx.SetText (and the plain entry) and one
// layout at a size and alignment chosen by the input never crashes, and what it reports stays
// inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/unicode.h"
#include "platform/ui/canvas.h"
#include "ui/text/text_ex.h"

namespace riposte::testing {

int FuzzTextEx(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  engine::Application::set_isPlaying(true);
  static engine::Ref<engine::Font> font;
  static engine::Ref<engine::GameObject> canvas;
  if (!font) font = engine::Object::New<engine::Font>("fuzz", 10);
  if (!canvas) {
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("FuzzCanvas");
    canvas->AddComponent<engine::Canvas>();
  }
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("FuzzText", canvas->transform());
  auto text = object->AddComponent<TextEx>();
  text->set_font(font);
  text->set_fontSize(4 + data[0] % 60);
  text->set_alignment(static_cast<engine::TextAnchor>(data[1] % 9));
  text->set_resizeTextForBestFit((data[2] & 1) != 0);
  text->SetAlwaysFit((data[2] & 2) != 0);
  text->set_horizontalOverflow((data[2] & 4) != 0 ? engine::HorizontalWrapMode::Overflow
                                                  : engine::HorizontalWrapMode::Wrap);
  text->set_verticalOverflow((data[2] & 8) != 0 ? engine::VerticalWrapMode::Overflow
                                                : engine::VerticalWrapMode::Truncate);
  text->heightLimit().enabled = (data[2] & 16) != 0;
  text->rectTransform()->set_sizeDelta(engine::Vector2(static_cast<float>(data[3] % 64) * 16.0f,
                                                       static_cast<float>(data[3] / 64) * 40.0f + 1.0f));
  const std::string input(reinterpret_cast<const char*>(data + 4), size - 4);
  if ((data[2] & 32) != 0) {
    text->SetPlainText(input);
  } else {
    text->SetText(input);
  }
  engine::Canvas::ForceUpdateCanvases();
  text->Update();
  const std::size_t chars = engine::unicode::Length(text->text());
  for (const VertexRange& r : text->GetHiddenRanges()) {
    if (r.start() < 0 || static_cast<std::size_t>(r.end()) >= 4 * chars + 4) std::abort();
  }
  if (text->meshVertices().size() > 4 * chars) std::abort();
  (void)text->GetVisibleText();
  (void)text->GetAnchorOffset(data[1] % 12);
  engine::Object::DestroyImmediate(object);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_TEXT_EX
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = riposte::testing::FuzzTextEx(data, size);
  // Destroyed objects are freed at a frame's end: without one per input they pile up and every
  // run walks them all.
  engine::PlayerLoop::RunFrame();
  return result;
}
#endif
