#include "app/screen_fights.h"

#include "core/startup/app_root.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_cameras.h"
#include "app/ui_fight.h"
#include "core/screens/screen_manager.h"
#include "core/startup/app_root.h"
#include "fight/controller/fight_hosts.h"
#include "fight/result/fight_reward_summary.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/fight_scene.h"
#include "fight_view/fight_view_hosts.h"
#include "fight_view/hud_names.h"
#include "fight_view/fight_screen_presenter.h"
#include "fight_view/intro_prefabs.h"
#include "fight_view/intro_views.h"
#include "foundation/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "rules/fight_result_host.h"
#include "rules/game_rules.h"
#include "ui/windows/scene_transition.h"
#include "ui/windows/transition_panel.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte::app {

namespace {
// The fight kind of a local versus.
constexpr int32_t kVersusKind = 18;
}  // namespace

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
constexpr const char* kPanelCanvasName = "FightEntryPanels";
// Over the screen being left and over the fight screen that comes up under the panel.
constexpr int kPanelCanvasOrder = 40;

// What the intro views show of a side: a fighter without a portrait or a name of its own shows
// its side's, as the fight screen's side panels do.
VersusFighter ShownFighter(const FighterLoadout& loadout, int side) {
  VersusFighter shown = VersusFighter::Of(loadout);
  if (shown.portrait.empty()) shown.portrait = side == 0 ? hud_names::kPlayerScheme : hud_names::kOpponentScheme;
  if (shown.nameAlias.empty()) {
    shown.nameAlias = side == 0 ? hud_names::kPlayerNameAlias : hud_names::kOpponentNameAlias;
    shown.plainName = false;
  }
  return shown;
}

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
  }
  FightScreenPresenter* Presenter() const { return screen_ ? screen_->GetPresenter().get() : nullptr; }

  void Update() override {
    // The round timer shows once the fighting is on, as on the runner's own fight screen.
    const engine::Ref<FightScene> scene = FightScene::Instance();
    FightController* controller = scene ? scene->GetController() : nullptr;
    if (controller && controller->IsFighting() && Presenter()) Presenter()->SetTimerVisible(true);
  }

  void OnDestroy() override {
    // The screen's leave question, still open, is answered no as the screen goes.
    FightHosts hosts;
    hosts.rules = std::make_shared<GameFightResultHost>();
    FightHosts::Install(std::move(hosts));
    screen_.reset();
  }

 private:
  // The pause panel's quit asks on the fight screen itself (UiFightScreen): confirmed, the
  // fight is left, the rules count it as abandoned and take the player back from the fight screen.
  std::unique_ptr<UiFightScreen> screen_;
};

class ScreenFightEntry : public FightEntryHost {
 public:
  // The stage icons of the art set; more fighters than icons take them again.
  static constexpr std::size_t kStageIcons = 5;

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
    // In a local versus the side a second controller plays stays under input.
    const bool versus = setup_ && setup_->GetKind() == kVersusKind;
    for (const LoadoutPtr& opponent : opponents_) {
      if (versus && opponent && opponent->secondPlayer) {
        PutUnderInput(opponent);
      } else {
        PutUnderAi(opponent);
      }
    }
    // One intro entry a fighter met; the banner comes first only when there are several.
    Intro intro;
    intro.entryCount = static_cast<int>(opponents_.size());
    intro.opponentCount = static_cast<int>(opponents_.size());
    return intro;
  }

  // The progress strip of the fighters waiting: one stage icon each, the first in the middle.
  float ShowIntroPanel(engine::RectTransform* parent) override {
    CloseIntroPanel();
    if (!player_ || opponents_.empty() || !opponents_.front()) return -1.0f;
    TransitionPanel::RegisterPrefab();
    introPanel_ = Place(TransitionPanel::kPrefabPath, parent, introCanvas_);
    auto strip = introPanel_ ? introPanel_->GetComponent<TransitionPanel>() : nullptr;
    if (!strip) return -1.0f;
    std::vector<TransitionEntry> entries;
    for (std::size_t i = 0; i < opponents_.size(); ++i) {
      entries.push_back({"stage_" + std::to_string(i % kStageIcons + 1)});
    }
    strip->Play(entries, 0, false);
    // A strip that could not play is not waited for.
    return strip->Items().empty() ? -1.0f : strip->get_TotalDuration();
  }

  void CloseIntroPanel() override { Drop(introPanel_, introCanvas_); }

  bool ShowVersusPanel(engine::RectTransform* parent, bool alternative, int opponentIndex, std::function<void()> first,
                       std::function<void()> second) override {
    CloseVersusPanel();
    if (!player_ || opponentIndex < 0 || opponentIndex >= static_cast<int>(opponents_.size()) ||
        !opponents_[static_cast<std::size_t>(opponentIndex)]) {
      return false;
    }
    versusPanel_ = Place(alternative ? IntroPrefabs::kFightVersusPanelPrefab : IntroPrefabs::kVersusPanelPrefab, parent,
                         versusCanvas_);
    const engine::Ref<VersusPanel> panel = versusPanel_ ? versusPanel_->GetComponent<VersusPanel>() : nullptr;
    if (!panel) return false;
    // Each event takes its listener off before it answers, so each answers once.
    VersusPanel* owner = panel.get();
    panel->FirstEvent.Add(owner, [panel, first = std::move(first)] {
      if (panel) panel->FirstEvent.RemoveAll(panel.get());
      if (first) first();
    });
    panel->SecondEvent.Add(owner, [panel, second = std::move(second)] {
      if (panel) panel->SecondEvent.RemoveAll(panel.get());
      if (second) second();
    });
    panel->Setup(ShownFighter(*player_, 0),
                 ShownFighter(*opponents_[static_cast<std::size_t>(opponentIndex)], 1));
    return true;
  }

  void CloseVersusPanel() override { Drop(versusPanel_, versusCanvas_); }

  bool FightSceneExists() override { return FightScene::Instance() != nullptr; }

  void CreateFight() override {
    const engine::Ref<FightScene> scene = FightScene::Instance();
    if (!scene) return;
    // Without a set-up the scene itself sends the player back to the hub.
    if (!setup_) {
      scene->CreateController(nullptr, player_, opponents_);
      return;
    }
    auto view = scene->GetComponent<ScreenFightView>();
    if (!view) view = scene->gameObject()->AddComponent<ScreenFightView>();
    view->Build(static_cast<uint32_t>(options_.seed));
    // The fight screen switches off the canvases it finds; the panels still showing stay over it.
    for (const engine::Ref<engine::GameObject>& canvas : {introCanvas_, versusCanvas_}) {
      if (auto shown = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr) shown->set_enabled(true);
    }
    if (!scene->CreateController(setup_, player_, opponents_)) {
      Log::Error("Fight screen: the rules made no fight for the set-up");
    }
  }

  void BeginFight() override {
    if (const engine::Ref<FightScene> scene = FightScene::Instance()) scene->Begin();
    // The start of play is the root's event too: a tutorial waiting in the fight goes on.
    AppRoot::RaiseAppEvent();
    player_ = nullptr;
    opponents_.clear();
  }

 private:
  // The panel under the transition's panel parent, or under a canvas of its own that outlives
  // the scene being left.
  static engine::Ref<engine::GameObject> Place(const char* prefab, engine::RectTransform* parent,
                                               engine::Ref<engine::GameObject>& ownCanvas) {
    if (!engine::Prefabs::IsRegistered(prefab)) IntroPrefabs::Register();
    engine::Ref<engine::Transform> under(parent);
    if (!under) {
      ownCanvas = engine::GameObject::CreateWith<engine::RectTransform>(kPanelCanvasName);
      auto canvas = ownCanvas->AddComponent<engine::Canvas>();
      canvas->set_overrideSorting(true);
      canvas->set_sortingOrder(kPanelCanvasOrder);
      ScaleToReference(*ownCanvas);
      engine::Object::DontDestroyOnLoad(ownCanvas);
      under = ownCanvas->transform();
    }
    auto shown = engine::Object::Instantiate(engine::Prefabs::Template(prefab), under, false);
    if (shown) shown->SetActive(true);
    return shown;
  }

  static void Drop(engine::Ref<engine::GameObject>& panel, engine::Ref<engine::GameObject>& ownCanvas) {
    if (panel) engine::Object::Destroy(panel);
    if (ownCanvas) engine::Object::Destroy(ownCanvas);
    panel = nullptr;
    ownCanvas = nullptr;
  }

  ScreenFightOptions options_;
  engine::Ref<engine::GameObject> introPanel_;
  engine::Ref<engine::GameObject> introCanvas_;
  engine::Ref<engine::GameObject> versusPanel_;
  engine::Ref<engine::GameObject> versusCanvas_;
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
  // The fight's generators start from the fight seed, whatever the loadouts drew.
  FightViewHosts::Modify([seed = options.seed](FightViewHosts& hosts) { hosts.fightSeed = seed; });
  if (SceneTransition::Current()) return;
  auto go = engine::GameObject::Create(kTransitionName);
  go->AddComponent<SceneTransition>();
}

}  // namespace riposte::app
