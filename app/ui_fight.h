#pragma once
// The runner's fight on the fight screen. When the interface is loaded (a canvas is up), a rules
// fight is shown through the fight screen's presenter and touch controls, one fight tick per
// rendered frame; without it the headless presenter stands in (as for the fight data's fights
// and their golden checksums).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "fight/controller/fight_controller.h"
#include "fight/controller/headless_fight.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/fight_hud.h"
#include "fight_view/fight_screen_presenter.h"
#include "platform/engine/game_object.h"

namespace riposte::app {

// Where and when the runner prints the fight screen's tree.
struct UiFightDump {
  std::optional<long long> frame;  // after this many frames of the fight
  std::FILE* out = nullptr;
};

class UiFightScreen {
 public:
  static constexpr const char* kRootName = "FightScreenRoot";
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
  // The controller hears the presenter's banner ends, commands and closed notices.
  void Connect(FightController& controller);
  void Disconnect();

 private:
  engine::Ref<engine::GameObject> root_;
  engine::Ref<FightScreenPresenter> presenter_;
  engine::Ref<FightHud> hud_;
  FightController* connected_ = nullptr;
};

// Sets up the first round and runs one rendered frame and one fight tick at a time until the
// result was handed over (or maxTicks), then leaves the fight. The dump, when asked for, is
// printed at its frame.
HeadlessFightResult RunUiController(FightController& controller, UiFightScreen& screen,
                                    const HeadlessFightOptions& options, const UiFightDump& dump = {});

// The result panels' calls into the game rules, the scripts and the catalogue.
class GameFightEndHost : public FightEndHost {
 public:
  void LeaveFightScreen(const FightRewardSummary& summary) override;
  bool FireTrigger(int kind) override;
  void RunPendingScripts() override;
  void CancelScriptStages() override;
  std::string CurrencyIconName() const override;
  ShopItemPtr FindItem(const std::string& id) const override;
};

}  // namespace riposte::app
