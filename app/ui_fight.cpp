#include "app/ui_fight.h"

#include "device/build_config.h"

#include "platform/engine/application.h"

#include <string>

#include "app/fixed_frame_clock.h"
#include "app/scene_cameras.h"
#include "fight/fight_checksum.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "foundation/log.h"
#include "fight_view/arena_scene.h"
#include "fight_view/fight_hud_prefabs.h"
#include "fight_view/fight_key_controls.h"
#include "fight_view/fight_view.h"
#include "fight_view/hud_names.h"
#include "fight_view/result_panels.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_services.h"
#include "rules/game_rules.h"
#include "online/raids/raid_result_runner.h"
#include "screens/prize_table.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/ui_root.h"

namespace riposte::app {

// The interface is loaded once a canvas is up (the start-up's loader screen is one).
bool UiFightScreen::Available() {
  // The engine's list of enabled canvases, not a walk over every object.
  std::vector<engine::Ref<engine::Canvas>> canvases;
  engine::Canvas::EnabledCanvases(canvases);
  for (const auto& canvas : canvases) {
    if (canvas && canvas->isActiveAndEnabled()) return true;
  }
  return UiRoot::Existing() != nullptr;
}

UiFightScreen::UiFightScreen() {
  if (!engine::Prefabs::IsRegistered(hud_names::kTimerPrefab)) {
    FightHudPrefabs::Register();
    // A raid round's result reports the round to the server before it leaves.
    RaidResultPrefabs::Register();
  }
  ArenaScene::RegisterParticlePrefabs();
  // The fight screen takes the screen: the canvases and cameras of the screen below it are
  // switched off while it is up (and back on after), so the arena is not drawn over.
  std::vector<engine::Ref<engine::Canvas>> canvases;
  engine::Canvas::EnabledCanvases(canvases);
  for (const auto& canvas : canvases) {
    if (canvas && canvas->enabled() && canvas->isRootCanvas()) {
      canvas->set_enabled(false);
      hiddenCanvases_.push_back(canvas);
    }
  }
  for (const auto& camera : engine::Camera::allCameras()) {
    if (camera) {
      camera->set_enabled(false);
      hiddenCameras_.push_back(camera);
    }
  }
  sceneRoot_ = engine::GameObject::Create(kSceneRootName);
  camera_ = AddMainCamera(sceneRoot_);
  // A canvas of its own, laid out for the reference resolution and scaled to the screen.
  root_ = engine::GameObject::CreateWith<engine::RectTransform>(kRootName);
  root_->AddComponent<engine::Canvas>();
  ScaleToReference(*root_);
  EnsureEventSystem(root_);
  auto presenterObject =
      engine::GameObject::CreateWith<engine::RectTransform>(hud_names::kPresenterObject, root_->transform());
  if (auto rect = presenterObject->GetComponent<engine::RectTransform>()) {
    // The presenter's panels lay themselves out over the whole screen.
    rect->set_anchorMin({0.0f, 0.0f});
    rect->set_anchorMax({1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
  }
  presenter_ = presenterObject->AddComponent<FightScreenPresenter>();
  presenter_->SetTemplates(FightHudPrefabs::Templates());
  presenter_->CommandEvent.Add(engine::Delegate<void(int32_t)>(this, [this](int32_t code) {
    if (code == FightScreenPresenter::kCommandLeave) AskToLeave();
  }));
  if (auto hud = engine::Object::Instantiate(engine::Prefabs::Template(hud_names::kHudPrefab), root_->transform(), false)) {
    hud->SetActive(true);
    FightHudPrefabs::Reanchor(*hud->transform());
    hud_ = hud->GetComponent<FightHud>();
    // Keys and game controllers play the HUD's controls too.
    if (hud_) hud->AddComponent<FightKeyControls>()->hud = hud_;
  }
}

void UiFightScreen::AskToLeave() {
  if (leaveQuestion_) return;
  leaveQuestion_ = WindowHelpers::ShowFightNotice(
      [this](const WindowResult& result) {
        leaveQuestion_ = nullptr;
        if (result != WindowResult(1)) return;
        FightController* controller = FightController::Current();
        if (controller && !controller->IsFightFinished() && !controller->resultApplied) controller->RequestLeave();
      },
      -1);
}

UiFightScreen::~UiFightScreen() {
  if (presenter_) presenter_->CommandEvent.RemoveAll(this);
  if (auto* question = dynamic_cast<WindowBase*>(leaveQuestion_.get())) {
    leaveQuestion_ = nullptr;
    question->CloseWithResult(WindowResult(0));
  }
  Disconnect();
  if (root_) engine::Object::DestroyImmediate(root_);
  if (sceneRoot_) engine::Object::DestroyImmediate(sceneRoot_);
  for (const auto& canvas : hiddenCanvases_) {
    if (canvas) canvas->set_enabled(true);
  }
  for (const auto& camera : hiddenCameras_) {
    if (camera) camera->set_enabled(true);
  }
}

std::shared_ptr<riposte::FightView> UiFightScreen::MakeSceneView(const FightSetup& setup, uint32_t seed) const {
  auto view = scene::FightView::MakeForFight(sceneRoot_, setup.arenaTextA, setup.arenaTextB, setup.GetKind(), seed);
  if (view && presenter_) view->SetScreenPresenter(presenter_.get());
  if (view && view->GetStage() != nullptr && camera_) view->GetStage()->FrameCamera(*camera_);
  return view;
}

void UiFightScreen::Disconnect() {
  if (presenter_ && connected_) {
    presenter_->BannerFinished.RemoveAll(connected_);
    presenter_->CommandEvent.RemoveAll(connected_);
    presenter_->NoticeDone.RemoveAll(connected_);
  }
  connected_ = nullptr;
}

PresenterRef UiFightScreen::Presenter() const { return presenter_ ? presenter_->AsPresenter() : PresenterRef(); }

void UiFightScreen::Connect(FightController& controller) {
  if (!presenter_) return;
  FightController* c = &controller;
  connected_ = c;
  presenter_->BannerFinished.Add(engine::Delegate<void(int32_t)>(c, [c](int32_t state) { c->OnBannerFinished(state); }));
  presenter_->CommandEvent.Add(engine::Delegate<void(int32_t)>(c, [c](int32_t code) { c->OnPresenterCommand(code); }));
  presenter_->NoticeDone.Add(engine::Delegate<void()>(c, [c]() { c->OnNoticeDone(); }));
}

namespace {

// The fight screen's tree, the interface and the arena, when the dump's frame is the current one.
bool DumpDue(const UiFightScreen& screen, const UiFightDump& dump) {
  return dump.frame && dump.out && *dump.frame == engine::Time::frameCount() && screen.GetRoot();
}

void DumpAtFrame(const UiFightScreen& screen, const UiFightDump& dump, const std::string& where) {
  if (!DumpDue(screen, dump)) return;
  const long long frame = engine::Time::frameCount();
  std::string text = "fight screen at frame " + std::to_string(frame) + where + ":\n" +
                     engine::HierarchyDump::DescribeTree(*screen.GetRoot());
  if (screen.GetSceneRoot()) text += engine::HierarchyDump::DescribeTree(*screen.GetSceneRoot());
  std::fputs(text.c_str(), dump.out);
  std::fflush(dump.out);
}

}  // namespace

HeadlessFightResult RunUiController(FightController& controller, UiFightScreen& screen,
                                    const HeadlessFightOptions& options, const UiFightDump& dump) {
  HeadlessFightResult result;
  PlayerMoveLog moves(result, options.log);
  FixedFrameClock clock;
  screen.Connect(controller);
  controller.SetupRound();
  moves.Follow(controller);
  controller.Update();
  for (int32_t tick = 0; tick < options.maxTicks && !controller.LeftWithoutArena(); ++tick) {
    // The game quits (a window closed): the fight is left where it stands.
    if (engine::Application::quitRequested()) break;
    if (options.input) options.input(controller, tick);
    // The frame first: banners, tweens and the HUD run on rendered frames, the fight on ticks.
    clock.Step();
    engine::EngineHost::RunUntilQuit(1, false);
    // After the frame: the window's keys of this frame wait for the update now.
    moves.Follow(controller);
    controller.Update();
    if (controller.IsFighting() && screen.GetPresenter()) screen.GetPresenter()->SetTimerVisible(true);
    if (options.keepChecksums) result.checksums.push_back(FightStateChecksum(controller));
    ++result.ticks;
    // Frames count from the engine's start, as every runner option counts them.
    // In a developer run a paused fight says so, with the ticks it has run (the developer keys
    // pause and step it). The text is made only for the frame dumped: a frame allocates nothing.
    if (DumpDue(screen, dump)) {
      const std::string paused = controller.IsPaused() && BuildConfig::IsDebugMode()
                                     ? ", paused after tick " + std::to_string(controller.GetTickCount())
                                     : std::string();
      DumpAtFrame(screen, dump, " (fight frame " + std::to_string(tick + 1) + paused + ")");
    }
    if (controller.IsOverAndSettled()) {
      result.finished = true;
      break;
    }
  }
  FinishHeadlessFight(controller, result);
  // The caller ends the controller before the screen.
  screen.Disconnect();
  return result;
}

bool PressRetry(UiFightScreen& screen) {
  constexpr int kFrames = 120;
  FixedFrameClock clock;
  for (int frame = 0; frame <= kFrames; ++frame) {
    const engine::Ref<FightScreenPresenter> presenter = screen.GetPresenter();
    auto* panel = presenter ? dynamic_cast<FightResultPanel*>(presenter->GetResultPanel().get()) : nullptr;
    if (panel == nullptr || panel->HasLeft()) return false;
    panel->FinishRows();
    const engine::Ref<FightStatsPanel> stats = panel->GetStatsPanel();
    if (stats && stats->IsDone()) {
      const engine::Ref<engine::Button>& retry = stats->secondButton;
      if (!retry || !retry->isActiveAndEnabled()) return false;
      engine::PointerEventData click(nullptr);
      retry->OnPointerClick(click);
      return true;
    }
    clock.Step();
    engine::EngineHost::RunUntilQuit(1, false);
  }
  return false;
}

int HoldResultPanel(UiFightScreen& screen, int frames, const UiFightDump& dump) {
  FixedFrameClock clock;
  int shown = 0;
  for (; shown < frames; ++shown) {
    const engine::Ref<FightScreenPresenter> presenter = screen.GetPresenter();
    auto* panel = presenter ? dynamic_cast<FightResultPanel*>(presenter->GetResultPanel().get()) : nullptr;
    if (panel == nullptr || panel->HasLeft() || engine::Application::quitRequested()) break;
    clock.Step();
    engine::EngineHost::RunUntilQuit(1, false);
    DumpAtFrame(screen, dump, " (result panel)");
  }
  return shown;
}

bool PressContinue(UiFightScreen& screen) {
  const engine::Ref<FightScreenPresenter> presenter = screen.GetPresenter();
  auto* panel = presenter ? dynamic_cast<FightResultPanel*>(presenter->GetResultPanel().get()) : nullptr;
  if (panel == nullptr || panel->HasLeft()) return false;
  // As a person would: a press first ends the count-up, the next one continues.
  panel->FinishRows();
  const engine::Ref<FightStatsPanel> stats = panel->GetStatsPanel();
  const engine::Ref<engine::Button> button = stats ? stats->continueButton : nullptr;
  if (!button || !button->isActiveAndEnabled()) return false;
  engine::PointerEventData click(nullptr);
  button->OnPointerClick(click);
  return true;
}

namespace {
bool& RestartRequested() {
  static bool requested = false;
  return requested;
}
}  // namespace

void GameFightEndHost::RestartFight() { RestartRequested() = true; }

bool GameFightEndHost::TakeRestartRequest() {
  const bool requested = RestartRequested();
  RestartRequested() = false;
  return requested;
}

void GameFightEndHost::LeaveFightScreen(const FightRewardSummary& summary) { GameRules::ReturnFromFight(summary); }

bool GameFightEndHost::FireTrigger(int kind) { return GameServices::Current().FireTrigger(kind); }

void GameFightEndHost::RunPendingScripts() { GameServices::Current().RunPendingScripts(); }

void GameFightEndHost::CancelScriptStages() { GameServices::Current().CancelStages({}); }

std::string GameFightEndHost::CurrencyIconName() const { return hud_names::kCurrencyIcon; }

std::shared_ptr<void> GameFightEndHost::AfterFightWindowArgument(const FightSetup* fight) {
  if (!fight || fight->rewardWindow.empty()) return nullptr;
  PrizeTablePtr table = PrizeTables::Find(fight->rewardWindow);
  if (!table) {
    Log::ErrorFormat("Fight {0}: no prize table {1}", fight->id, fight->rewardWindow);
    return nullptr;
  }
  // Only this host makes and reads the argument: it is the table itself.
  return std::const_pointer_cast<PrizeTable>(table);
}

void GameFightEndHost::OpenAfterFightWindow(const std::shared_ptr<void>& argument, const std::string& key) {
  if (!argument) return;
  const PrizeTablePtr table = std::static_pointer_cast<const PrizeTable>(argument);
  WindowHelpers::ShowWindow19(table, 0, 0, key);
}

ShopItemPtr GameFightEndHost::FindItem(const std::string& id) const { return GameServices::Current().FindShopItem(id); }

}  // namespace riposte::app
