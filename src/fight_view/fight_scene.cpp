#include "fight_view/fight_scene.h"

#include "fight_view/fight_view_hosts.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "rules/game_rules.h"

namespace riposte {

FightController* FightScene::CreateController(FightSetupPtr setup, LoadoutPtr player,
                                              std::vector<LoadoutPtr> opponents) {
  if (!setup) {
    // Nothing to fight: the player goes back to the hub rather than facing an empty arena.
    Log::Error("FightScene: no fight set-up is pending; back to the hub");
    ScreenManager::Instance().Show(ScreenIds::kHub);
    return nullptr;
  }
  presenter_ = PopupBase::Find<FightScreenPresenter>();
  if (!presenter_) Log::Error("FightScene: no fight screen presenter, the fight shows nothing");
  PresenterRef ref;
  if (presenter_) ref = presenter_->AsPresenter();
  controller_ = GameRules::CreateFightController(setup, std::move(player), std::move(opponents), ref,
                                                 FightViewHosts::Current().fightSeed);
  ConnectPresenter();
  return controller_.get();
}

// The controller hears the presenter's three events: banner ends, commands and closed notices.
void FightScene::ConnectPresenter() {
  if (!presenter_ || !controller_) return;
  FightController* c = controller_.get();
  presenter_->BannerFinished.Add(engine::Delegate<void(int32_t)>(c, [c](int32_t state) { c->OnBannerFinished(state); }));
  presenter_->CommandEvent.Add(engine::Delegate<void(int32_t)>(c, [c](int32_t code) { c->OnPresenterCommand(code); }));
  presenter_->NoticeDone.Add(engine::Delegate<void()>(c, [c]() { c->OnNoticeDone(); }));
}

void FightScene::DisconnectPresenter() {
  if (!presenter_ || !controller_) return;
  presenter_->BannerFinished.RemoveAll(controller_.get());
  presenter_->CommandEvent.RemoveAll(controller_.get());
  presenter_->NoticeDone.RemoveAll(controller_.get());
}

void FightScene::Begin() {
  if (!controller_) return;
  controller_->SetupRound();
  controller_->Update();
}

void FightScene::Update() {
  SimpleScreen::Update();
  if (controller_) controller_->Update();
}

void FightScene::Exit() {
  SetReady();
  if (controller_) controller_->ExitFight();
}

void FightScene::SetLayersVisible(const std::vector<bool>& layers) {
  // The stage of the fight view turns its layers on and off; without one nothing changes.
  (void)layers;
}

void FightScene::OnDestroy() {
  if (controller_) {
    controller_->ExitFight();
    DisconnectPresenter();
    controller_.reset();
  }
  SimpleScreen::OnDestroy();
}

}  // namespace riposte
