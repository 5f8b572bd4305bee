#pragma once
// The runner's fight on the fight screen. When the interface is loaded (a canvas is up), a rules
// fight is shown through the fight screen's presenter and touch controls, one fight tick per
// rendered frame; without it the headless presenter stands in (as for the fight data's fights
// and their golden checksums).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_fight.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/fight_hud.h"
#include "fight_view/fight_screen_presenter.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

namespace riposte::app {

// Where and when the runner prints the fight screen's tree.
struct UiFightDump {
  std::optional<long long> frame;  // after this many frames of the fight
  std::FILE* out = nullptr;
  // Told of side 1's moves and presses as they happen (the runner's --move-log), when set.
  const PlayerLogListener* log = nullptr;
};

class UiFightScreen {
 public:
  static constexpr const char* kRootName = "FightScreenRoot";
  static constexpr const char* kSceneRootName = "FightSceneRoot";
  // The interface is loaded: an active canvas, or the interface root.
  static bool Available();

  // The presenter and the HUD under one root with a canvas of its own.
  UiFightScreen();
  ~UiFightScreen();
  UiFightScreen(const UiFightScreen&) = delete;
  UiFightScreen& operator=(const UiFightScreen&) = delete;

  PresenterRef Presenter() const;
  engine::Ref<FightScreenPresenter> GetPresenter() const { return presenter_; }
  engine::Ref<FightHud> GetHud() const { return hud_; }
  engine::Ref<engine::GameObject> GetRoot() const { return root_; }
  // The arena and the fighters are drawn under a root of their own, beside the interface's.
  engine::Ref<engine::GameObject> GetSceneRoot() const { return sceneRoot_; }
  // The fight scene's main camera, framed on the arena by MakeSceneView.
  engine::Ref<engine::Camera> GetCamera() const { return camera_; }
  // The scene view of a fight of the set-up on its arena (see scene::FightView::MakeForFight),
  // its debris drawn from the seed; for FightHosts::makeView.
  std::shared_ptr<riposte::FightView> MakeSceneView(const FightSetup& setup, uint32_t seed) const;
  // The controller hears the presenter's banner ends, commands and closed notices.
  void Connect(FightController& controller);
  void Disconnect();
  // The question the pause panel's quit asks ("Leave the fight?"), while it is open.
  engine::Ref<engine::MonoBehaviour> GetLeaveQuestion() const { return leaveQuestion_; }

 private:
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> sceneRoot_;
  engine::Ref<FightScreenPresenter> presenter_;
  engine::Ref<FightHud> hud_;
  engine::Ref<engine::Camera> camera_;
  std::vector<engine::Ref<engine::Canvas>> hiddenCanvases_;
  std::vector<engine::Ref<engine::Camera>> hiddenCameras_;
  FightController* connected_ = nullptr;
  // The pause panel's quit asks first; a yes leaves the current fight, which the rules count as
  // lost. A question still open when the screen goes is answered no.
  void AskToLeave();
  engine::Ref<engine::MonoBehaviour> leaveQuestion_;
};

// Sets up the first round and runs one rendered frame and one fight tick at a time until the
// result was handed over (or maxTicks), then leaves the fight. The dump, when asked for, is
// printed at its frame.
HeadlessFightResult RunUiController(FightController& controller, UiFightScreen& screen,
                                    const HeadlessFightOptions& options, const UiFightDump& dump = {});

// After a fight on the screen: presses the result panel's retry when the panel offers one (its
// rows finished first, as the skip button does, over at most a few frames of the fixed clock).
// False when no result panel offers a retry.
bool PressRetry(UiFightScreen& screen);

// How long the runner holds the result panel by default: the rows have counted up by then.
inline constexpr int kDefaultResultHoldFrames = 240;
// After a fight on the screen: runs up to `frames` rendered frames of the fixed clock with the
// result panel up (fewer when the panel leaves or the game quits); the frames shown. The dump,
// when its frame comes, prints the screen's tree there.
int HoldResultPanel(UiFightScreen& screen, int frames, const UiFightDump& dump = {});
// Presses the result panel's continue as a person would (the count-up ended first). False when no
// result panel offers it.
bool PressContinue(UiFightScreen& screen);

// The result panels' calls into the game rules, the scripts and the catalogue.
class GameFightEndHost : public FightEndHost {
 public:
  // A restart asked by the result panel's retry waits for the runner's fight start path, which
  // takes it (once) with TakeRestartRequest.
  void RestartFight() override;
  static bool TakeRestartRequest();
  void LeaveFightScreen(const FightRewardSummary& summary) override;
  bool FireTrigger(int kind) override;
  void RunPendingScripts() override;
  void CancelScriptStages() override;
  std::string CurrencyIconName() const override;
  ShopItemPtr FindItem(const std::string& id) const override;
  // The fight's rewards name a prize table: window 19 rolls it after the player left.
  std::shared_ptr<void> AfterFightWindowArgument(const FightSetup* fight) override;
  void OpenAfterFightWindow(const std::shared_ptr<void>& argument, const std::string& key) override;
};

}  // namespace riposte::app
