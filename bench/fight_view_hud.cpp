// The fight screen's per-tick work: the presenter with its round timer, side panels, health
// bars and hit messages, and a fight tick with the fight screen and touch HUD drawn on a
// rendered frame, each beside the headless presenter doing the same fight's calls (the
// reference in the same run). The difference is what showing a fight costs per tick.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench_fighters.h"
#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_presenter.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight_view/fight_hud.h"
#include "fight_view/fight_hud_prefabs.h"
#include "fight_view/fight_screen_presenter.h"
#include "fight_view/hud_names.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/popup_base.h"

namespace riposte {
namespace {

LoadoutPtr Loadout(bool isPlayer) { return bench::PlainLoadout(isPlayer, 1000.0f); }

FightSetupPtr LongSetup() {
  return bench::TwoRoundSetup(100000);  // never ends while measured
}

// The fight screen as the runner makes it: the presenter with the built-in templates and the HUD.
struct Screen {
  engine::Ref<engine::GameObject> root;
  engine::Ref<FightScreenPresenter> presenter;
  Screen() {
    FightHudPrefabs::Register();
    root = engine::GameObject::CreateWith<engine::RectTransform>("FightScreenRoot");
    presenter = engine::GameObject::CreateWith<engine::RectTransform>(hud_names::kPresenterObject, root->transform())
                    ->AddComponent<FightScreenPresenter>();
    presenter->SetTemplates(FightHudPrefabs::Templates());
    if (auto hud = engine::Object::Instantiate(engine::Prefabs::Template(hud_names::kHudPrefab), root->transform(), false)) {
      hud->SetActive(true);
    }
  }
  ~Screen() {
    engine::Object::DestroyImmediate(root);
    PopupBase::ClearForTests();
  }
};

// The presenter's share of a tick in a running round: the clock, the side panels and bars,
// with the health moving every few ticks and a hit message now and then.
template <class Presenter>
void PresenterTicks(benchmark::State& state, Presenter& presenter) {
  auto setup = LongSetup();
  auto player = Loadout(true);
  auto opponent = Loadout(false);
  RoundState round;
  presenter.SetSetup(*setup);
  presenter.SetupRound(round, *player, *opponent, true);
  presenter.StartClock();
  int tick = 0;
  for (auto _ : state) {
    if (tick % 20 == 0) opponent->SetHealth(opponent->GetHealth() > 100.0f ? opponent->GetHealth() - 7.0f : 1000.0f);
    if (tick % 90 == 0) presenter.ShowHitMessage(nullptr, 1, tick % 180 == 0, true, false, false, false);
    presenter.TickTimer();
    presenter.ViewTick();
    ++tick;
  }
  state.counters["tick_us"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FightScreenPresenterTick(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  {
    Screen screen;
    PresenterTicks(state, *screen.presenter);
  }
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_FightScreenPresenterTick)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_HeadlessPresenterTickReference(benchmark::State& state) {
  HeadlessPresenter presenter;
  PresenterTicks(state, presenter);
}
BENCHMARK(BM_HeadlessPresenterTickReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A whole tick: the controller's update and one rendered frame (tweens, banners, HUD, layout).
// `connect` lets the fight screen's banner ends reach the controller.
void FightTicks(benchmark::State& state, PresenterRef presenter,
                const std::function<void(FightController&)>& connect = nullptr) {
  RandomUtils::SetSeed(7);
  // Frames of 1/60 s, as the runner's fight screen has them: banners end on their frame.
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Time::SetClock(clock);
  FightController controller(LongSetup(), Loadout(true), {Loadout(false)}, std::move(presenter));
  if (connect) connect(controller);
  controller.SetupRound();
  for (int i = 0; i < 2000 && !controller.IsFighting(); ++i) {
    clock->Advance(1.0 / 60.0);
    engine::EngineHost::RunUntilQuit(1, false);
    controller.Update();
  }
  if (!controller.IsFighting()) state.SkipWithError("the round did not start");
  for (auto _ : state) {
    clock->Advance(1.0 / 60.0);
    engine::EngineHost::RunUntilQuit(1, false);
    controller.Update();
  }
  controller.ExitFight();
  state.counters["tick_us"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FightTickOnFightScreen(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  {
    Screen screen;
    FightTicks(state, screen.presenter->AsPresenter(), [&screen](FightController& c) {
      FightController* controller = &c;
      screen.presenter->BannerFinished.Add(
          engine::Delegate<void(int32_t)>(controller, [controller](int32_t s) { controller->OnBannerFinished(s); }));
      screen.presenter->NoticeDone.Add(engine::Delegate<void()>(controller, [controller]() { controller->OnNoticeDone(); }));
    });
  }
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_FightTickOnFightScreen)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_FightTickHeadlessReference(benchmark::State& state) {
  engine::EngineHost::ResetForTests();
  auto presenter = std::make_shared<HeadlessPresenter>();
  FightTicks(state, presenter);
  engine::EngineHost::ResetForTests();
}
BENCHMARK(BM_FightTickHeadlessReference)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte

BENCHMARK_MAIN();
