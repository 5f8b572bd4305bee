/*
 * Turns key presses into numbered commands that change the current fight, for debug mode only. A
 * press goes from the key handler through the key table to OnCommand, which checks the gates and
 * then calls the fight controller, one of its fighters or its view. Enable has to come first: it
 * subscribes the handler and creates the list that hiding the interface needs. The switches and
 * that list sit in one static state shared by all the functions, while the fight is looked up
 * afresh for each command.
 */
#include "fight/internal/controller/fight_controls.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/input/key_input.h"
#include "device/build_config.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/fighter.h"
#include "fight/runtime/rule_runtime.h"
#include "platform/engine/ascii.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"

namespace riposte {
namespace {

// A canvas and whether it was enabled before hiding, so that one already off stays off when the
// interface is shown again.
struct SavedComponentState {
  engine::Ref<engine::Behaviour> component;
  bool wasEnabled = false;
};

// savedComponents stays null until the first Enable, and ToggleUi does nothing while it is null.
struct State {
  bool enabled = false;
  bool subscribed = false;
  bool uiVisible = true;
  std::unique_ptr<std::vector<SavedComponentState>> savedComponents;
};

State& S() {
  static State state;
  return state;
}

void HandleKeyDown(int key) { FightControls::OnKeyDown(key); }

// Matches anywhere in the lower-cased name, so the entries of kKeptCanvases must be lower case to
// match.
bool IsKept(const std::string& name) {
  const std::string lower = engine::ToLowerAscii(name);
  for (std::string_view kept : fight_controls_names::kKeptCanvases) {
    if (lower.find(kept) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool FightControls::IsEnabled() { return S().enabled; }

bool FightControls::IsAllowed() { return BuildConfig::IsDebugMode(); }

void FightControls::Enable() {
  State& s = S();
  if (s.enabled) return;
  s.enabled = true;
  // Outside debug mode the controls still count as enabled, but no handler is added; subscribed
  // records this so that Disable removes only what was added.
  if (IsAllowed()) {
    KeyInput::Instance()->add_KeyDown(KeyInput::KeyHandler(&HandleKeyDown));
    s.subscribed = true;
  }
  s.savedComponents = std::make_unique<std::vector<SavedComponentState>>();
  s.uiVisible = true;
}

void FightControls::Disable() {
  State& s = S();
  if (!s.enabled) return;
  if (s.subscribed && KeyInput::Exists()) KeyInput::Instance()->remove_KeyDown(KeyInput::KeyHandler(&HandleKeyDown));
  s.subscribed = false;
  s.enabled = false;
}

bool FightControls::IsConsoleHidden() {
  const FightController* c = FightController::Current();
  return c == nullptr || !c->GetStateHost().IsConsoleVisible();
}

// Several keys may share a command: Alpha2 and Keypad2 both give 5, which OnCommand turns into
// ForceKnockOut(0, true). A key without a row gives 0, which OnKeyDown takes as no command.
int32_t FightControls::CommandForKey(int32_t key) {
  using engine::KeyCode;
  struct Row {
    KeyCode key;
    int32_t command;
  };
  static constexpr Row kMap[] = {
      {KeyCode::Minus, 1},     {KeyCode::F4, 1},        {KeyCode::F5, 2},        {KeyCode::Equals, 3},
      {KeyCode::RightArrow, 3}, {KeyCode::Alpha1, 4},   {KeyCode::Keypad1, 4},   {KeyCode::Alpha2, 5},
      {KeyCode::Keypad2, 5},   {KeyCode::Alpha5, 6},    {KeyCode::Keypad5, 6},   {KeyCode::Alpha6, 7},
      {KeyCode::Keypad6, 7},   {KeyCode::M, 8},         {KeyCode::Alpha3, 9},    {KeyCode::Keypad3, 9},
      {KeyCode::Alpha4, 10},   {KeyCode::Keypad4, 10},  {KeyCode::F3, 11},       {KeyCode::F12, 12},
      {KeyCode::F1, 13},       {KeyCode::F11, 14},      {KeyCode::B, 15},        {KeyCode::U, 16},
      {KeyCode::F10, 17},      {KeyCode::Alpha7, 18},   {KeyCode::Keypad7, 18},  {KeyCode::Alpha8, 19},
      {KeyCode::Keypad8, 19},  {KeyCode::Alpha9, 20},   {KeyCode::Keypad9, 20},  {KeyCode::Alpha0, 21},
      {KeyCode::Keypad0, 21},  {KeyCode::F6, 22},       {KeyCode::F7, 23},       {KeyCode::Home, 24},
  };
  for (const Row& row : kMap) {
    if (static_cast<int32_t>(row.key) == key) return row.command;
  }
  return 0;
}

bool FightControls::OnKeyDown(int32_t key) {
  const int32_t command = CommandForKey(key);
  // While the console is visible, keys are left alone, so typing there does not also steer the
  // fight.
  if (command == 0 || !IsConsoleHidden()) return false;
  return OnCommand(command);
}

bool FightControls::OnCommand(int32_t command) {
  if (!IsAllowed() || !S().enabled) return false;
  FightController* c = FightController::Current();
  if (c == nullptr) return false;
  // Pause, single step and the interface toggle work in every fight state; the rest need the
  // fighting state.
  if (command != 1 && command != 3 && command != 24 && !c->IsFighting()) return false;
  Fighter* player = c->GetPlayerFighter();
  switch (command) {
    case 1:
      c->paused = !c->paused;
      break;
    case 3:
      // Steps only a paused fight; while it runs, the command changes nothing.
      if (c->paused) c->FixedStep();
      break;
    // The computer side is side 0 of the forced knock-out, the player side side 1; with the
    // match win the other side's wins reach the count needed.
    case 4:
    case 5:
      c->ForceKnockOut(0, command == 5);
      break;
    case 6:
    case 7:
      c->ForceKnockOut(1, command == 7);
      break;
    case 9:
      c->RetryRound();
      break;
    case 10:
      c->RestartFight();
      break;
    case 13:
      c->SetSlowMotionHeld(!c->IsSlowMotionHeld());
      break;
    case 14:
      if (FightView* view = c->GetView()) view->ToggleDisplay();
      break;
    case 18:
      if (player) {
        player->AddMeterCharges(1);
        player->UpdateMeter();
        // Fired after the charge is added and the meter updated, so the rules are told once the
        // new count is in place.
        if (RuleRuntime* rules = c->GetRuleRuntime()) rules->Fire(player->AsSubject(), RuleEventKind::MeterCharge, false);
      }
      break;
    case 19:
      if (player) player->AdvanceCombo();
      break;
    case 20:
      if (auto p = c->GetPresenter(); p && p->HasTimer()) p->FillSidePanel(0, 1);
      break;
    case 21:
      if (Fighter* opponent = c->GetOpponentFighter()) opponent->ForceCritical(!opponent->IsCriticalForced());
      break;
    case 22:
      c->GetPlayerLoadout().SetGodMode(!c->GetPlayerLoadout().GetGodMode());
      break;
    case 23:
      c->GetOpponentDefinition().SetGodMode(!c->GetOpponentDefinition().GetGodMode());
      break;
    case 24:
      ToggleUi();
      break;
    default:
      break;
  }
  // True means the command passed the gates, not that it changed something: a step in a running
  // fight also returns true.
  return true;
}

// Hides the canvases that are not kept, or puts the hidden ones back as they were. Without a
// current fight the list is empty and only uiVisible flips.
void FightControls::ToggleUi() {
  State& s = S();
  if (!s.savedComponents) return;
  if (s.uiVisible) {
    s.savedComponents->clear();
    const FightController* c = FightController::Current();
    const std::vector<engine::Ref<engine::Behaviour>> canvases =
        c ? c->GetStateHost().InterfaceCanvases() : std::vector<engine::Ref<engine::Behaviour>>{};
    for (const engine::Ref<engine::Behaviour>& canvas : canvases) {
      if (!canvas) continue;
      if (IsKept(canvas->gameObject()->name())) continue;
      // The enabled state must be read before the next line clears it, or showing would leave the
      // canvas off.
      s.savedComponents->push_back({canvas, canvas->enabled()});
      canvas->set_enabled(false);
    }
    s.uiVisible = false;
    return;
  }
  for (SavedComponentState& saved : *s.savedComponents) {
    if (saved.component) saved.component->set_enabled(saved.wasEnabled);
  }
  s.savedComponents->clear();
  s.uiVisible = true;
}

bool FightControls::IsUiVisible() { return S().uiVisible; }

void FightControls::ResetForTests() {
  // Disable runs before the state is replaced, because it needs the subscribed flag to remove the
  // key handler.
  Disable();
  S() = State{};
}

}  // namespace riposte
