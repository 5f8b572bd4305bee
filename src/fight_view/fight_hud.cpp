/*
 * Carries touches on the stick and the action buttons to the current fight controller, and fight
 * values back to the buttons' bars. A button's bar raises a pointer event, the panel turns it into
 * a ControlEvent holding the button's code, and the HUD passes that on if the control is enabled.
 * Calls from the fight enter through HudStateHost, which looks up the current HUD each time and
 * does nothing when there is none. Awake registers the HUD and connects the events, so no touch
 * reaches the controller before it has run.
 */
#include "fight_view/fight_hud.h"

#include <any>
#include <utility>

#include "base/switch_flags.h"
#include "fight/controller/fight_controller.h"
#include "fight_view/internal/hud_text.h"
#include "platform/ui/canvas.h"

namespace riposte {
namespace {

// Held as a reference that turns null when the HUD is destroyed: an engine reset can take the
// HUD's object without its OnDestroy.
engine::Ref<FightHud>& CurrentHud() {
  // A function-local static is built on first use, so it does not depend on the order in which
  // files initialise their globals.
  static engine::Ref<FightHud> hud;
  return hud;
}

// Shared by all HUDs and independent of them, so it can be set before a HUD exists and is read
// when one awakes.
bool& LargeControls() {
  static bool on = false;
  return on;
}

}  // namespace

// --- FightButtonPanel ---

void FightButtonPanel::Show(const engine::Ref<ValueBar>& bar, bool visible) {
  if (bar) bar->gameObject()->SetActive(visible);
}

engine::Ref<ValueBar> FightButtonPanel::ButtonOf(int32_t code) const {
  switch (code) {
    case 9: return button9;
    case 10: return button10;
    case 11: return button11;
    case 12: return button12;
    case 13: return button13;
    default: return nullptr;
  }
}

void FightButtonPanel::Setup() {
  const std::pair<engine::Ref<ValueBar>, int32_t> buttons[] = {
      {button10, 10}, {button9, 9}, {button11, 11}, {button12, 12}, {button13, 13}};
  for (const auto& [bar, code] : buttons) {
    if (!bar) continue;
    bar->Setup();
    // The index is the id the handlers below receive, so it has to equal the control code.
    bar->set_index(code);
    // Each handler gets the element's index; a button that is not interactable calls none.
    auto raise = [](engine::Event<const ControlEvent&>& event) {
      // The capture refers to the panel's own event member, not to raise's parameter, so it stays
      // valid after raise returns, for as long as the panel lives.
      return [&event](std::any id) {
        // The pointer form of any_cast gives null unless the id holds exactly an int32_t; another
        // type is ignored instead of throwing.
        if (const auto* code = std::any_cast<int32_t>(&id)) event.Invoke(ControlEvent(*code));
      };
    };
    bar->AddHandler(UiElement::kClick, UiElement::Handler(this, raise(Clicked)));
    bar->AddHandler(UiElement::kPointerDown, UiElement::Handler(this, raise(Pressed)));
    bar->AddHandler(UiElement::kPointerUp, UiElement::Handler(this, raise(Released)));
  }
  if (!SwitchFlags::Get4()) {
    // The reduced layout: two buttons where the main two were.
    if (button11 && button10) button11->transform()->set_position(button10->transform()->position());
    if (button12 && button9) button12->transform()->set_position(button9->transform()->position());
    Show(button10, false);
    Show(button9, false);
    Show(button13, false);
  }
  if (button12) button12->AnimateTo(100.0f, 1.0f);
}

void FightButtonPanel::SetButton13Visible(bool v) {
  Show(button13, v);
  if (countLabel) countLabel->gameObject()->SetActive(v);
}

void FightButtonPanel::PlaceButton13(float x, float y) {
  if (!button13) return;
  // The label below reads the position back from the button, so both end at the same point.
  button13->transform()->set_position({x, y, 0.0f});
  if (countLabel) countLabel->transform()->set_position(button13->transform()->position());
}

void FightButtonPanel::SetProgress(int32_t code, float percent, int32_t ticks) {
  // Kind 14 has no button of its own: it shows on button 10.
  auto bar = ButtonOf(code == 14 ? 10 : code);
  if (bar) bar->AnimateTo(percent, static_cast<float>(ticks));
}

void FightButtonPanel::SetCount(int32_t code, int32_t count) {
  // Button 13 is the only one with a count label; counts for other codes are dropped.
  if (code != 13 || !countLabel) return;
  countLabel->SetText(hud_text::Digits(count));
}

void FightButtonPanel::ResetButton12() {
  if (button12) {
    // Stopped first, since an animation still running could move the bar off its minimum again.
    button12->StopAnimation();
    button12->ResetToMinimum();
  }
}

void FightButtonPanel::ResetButton13() {
  if (button13) {
    button13->StopAnimation();
    button13->ResetToMinimum();
  }
}

bool FightButtonPanel::Interactable(int32_t code) const {
  auto bar = ButtonOf(code);
  // activeInHierarchy also covers the parents: with the whole HUD hidden, no button counts as
  // interactable.
  return bar && bar->gameObject()->activeInHierarchy() && bar->interactable();
}

void FightButtonPanel::PointerDown(int32_t code) {
  // ButtonOf needs no null check here, as Interactable is false for a code without a button. The
  // code is wrapped as int32_t, the type Setup's handlers expect.
  if (Interactable(code)) ButtonOf(code)->Raise(UiElement::kPointerDown, std::any(code));
}

void FightButtonPanel::PointerUp(int32_t code) {
  if (Interactable(code)) ButtonOf(code)->Raise(UiElement::kPointerUp, std::any(code));
}

void FightButtonPanel::Click(int32_t code) {
  if (Interactable(code)) ButtonOf(code)->Raise(UiElement::kClick, std::any(code));
}

// --- FightHud ---

FightHud* FightHud::Instance() { return CurrentHud().get(); }
// Stores the choice only; a HUD already on screen keeps its scale until ApplyControlScale runs.
void FightHud::SetLargeControls(bool on) { LargeControls() = on; }
bool FightHud::IsLargeControls() { return LargeControls(); }

void FightHud::Awake() {
  CurrentHud() = engine::Ref<FightHud>(this);
  ApplyControlScale();
  if (stick) {
    stick->Pressed.Add(this, &FightHud::OnControlPressed);
    // Held shares the press handler, so the controller can get PressDirection repeatedly for one
    // code while the stick is held.
    stick->Held.Add(this, &FightHud::OnControlPressed);
    stick->Released.Add(this, &FightHud::OnControlReleased);
  }
  if (panel) {
    // Setup ties the bars' pointer events to the panel's events; without it the two subscriptions
    // below would never fire from a touch.
    panel->Setup();
    panel->Pressed.Add(this, &FightHud::OnControlPressed);
    panel->Released.Add(this, &FightHud::OnControlReleased);
  }
}

FightHud::~FightHud() {
  // Compared with this because a newer HUD may have registered itself meanwhile, and its reference
  // must stay.
  if (CurrentHud().get() == this) CurrentHud() = engine::Ref<FightHud>();
}

void FightHud::OnDestroy() {
  if (CurrentHud().get() == this) CurrentHud() = engine::Ref<FightHud>();
  if (stick) {
    stick->Pressed.RemoveAll(this);
    stick->Held.RemoveAll(this);
    stick->Released.RemoveAll(this);
  }
  if (panel) {
    panel->Pressed.RemoveAll(this);
    panel->Released.RemoveAll(this);
  }
}

void FightHud::SetButton9Enabled(bool on) {
  // Each of these setters changes two things: the flag that IsControlEnabled uses to filter
  // events, and what is shown. The flag is kept even when there is no panel.
  button9Enabled_ = on;
  if (panel) panel->SetButton9Visible(on);
}
void FightHud::SetButton10Enabled(bool on) {
  button10Enabled_ = on;
  if (panel) panel->SetButton10Visible(on);
}
void FightHud::SetStickEnabled(bool on) {
  stickEnabled_ = on;
  if (stick) stick->gameObject()->SetActive(on);
}
void FightHud::SetButton12Enabled(bool on) {
  button12Enabled_ = on;
  if (panel) panel->SetButton12Visible(on);
}
void FightHud::SetButton11Enabled(bool on) {
  button11Enabled_ = on;
  if (panel) panel->SetButton11Visible(on);
}
void FightHud::SetButton13Enabled(bool on) {
  button13Enabled_ = on;
  if (panel) panel->SetButton13Visible(on);
}

void FightHud::PrepareForFight(bool button12, bool button11, bool button13) {
  SetVisible(SwitchFlags::Get4());
  if (panel) {
    // Bars 12 and 13 go back to their minimum here. ResetHudIndicators calls SetControlsEnabled
    // alone, so it leaves their values as they are.
    panel->ResetButton12();
    panel->ResetButton13();
  }
  SetControlsEnabled(button12, button11, button13);
}

void FightHud::SetControlsEnabled(bool button12, bool button11, bool button13) {
  SetButton9Enabled(true);
  SetButton10Enabled(true);
  SetStickEnabled(true);
  SetButton12Enabled(button12);
  SetButton11Enabled(button11);
  SetButton13Enabled(button13);
}

void FightHud::ApplyControlScale() {
  // BuildHud gives both areas a pivot in their screen corner, so they shrink towards it: at 0.75
  // the 600-unit stick area spans 450.
  const float s = IsLargeControls() ? 1.0f : 0.75f;
  if (stickArea) stickArea->transform()->set_localScale({s, s, 0.0f});
  if (panel) panel->transform()->set_localScale({s, s, 0.0f});
}

bool FightHud::IsControlEnabled(int32_t code) const {
  // The eight stick codes share one flag. Codes outside 1..13, such as 0 or 14, fall to the
  // default and count as enabled.
  if (code >= 1 && code <= 8) return stickEnabled_;
  switch (code) {
    case 9: return button9Enabled_;
    case 10: return button10Enabled_;
    case 11: return button11Enabled_;
    case 12: return button12Enabled_;
    case 13: return button13Enabled_;
    default: return true;
  }
}

void FightHud::OnControlPressed(const ControlEvent& e) {
  // Code 0 is refused for presses only; OnControlReleased lets it through to the controller.
  if (e.code == 0 || !IsControlEnabled(e.code)) return;
  if (FightController* c = FightController::Current()) c->PressDirection(0, e.code);
}

void FightHud::OnControlReleased(const ControlEvent& e) {
  if (!IsControlEnabled(e.code)) return;
  if (FightController* c = FightController::Current()) c->ReleaseDirection(0, e.code);
}

void FightHud::SetHintShown(bool shown) {
  if (stick) stick->SetHintShown(shown);
}

// --- HudStateHost ---

void HudStateHost::SetupHud(bool button12, bool button11, bool button13) {
  // Kept even when no HUD exists, so that ResetHudIndicators can apply the same choice to one that
  // appears later.
  button12_ = button12, button11_ = button11, button13_ = button13;
  if (FightHud* hud = FightHud::Instance()) hud->PrepareForFight(button12, button11, button13);
}

void HudStateHost::ResetHudIndicators() {
  if (FightHud* hud = FightHud::Instance()) hud->SetControlsEnabled(button12_, button11_, button13_);
}

void HudStateHost::SetFightingFlag(bool on) {
  if (FightHud* hud = FightHud::Instance()) hud->SetFightingFlag(on);
}

void HudStateHost::SetIndicator(int32_t kind, float percent, float count) {
  FightHud* hud = FightHud::Instance();
  // The cast drops the fraction, so a count of 12.9 arrives as 12. Kind 14 ends up on button 10
  // through SetProgress.
  if (hud && hud->GetPanel()) hud->GetPanel()->SetProgress(kind, percent, static_cast<int32_t>(count));
}

void HudStateHost::SetIndicatorCount(int32_t kind, int32_t count) {
  FightHud* hud = FightHud::Instance();
  if (hud && hud->GetPanel()) hud->GetPanel()->SetCount(kind, count);
}

std::vector<engine::Ref<engine::Behaviour>> HudStateHost::InterfaceCanvases() const {
  std::vector<engine::Ref<engine::Behaviour>> canvases;
  for (const engine::Ref<engine::Canvas>& canvas : engine::Object::FindObjectsOfType<engine::Canvas>()) {
    // Rebuilt from the raw pointer to turn a Canvas reference into a Behaviour one.
    if (canvas) canvases.emplace_back(canvas.get());
  }
  return canvases;
}

}  // namespace riposte
