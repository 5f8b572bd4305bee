#include "app/screen_fights.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui_fight.h"
#include "core/screens/screen_manager.h"
#include "fight/controller/fight_hosts.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/fight_scene.h"
#include "fight_view/fight_screen_presenter.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "ui/windows/scene_transition.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {

void PutUnderAi(const LoadoutPtr& loadout) {
  if (!loadout) return;
  loadout->autoControl = true;
  loadout->inputControl = false;
}

void PutUnderInput(const LoadoutPtr& loadout) {
  if (!loadout) return;
  loadout->autoControl = false;
  loadout->inputControl = true;
  loadout->controlKind = 1;
  loadout->controlProfile = nullptr;
  loadout->controlProfileName = controller_names::kInputControlProfile;
}

void ShowFightResultOn(FightScreenPresenter& presenter, int view, const FightRewardSummary& summary) {
  if (view == 1) {
    presenter.ShowResultPanelC(summary);
  } else if (view == 2) {
    presenter.ShowResultPanelD(summary);
  } else {
    presenter.ShowFightResult(summary);
  }
}

namespace {

constexpr const char* kTransitionName = "SceneTransition";

// The fight screen's interface and arena, living with the fight scene: they go when the scene is
// unloaded, and so do the fight's view hosts.
class ScreenFightView : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "ScreenFightView"; }

  void Build(uint32_t seed) {
    screen_ = std::make_unique<UiFightScreen>();
    FightHosts hosts;
    hosts.rules = std::make_shared<GameFightResultHost>();
    const UiFightScreen* shown = screen_.get();
    hosts.makeView = [shown, seed](const FightSetup& setup) { return shown->MakeSceneView(setup, seed); };
    FightHosts::Install(std::move(hosts));
    if (FightScreenPresenter* presenter = Presenter()) {
      presenter->CommandEvent.Add(engine::Delegate<void(int32_t)>(this, [this](int32_t code) { OnCommand(code); }));
    }
  }
  FightScreenPresenter* Presenter() const { return screen_ ? screen_->GetPresenter().get() : nullptr; }

  void Update() override {
    // The round timer shows once the fighting is on, as on the runner's own fight screen.
    const engine::Ref<FightScene> scene = FightScene::Instance();
    FightController* controller = scene ? scene->GetController() : nullptr;
    if (controller && controller->IsFighting() && Presenter()) Presenter()->SetTimerVisible(true);
  }

  void OnDestroy() override {
    if (FightScreenPresenter* presenter = Presenter()) presenter->CommandEvent.RemoveAll(this);
    // A question still open when the fight goes away is answered no.
    if (auto* notice = dynamic_cast<WindowBase*>(notice_.get())) {
      notice_ = nullptr;
      notice->CloseWithResult(WindowResult(0));
    }
    FightHosts hosts;
    hosts.rules = std::make_shared<GameFightResultHost>();
    FightHosts::Install(std::move(hosts));
    screen_.reset();
  }

 private:
  // The pause panel's quit asks first; confirmed, the fight is left: the rules count it as
  // abandoned and take the player back from the fight screen.
  void OnCommand(int32_t code) {
    if (code != FightScreenPresenter::kCommandLeave || notice_) return;
    notice_ = WindowHelpers::ShowFightNotice(
        [self = engine::Ref<ScreenFightView>(this)](const WindowResult& result) {
          if (!self) return;
          self->notice_ = nullptr;
          if (result != WindowResult(1)) return;
          const engine::Ref<FightScene> scene = FightScene::Instance();
          FightController* controller = scene ? scene->GetController() : nullptr;
          if (controller && !controller->IsFightFinished()) controller->LeaveFight();
        },
        -1);
  }

  std::unique_ptr<UiFightScreen> screen_;
  WindowRef notice_;
};

class ScreenFightEntry : public FightEntryHost {
 public:
  explicit ScreenFightEntry(ScreenFightOptions options) : options_(options) {}

  bool TakeSetup(std::string& heldInstead) override {
    setup_ = nullptr;
    const ScreenManager* screens = ScreenManager::Existing();
    const std::any* args = screens ? &screens->State().args : nullptr;
    if (const auto* setup = args ? std::any_cast<FightSetupPtr>(args) : nullptr; setup && *setup) {
      setup_ = *setup;
      return true;
    }
    heldInstead = !args || !args->has_value() ? "nothing" : std::string("another argument");
    return false;
  }

  Intro PrepareFight() override {
    player_ = nullptr;
    opponents_.clear();
    GameRules::PrepareFightLoadouts(setup_, player_, opponents_);
    if (options_.personPlaysPlayerSide) {
      PutUnderInput(player_);
    } else {
      PutUnderAi(player_);
    }
    for (const LoadoutPtr& opponent : opponents_) PutUnderAi(opponent);
    // Both generators from the fight seed, whatever the loadouts drew.
    RandomUtils::SetSeed(options_.seed);
    engine::Random::InitState(options_.seed);
    Intro intro;
    intro.showVersus = false;
    intro.showIntro = false;
    return intro;
  }

  bool FightSceneExists() override { return FightScene::Instance() != nullptr; }

  void CreateFight() override {
    const engine::Ref<FightScene> scene = FightScene::Instance();
    if (!scene || !setup_) return;
    auto view = scene->GetComponent<ScreenFightView>();
    if (!view) view = scene->gameObject()->AddComponent<ScreenFightView>();
    view->Build(static_cast<uint32_t>(options_.seed));
    if (!scene->CreateController(setup_, player_, opponents_)) {
      Log::Error("Fight screen: the rules made no fight for the set-up");
    }
  }

  void BeginFight() override {
    if (const engine::Ref<FightScene> scene = FightScene::Instance()) scene->Begin();
    player_ = nullptr;
    opponents_.clear();
  }

 private:
  ScreenFightOptions options_;
  FightSetupPtr setup_;
  LoadoutPtr player_;
  std::vector<LoadoutPtr> opponents_;
};

}  // namespace

FightScreenPresenter* ScreenFightPresenter() {
  const engine::Ref<FightScene> scene = FightScene::Instance();
  const engine::Ref<ScreenFightView> view = scene ? scene->GetComponent<ScreenFightView>() : nullptr;
  return view ? view->Presenter() : nullptr;
}

void InstallScreenFights(const ScreenFightOptions& options) {
  FightEntryHost::Install(std::make_shared<ScreenFightEntry>(options));
  FightScene::SetControllerFactory([](FightSetupPtr setup, LoadoutPtr player, std::vector<LoadoutPtr> opponents,
                                      PresenterRef presenter) {
    return GameRules::CreateFightController(setup, std::move(player), std::move(opponents), std::move(presenter));
  });
  if (SceneTransition::Current()) return;
  auto go = engine::GameObject::Create(kTransitionName);
  go->AddComponent<SceneTransition>();
}

}  // namespace riposte::app
