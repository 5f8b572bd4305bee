// The cost the text aids add to a mesh build: 1,000 labels of 40 characters rebuilt per round,
// plain, with a vertical gradient on each, and with each one's debug overlay collecting and
// drawing its outlines; the plain build of the same labels is the reference in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"
#include "ui/text/text_debug_overlay.h"
#include "ui/text/text_ex.h"
#include "ui/widgets/vertical_gradient.h"

namespace {

using namespace engine;

constexpr int kLabels = 1000;

enum class Aid { None, Gradient, DebugOverlay };

std::string LabelText(int i) {
  const std::string n = std::to_string(i % 10);
  return "Round " + n + ": the arena opens at " + n + " tonight";
}

std::vector<Ref<riposte::TextEx>> MakeLabels(Ref<Font>& font, Aid aid) {
  EngineHost::ResetForTests();
  Application::set_isPlaying(true);
  Screen::SetResolution(1024, 768, true);
  font = Object::New<Font>("bench", 10);
  auto canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  std::vector<Ref<riposte::TextEx>> labels;
  for (int i = 0; i < kLabels; ++i) {
    auto go = GameObject::CreateWith<RectTransform>("Label", canvas->transform());
    auto t = go->AddComponent<riposte::TextEx>();
    t->set_font(font);
    t->set_fontSize(18);
    t->rectTransform()->set_sizeDelta({300, 60});
    if (aid == Aid::Gradient) go->AddComponent<riposte::VerticalGradient>();
    if (aid == Aid::DebugOverlay) t->AttachDebugOverlay();
    labels.push_back(t);
  }
  riposte::TextExDebugOverlay::SetSwitch(riposte::TextExDebugOverlay::kMaster, aid == Aid::DebugOverlay);
  return labels;
}

void Run(benchmark::State& state, Aid aid) {
  Ref<Font> font;
  auto labels = MakeLabels(font, aid);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kLabels; ++i) labels[static_cast<std::size_t>(i)]->SetText(LabelText(i + round));
    Canvas::ForceUpdateCanvases();
    // The overlays take their entries into their own meshes on their update.
    if (aid == Aid::DebugOverlay) {
      for (const auto& label : labels) {
        if (auto overlay = label->GetComponentInChildren<riposte::TextExDebugOverlay>()) overlay->Update();
      }
      Canvas::ForceUpdateCanvases();
    }
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
  riposte::TextExDebugOverlay::ResetForTests();
  EngineHost::ResetForTests();
}

void BM_PlainMeshBuild(benchmark::State& state) { Run(state, Aid::None); }
void BM_GradientMeshBuild(benchmark::State& state) { Run(state, Aid::Gradient); }
void BM_DebugOverlayMeshBuild(benchmark::State& state) { Run(state, Aid::DebugOverlay); }

BENCHMARK(BM_PlainMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebugOverlayMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
