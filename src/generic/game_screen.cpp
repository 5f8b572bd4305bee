/*
 * Runs a screen from wake to teardown. Awake registers the screen and opens it; BeginShow leads,
 * after a short delay, to Show, which reaches OnShown directly or, during a scene transition,
 * through ShowRoutine. The state flags tell OnDestroy what is left to undo.
 */
#include "generic/game_screen.h"

#include <string>

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/scene_manager.h"

namespace riposte {

void GameScreenBase::Awake() {
  auto services = ScreenServices::Current();
  const int id = ScreenId();
  if (!services->CheckFirstScreen(id)) return;  // the loader screen is loaded instead
  // Set before Open, so code that Open runs can already reach the screen through Instance.
  SetInstance(true);
  services->SetCurrentScreenId(id);
  services->ActivateView(*this);
  Open(services->CurrentRequestArgs());
  if (id != 1) services->OnScreenOpened(*this);
  if (screenFit) services->SetupCamera(*screenFit);
  // The flag, not the debug mode, decides the removal in OnDestroy, so a mode change in between
  // leaves no handler behind.
  if (services->IsDebugMode() && !keySubscribed_) {
    services->AddKeyDown(DeveloperKeyHandler());
    keySubscribed_ = true;
  }
}

void GameScreenBase::OnDestroy() {
  auto services = ScreenServices::Current();
  isDestroyed_ = true;
  services->ClearView();
  if (keySubscribed_) {
    services->RemoveKeyDown(DeveloperKeyHandler());
    keySubscribed_ = false;
  }
  // isShowing_ stays set after OnShown, so a screen that never called SetReady is still cancelled
  // here. Instance still answers during the call, as it is cleared afterwards.
  if (isShowing_ && !isReady_) OnShowCancelled();
  SetInstance(false);
  services->OnScreenClosed(*this);
}

void GameScreenBase::BeginShow() {
  isShowing_ = true;
  engine::Ref<GameScreenBase> self(this);
  JobRunner::Instance()->CallLater(
      [self] {
        if (self) self->Show();  // the screen may be gone by then
      },
      kShowDelay);
}

void GameScreenBase::Show() {
  auto services = ScreenServices::Current();
  if (services->HasSceneTransition()) {
    services->PrepareScreen(ScreenId());
    StartCoroutine(ShowRoutine());
  } else {
    OnShown();
  }
}

engine::Routine GameScreenBase::ShowRoutine() {
  co_yield engine::WaitForEndOfFrame{};
  // Takes the last scene in the list (index 1 of 2) and waits for it, because a scene must be
  // loaded before it can become active.
  const engine::Scene scene =
      engine::SceneManager::GetSceneAt(engine::SceneManager::sceneCount() - 1);
  while (!scene.isLoaded()) co_yield nullptr;
  engine::SceneManager::SetActiveScene(scene);
  co_yield engine::WaitForEndOfFrame{};
  OnShown();
  auto services = ScreenServices::Current();
  // Asked again, since frames have passed and OnShown has run since Show looked.
  if (services->HasSceneTransition()) services->ScreenShown(ScreenId());
}

void GameScreenBase::CheckDeveloperReport() {
  auto services = ScreenServices::Current();
  if (!services->IsDebugMode() && !services->IsSecondSwitch()) return;
  const int id = ScreenId();
  if (reportChecked_ || !IsReportedScreen(id)) return;
  // Marked before the service is looked up, so the check, which runs every frame, is not repeated
  // when there is none.
  reportChecked_ = true;
  ScreenReportService* support = services->SupportManager();
  if (!support) return;
  if (!support->SkipScreenReport() && services->ScreenReportEnabled()) {
    support->TrySend(kReportLead + std::to_string(id) + kReportTrail);
    support->SetStatus(true, false);
    support->RestartStatusJob();
  } else if (!support->IsPanelVisible()) {
    support->SetStatus(services->IsSecondSwitch(), true);
  }
}

void LogDeveloperKey(engine::KeyCode key, const GameScreenBase* screen) {
  Log::Info("Developer key " + std::to_string(static_cast<int>(key)) + " on screen " +
            (screen ? std::to_string(screen->ScreenId()) : std::string("none")));
}

}  // namespace riposte
