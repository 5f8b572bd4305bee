// The markup text's layout cost: 1,000 labels of 60 characters, each with two inline images
// and one line tag, set and laid out; beside it the engine's own text laying out the same
// visible characters, the floor every label pays anyway.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/text/text_ex.h"

namespace {

using namespace engine;

constexpr int kLabels = 1000;

// 60 visible characters around two inline tags and one line tag.
std::string MarkupText(int i) {
  const std::string n = std::to_string(i % 10);
  return "Win " + n + "0 <icon extent=20 folder=ui/icons sprite=coin> coins and <line>" + n +
         " gems</line> <icon extent=24> in the arena tonight, hurry!";
}
std::string PlainText(int i) {
  const std::string n = std::to_string(i % 10);
  return "Win " + n + "0 _ coins and " + n + " gems _ in the arena tonight, hurry!";
}

template <class T>
std::vector<Ref<T>> MakeLabels(Ref<Font>& font) {
  EngineHost::ResetForTests();
  Application::set_isPlaying(true);
  Screen::SetResolution(1024, 768, true);
  font = Object::New<Font>("bench", 10);
  auto canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  std::vector<Ref<T>> labels;
  for (int i = 0; i < kLabels; ++i) {
    auto go = GameObject::CreateWith<RectTransform>("Label", canvas->transform());
    auto t = go->AddComponent<T>();
    t->set_font(font);
    t->set_fontSize(18);
    t->rectTransform()->set_sizeDelta({300, 60});
    labels.push_back(t);
  }
  return labels;
}

void BM_MarkupTextLayout(benchmark::State& state) {
  Ref<Font> font;
  auto labels = MakeLabels<riposte::TextEx>(font);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kLabels; ++i) labels[static_cast<std::size_t>(i)]->SetText(MarkupText(i + round));
    Canvas::ForceUpdateCanvases();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_MarkupTextLayout)->Unit(benchmark::kMillisecond);

// The floor: the engine's text laying out the same visible characters.
void BM_EngineTextLayout(benchmark::State& state) {
  Ref<Font> font;
  auto labels = MakeLabels<Text>(font);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kLabels; ++i) labels[static_cast<std::size_t>(i)]->set_text(PlainText(i + round));
    Canvas::ForceUpdateCanvases();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  EngineHost::ResetForTests();
}
BENCHMARK(BM_EngineTextLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
