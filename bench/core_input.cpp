// One frame of the input command dispatcher with two controllers attached, with and without
// listeners in its tables; beside it the plain poll of the same bindings (every key and every
// button read once, no dispatch) as the floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/input/key_input.h"
#include "platform/controllers/input_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"

namespace riposte {
namespace {

namespace kit = engine::controllers;

void Setup() {
  kit::InputManager::ResetForTests();
  for (const char* name : {"Pad A", "Pad B"}) {
    kit::InputManager::AttachDevice(std::make_shared<kit::InputDevice>(name));
  }
  kit::InputManager::Update(1.0f / 60.0f);
}

void RunRegistry(benchmark::State& state, bool listeners) {
  Setup();
  HandlerRegistry registry;
  long calls = 0;
  if (listeners) {
    for (int i = 0; i < 4; ++i) {
      registry.GetTable1().Add(HandlerRegistry::CommandHandler(
                                   &calls, [&calls](int, int, int) { ++calls; }),
                               i % 2);
    }
    registry.GetTable3().Add(
        HandlerRegistry::AxisHandler(&calls, [&calls](int, int, int, float) { ++calls; }), 0);
  }
  auto pad = kit::InputManager::Devices()[0];
  int frame = 0;
  for (auto _ : state) {
    // A button goes down and up every other frame, so dispatch happens.
    pad->SetValue(kit::InputControlType::Action1, (frame++ & 1) ? 1.0f : 0.0f);
    kit::InputManager::Update(1.0f / 60.0f);
    registry.Update();
  }
  benchmark::DoNotOptimize(calls);
  kit::InputManager::ResetForTests();
}

void BM_HandlerRegistryUpdateNoListeners(benchmark::State& state) { RunRegistry(state, false); }
BENCHMARK(BM_HandlerRegistryUpdateNoListeners);

void BM_HandlerRegistryUpdateWithListeners(benchmark::State& state) { RunRegistry(state, true); }
BENCHMARK(BM_HandlerRegistryUpdateWithListeners);

void BM_ReferencePlainPoll(benchmark::State& state) {
  Setup();
  auto pad = kit::InputManager::Devices()[0];
  int frame = 0;
  for (auto _ : state) {
    pad->SetValue(kit::InputControlType::Action1, (frame++ & 1) ? 1.0f : 0.0f);
    kit::InputManager::Update(1.0f / 60.0f);
    int down = 0;
    for (int key : {13, 271, 27, 45, 43, 276, 275, 273, 274, 91, 93, 59, 39, 98, 32}) {
      down += engine::Input::GetKeyDown(key) + engine::Input::GetKeyUp(key);
    }
    for (int d = 0; d < 2; ++d) {
      for (int a = 0; a < 24; ++a) down += GamepadInput::WasPressed(d, a) + GamepadInput::WasReleased(d, a);
      for (int x = 0; x < 8; ++x) down += GamepadInput::AxisIsPressed(d, x);
    }
    benchmark::DoNotOptimize(down);
  }
  kit::InputManager::ResetForTests();
}
BENCHMARK(BM_ReferencePlainPoll);

}  // namespace
}  // namespace riposte
