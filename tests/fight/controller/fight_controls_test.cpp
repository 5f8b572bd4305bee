/*
 * Drives the fight's debug keys against a real FightController and checks what they change in the
 * fight, in the interface's canvases and in the round bookkeeping. The fixture makes loadouts,
 * presenter and state host, builds the controller, makes it current and sets up the round. Tests
 * then move the fight on by reporting banners as finished, and send keys through
 * FightControls::OnKeyDown or the KeyInput event. Whether a key is taken depends on debug mode,
 * the console's visibility and the fight state. The later tests cover retry, rematch and restart,
 * which differ in the wins, health and round number they keep.
 */
#include <gtest/gtest.h>

#include "core/input/key_input.h"
#include "device/build_config.h"
#include "fight/controller/fight_controller.h"
#include "fight/internal/controller/fight_controls.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using engine::KeyCode;
using testing::MakeLoadout;
using testing::MakeSetup;
using testing::RecordingPresenter;
using testing::RecordingRules;

// The console overlay's visibility and the interface's canvases as the fight sees them.
class ControlsStateHost : public FightStateHost {
 public:
  // Set directly by a test; while it is true keys are refused even in debug mode.
  bool consoleVisible = false;
  // Empty unless a test fills it, so Home has nothing to hide by default.
  std::vector<engine::Ref<engine::Behaviour>> canvases;
  bool IsConsoleVisible() const override { return consoleVisible; }
  std::vector<engine::Ref<engine::Behaviour>> InterfaceCanvases() const override { return canvases; }
};

class FightControlsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rules = std::make_shared<RecordingRules>();
    state = std::make_shared<ControlsStateHost>();
    // Only the rules are replaced here; the other hosts are whatever a fresh FightHosts holds.
    FightHosts hosts;
    hosts.rules = rules;
    FightHosts::Install(hosts);
    presenter = std::make_shared<RecordingPresenter>();
    BuildConfig::SetDebugMode(true);
  }
  // The controller leaves the fight and is destroyed before the engine fixture goes down. Debug
  // mode is global and would leak into later tests if it were not turned off again.
  void TearDown() override {
    if (controller) controller->ExitFight();
    controller.reset();
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }

  // Returns with the fight set up but not started, at the point where the banners are still to
  // come. The setup, the controller and the test share the same opponent loadouts, so a change
  // made through opponents[i] is seen by the fight. The reference is good until TearDown.
  FightController& Start(int kind = 1, int opponentCount = 1, int winsNeeded = 2) {
    auto setup = MakeSetup(kind, winsNeeded);
    player = MakeLoadout(true);
    opponents.clear();
    for (int i = 0; i < opponentCount; ++i) {
      opponents.push_back(MakeLoadout(false));
      setup->AddOpponent(opponents.back());
    }
    controller = std::make_unique<FightController>(std::move(setup), player, opponents, presenter, std::nullopt, state);
    // The FightControls calls are static and take no controller, so the fight has to be made
    // current for a key to reach it.
    FightController::SetCurrent(controller.get());
    controller->SetupRound();
    return *controller;
  }

  // Banner 1 and then banner 2 must be reported, in this order, to bring a fresh fight to
  // kFightReady.
  void ToReady() {
    controller->OnBannerFinished(1);
    controller->OnBannerFinished(2);
  }
  // Reports banners 1 and 2 again even if the fight is already ready, as happens in
  // KeysByFightState; banner 5 is the one that starts the fighting.
  void ToFighting() {
    ToReady();
    controller->OnBannerFinished(5);
  }

  // The result says whether the key was handled, not whether it changed something: the step key
  // returns true in an unpaused fight and still leaves the tick count alone.
  bool Key(KeyCode key) { return FightControls::OnKeyDown(static_cast<int32_t>(key)); }

  std::shared_ptr<RecordingRules> rules;
  std::shared_ptr<ControlsStateHost> state;
  std::shared_ptr<RecordingPresenter> presenter;
  LoadoutPtr player;
  std::vector<LoadoutPtr> opponents;
  std::unique_ptr<FightController> controller;
};

TEST_F(FightControlsTest, KeysByFightState) {
  auto& fc = Start();
  ASSERT_TRUE(FightControls::IsEnabled());
  // Not started: the pause key works, a fight command does not.
  EXPECT_TRUE(Key(KeyCode::Minus));
  EXPECT_TRUE(fc.IsPaused());
  EXPECT_TRUE(Key(KeyCode::F4));
  EXPECT_FALSE(fc.IsPaused());
  ToReady();
  ASSERT_EQ(fc.GetFightState(), kFightReady);
  // Ready is not yet fighting, so both fight commands are refused and god mode stays off.
  EXPECT_FALSE(Key(KeyCode::Alpha1));
  EXPECT_FALSE(Key(KeyCode::F6));
  EXPECT_FALSE(player->GetGodMode());
  // The step key steps only while paused.
  const int32_t ticks = fc.GetTickCount();
  EXPECT_TRUE(Key(KeyCode::RightArrow));
  EXPECT_EQ(fc.GetTickCount(), ticks);
  EXPECT_TRUE(Key(KeyCode::Minus));
  EXPECT_TRUE(Key(KeyCode::RightArrow));
  EXPECT_EQ(fc.GetTickCount(), ticks + 1);
  // Equals steps just as RightArrow does, which brings the count from ticks + 1 to ticks + 2.
  EXPECT_TRUE(Key(KeyCode::Equals));
  EXPECT_EQ(fc.GetTickCount(), ticks + 2);
  EXPECT_TRUE(Key(KeyCode::Minus));
  ToFighting();
  // Fighting: invulnerability of either side, a forced critical, slow motion.
  EXPECT_TRUE(Key(KeyCode::F6));
  EXPECT_TRUE(player->GetGodMode());
  EXPECT_TRUE(Key(KeyCode::F7));
  EXPECT_TRUE(opponents[0]->GetGodMode());
  EXPECT_TRUE(Key(KeyCode::Keypad0));
  // The forced critical is looked up on the opponent's fighter, so that fighter has to exist
  // first.
  ASSERT_NE(fc.GetOpponentFighter(), nullptr);
  EXPECT_TRUE(fc.GetOpponentFighter()->IsCriticalForced());
  EXPECT_TRUE(Key(KeyCode::F1));
  EXPECT_TRUE(fc.IsSlowMotionHeld());
  // Mapped keys without an effect are handled; unmapped keys are not.
  EXPECT_TRUE(Key(KeyCode::M));
  EXPECT_FALSE(Key(KeyCode::Q));
}

// Tries three gates with the same key and the same pause flag. The first two are opened again
// before the next is tried, so each refusal has one cause only.
TEST_F(FightControlsTest, NothingWithTheConsoleShownOutsideDebugModeOrAfterDisable) {
  auto& fc = Start();
  state->consoleVisible = true;
  EXPECT_FALSE(Key(KeyCode::Minus));
  EXPECT_FALSE(fc.IsPaused());
  state->consoleVisible = false;

  BuildConfig::SetDebugMode(false);
  EXPECT_FALSE(Key(KeyCode::Minus));
  EXPECT_FALSE(fc.IsPaused());
  BuildConfig::SetDebugMode(true);

  // Through the key-input events while enabled; nothing reaches the fight after Disable.
  KeyInput::Instance()->KeyDown.Invoke(static_cast<int>(KeyCode::Minus));
  EXPECT_TRUE(fc.IsPaused());
  FightControls::Disable();
  // The fight is already paused here. A pause key that toggles would lift the pause if this event
  // still arrived, so a fight that stays paused shows that the listener is gone.
  KeyInput::Instance()->KeyDown.Invoke(static_cast<int>(KeyCode::Minus));
  EXPECT_TRUE(fc.IsPaused());
  // A direct call is refused as well, not just the event route.
  EXPECT_FALSE(FightControls::OnCommand(1));
}

// Restoring must bring back the earlier state and not simply enable everything. One canvas starts
// enabled, one starts disabled and has to stay so, and the one named DebugConsoleCanvas is left
// alone by both presses.
TEST_F(FightControlsTest, HomeHidesTheInterfaceAndRestoresExactly) {
  Start();
  auto make = [](const char* name, bool enabled) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    auto canvas = object->AddComponent<engine::Canvas>();
    canvas->set_enabled(enabled);
    return canvas;
  };
  auto hud = make("FightHud", true);
  auto hidden = make("PausePanel", false);
  auto console = make("DebugConsoleCanvas", true);
  state->canvases = {hud, hidden, console};
  // In any fight state.
  EXPECT_TRUE(Key(KeyCode::Home));
  EXPECT_FALSE(FightControls::IsUiVisible());
  EXPECT_FALSE(hud->enabled());
  EXPECT_FALSE(hidden->enabled());
  EXPECT_TRUE(console->enabled());
  EXPECT_TRUE(Key(KeyCode::Home));
  EXPECT_TRUE(FightControls::IsUiVisible());
  EXPECT_TRUE(hud->enabled());
  EXPECT_FALSE(hidden->enabled());
  EXPECT_TRUE(console->enabled());
  // A canvas destroyed while hidden is passed over on restore.
  EXPECT_TRUE(Key(KeyCode::Home));
  // DestroyImmediate takes effect at once, so the next Home meets a canvas that is really gone and
  // not one still waiting to be destroyed.
  engine::Object::DestroyImmediate(hud->gameObject().get());
  EXPECT_TRUE(Key(KeyCode::Home));
  EXPECT_TRUE(FightControls::IsUiVisible());
}

TEST_F(FightControlsTest, MeterChargeAndComboKeys) {
  auto& fc = Start();
  ToFighting();
  Fighter* f = fc.GetPlayerFighter();
  ASSERT_NE(f, nullptr);
  // Charges and hits are read before each key and compared with one more, so the test does not
  // depend on their starting values.
  const int charges = f->GetMeterCharges();
  EXPECT_TRUE(Key(KeyCode::Alpha7));
  EXPECT_EQ(f->GetMeterCharges(), charges + 1);
  const int hits = f->comboTracker.GetHits();
  EXPECT_TRUE(Key(KeyCode::Alpha8));
  EXPECT_EQ(f->comboTracker.GetHits(), hits + 1);
}

// Round retry, rematch and restart.
TEST_F(FightControlsTest, RetryInRoundThreeReplaysItFromItsStart) {
  // Three wins are needed, so one win for each side leaves the match open when round 3 starts.
  auto& fc = Start(1, 1, 3);
  fc.StartNextRound();
  fc.StartNextRound();
  // What is set from here to the next StartNextRound is the state in which round 3 begins, and so
  // what a retry has to bring back.
  player->counter = 1;
  opponents[0]->counter = 1;
  player->SetHealth(60.0f);
  opponents[0]->SetHealth(40.0f);
  fc.GetPlayerFighter()->SetMeter(0.5f);
  fc.GetPlayerFighter()->SetChargeCounter(2);
  // Starting the round takes the snapshots: health 60, meter 0.5, charge counter 2 and one win for
  // the opponent.
  fc.StartNextRound();
  ASSERT_EQ(fc.GetRoundNumber(), 3);
  EXPECT_EQ(fc.GetPlayerSnapshot().health, 60.0f);
  EXPECT_EQ(fc.GetPlayerSnapshot().meter, 0.5f);
  EXPECT_EQ(fc.GetPlayerSnapshot().chargeCounter, 2);
  EXPECT_EQ(fc.GetOpponentSnapshot().roundWins, 1);
  fc.OnBannerFinished(2);
  fc.OnBannerFinished(5);
  // Changes made during round 3, which the retry must throw away.
  player->SetHealth(5.0f);
  opponents[0]->SetHealth(30.0f);
  player->counter = 2;
  fc.GetPlayerFighter()->SetMeter(0.9f);

  // The retry goes back to the snapshots: the player's health from 5 to 60, the opponent's from 30
  // to 40, the player's wins from 2 to 1 and the meter from 0.9 to 0.5.
  EXPECT_TRUE(Key(KeyCode::Alpha3));
  EXPECT_EQ(fc.GetFightState(), kFightNotStarted);
  EXPECT_EQ(player->GetHealth(), 60.0f);
  EXPECT_EQ(opponents[0]->GetHealth(), 40.0f);
  EXPECT_EQ(player->counter, 1);
  EXPECT_EQ(opponents[0]->counter, 1);
  // Asked for again instead of kept from before the key, since the retry may have made new
  // fighters.
  ASSERT_NE(fc.GetPlayerFighter(), nullptr);
  EXPECT_EQ(fc.GetPlayerFighter()->GetMeter(), 0.5f);
  EXPECT_EQ(fc.GetPlayerFighter()->GetChargeCounter(), 2);
  EXPECT_TRUE(presenter->Saw("OnRoundEnd"));
  // The replayed round counts as round 3 again, not as round 4.
  fc.OnBannerFinished(1);
  EXPECT_EQ(presenter->lastRoundBanner, 3);
}

TEST_F(FightControlsTest, RematchStartsFromRoundOneWithNoWins) {
  auto& fc = Start();
  fc.StartNextRound();
  fc.StartNextRound();
  player->counter = 2;
  opponents[0]->counter = 1;
  // Set by hand in place of playing the match to its end.
  fc.fightFinished = true;
  // Cleared so that the SetVisible(true) looked for below can only come from the rematch.
  presenter->calls.clear();
  fc.Rematch();
  EXPECT_TRUE(presenter->Saw("SetVisible(true)"));
  EXPECT_FALSE(fc.IsFightFinished());
  EXPECT_EQ(player->counter, 0);
  EXPECT_EQ(opponents[0]->counter, 0);
  // Zero means that no round has started; reporting banner 1 then brings up round 1.
  EXPECT_EQ(fc.GetRoundNumber(), 0);
  fc.OnBannerFinished(1);
  EXPECT_EQ(presenter->lastRoundBanner, 1);
}

TEST_F(FightControlsTest, RestartGoesBackToTheFirstOpponent) {
  auto& fc = Start(1, 3);
  ToFighting();
  // The index and the current loadout are separate fields, so both are moved to the third opponent
  // together.
  fc.opponentIndex = 2;
  fc.opponentLoadout = opponents[2];
  for (const LoadoutPtr& o : opponents) {
    o->counter = 1;
    // Starting from 50 makes a heal of one point visible as 51.
    o->SetHealth(50.0f);
    o->defeated = true;
  }
  EXPECT_TRUE(Key(KeyCode::Keypad4));
  EXPECT_EQ(fc.opponentIndex, 0);
  EXPECT_EQ(&fc.GetOpponentDefinition(), opponents[0].get());
  for (const LoadoutPtr& o : opponents) {
    EXPECT_EQ(o->counter, 0);
    EXPECT_FALSE(o->defeated);
  }
  // One health point, not a full heal, for the opponents waiting their turn (the fighters made
  // again start from their round's health).
  EXPECT_EQ(opponents[1]->GetHealth(), 51.0f);
  EXPECT_EQ(opponents[2]->GetHealth(), 51.0f);
  EXPECT_EQ(fc.GetRoundNumber(), 0);
  EXPECT_EQ(fc.GetFightState(), kFightNotStarted);

  // The key restarted the fight without asking the rules; only RestartThroughRules calls them.
  EXPECT_EQ(rules->startAgainCalls, 0);
  fc.RestartThroughRules();
  EXPECT_EQ(rules->startAgainCalls, 1);
}

TEST_F(FightControlsTest, KindZeroChangesNothing) {
  auto& fc = Start(0);
  // A started round and a health of 30 give the four calls below something to reset, so an
  // unwanted restart would show.
  fc.StartNextRound();
  player->SetHealth(30.0f);
  const int round = fc.GetRoundNumber();
  // This local hides the fixture's state host of the same name for the rest of the test.
  const int32_t state = fc.GetFightState();
  fc.RetryRound();
  fc.Rematch();
  fc.RestartFight();
  fc.RestartThroughRules();
  EXPECT_EQ(fc.GetRoundNumber(), round);
  EXPECT_EQ(fc.GetFightState(), state);
  EXPECT_EQ(player->GetHealth(), 30.0f);
  EXPECT_EQ(rules->startAgainCalls, 0);
}

}  // namespace
}  // namespace riposte
