/*
 * Drives the pause panel and the timed text notice. Awake ties the pause panel's buttons to its
 * handlers; Refresh reads the saved sound settings into the marks and pauses the effects, and the
 * leave and resume handlers start the effects again before they raise their events. A notice runs
 * from Bind through BuildSequence to Complete, which raises its event when the tween sequence
 * ends. Object references are checked before use, so a panel with missing pieces still works.
 */
#include "fight_view/fight_screen_panels.h"

#include <type_traits>

#include "core/sound/sound_cues.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "fight/controller/fight_controller.h"
#include "generic/object_util.h"
#include "platform/tween/dotween.h"
#include "platform/tween/ui/ui_shortcuts.h"

namespace riposte {

void TweenPanel::Bind(const std::string& text) {
  if (label) label->SetText(text);
}

void TweenPanel::BuildSequence() {
  running_ = true;
  auto sequence = engine::tween::DOTween::Sequence();
  if (group) {
    group->set_alpha(0.0f);
    sequence->Append(engine::tween::DOFade(group, 1.0f, kFadeSeconds));
    sequence->AppendInterval(kHoldSeconds);
    sequence->Append(engine::tween::DOFade(group, 0.0f, kFadeSeconds));
  } else {
    // Without a canvas group nothing fades, but the notice lasts as long: 0.25 * 2 + 1.5 = 2.0
    // seconds, the same as fade in, hold and fade out.
    sequence->AppendInterval(kFadeSeconds * 2.0f + kHoldSeconds);
  }
  engine::Ref<TweenPanel> self(this);
  sequence->AppendCallback([self]() {
    if (self) self->Complete();
  });
}

void TweenPanel::Complete() {
  if (!running_) return;
  // Cleared before the event, so a listener already sees the notice as ended and a repeated call
  // raises nothing.
  running_ = false;
  Completed.Invoke();
}

// --- pause panel ---

namespace {

template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
  // A game object is switched directly, a component through its owner; the branch is chosen at
  // compile time.
  if constexpr (std::is_same_v<C, engine::GameObject>) {
    if (c) c->SetActive(shown);
  } else {
    if (c) c->gameObject()->SetActive(shown);
  }
}

}  // namespace

void PausePanel::Awake() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, void (PausePanel::*handler)()) {
    if (button) button->onClick().AddListener([this, handler]() { (this->*handler)(); });
  };
  const auto buttonOf = [](const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  };
  // The visible button names the current state, so pressing "on" mutes and pressing "off" unmutes.
  bind(buttonOf(musicOnButton), &PausePanel::MuteMusic);
  bind(buttonOf(musicOffButton), &PausePanel::UnmuteMusic);
  bind(buttonOf(soundOnButton), &PausePanel::MuteSound);
  bind(buttonOf(soundOffButton), &PausePanel::UnmuteSound);
  bind(leaveButton, &PausePanel::OnActionA);
  bind(resumeButton, &PausePanel::OnActionB);
}

void PausePanel::Refresh() {
  ++refreshCount_;
  const bool musicMuted = SoundSettings::IsMusicMuted();
  const bool soundMuted = SoundSettings::IsSoundMuted();
  Show(musicOnMark, !musicMuted);
  Show(musicOffMark, musicMuted);
  Show(soundOnMark, !soundMuted);
  Show(soundOffMark, soundMuted);
  SoundFacade::PauseEffects();
  RefreshHint();
}

void PausePanel::RefreshHint() {
  if (!hintLabel) return;
  FightController* controller = FightController::Current();
  // No current controller counts as an empty title, and an empty title hides the label.
  const std::string title = controller ? controller->GetSetup().GetTitle() : std::string();
  hintLabel->gameObject()->SetActive(!title.empty());
  if (!title.empty()) hintLabel->SetAliasValue(title);
}

void PausePanel::MuteMusic() {
  Show(musicOnButton, false);
  Show(musicOffButton, true);
  SoundSettings::SetMusicMuted(true);
  SoundCues::PlayButton(1.0f);
}

void PausePanel::UnmuteMusic() {
  Show(musicOnButton, true);
  Show(musicOffButton, false);
  SoundSettings::SetMusicMuted(false);
  SoundCues::PlayButton(1.0f);
}

void PausePanel::MuteSound() {
  Show(soundOnButton, false);
  Show(soundOffButton, true);
  SoundSettings::SetSoundMuted(true);
  SoundCues::PlayButton(1.0f);
}

void PausePanel::UnmuteSound() {
  Show(soundOnButton, true);
  Show(soundOffButton, false);
  // The setting changes before the cue is requested, so the cue falls under the new setting.
  SoundSettings::SetSoundMuted(false);
  SoundCues::PlayButton(1.0f);
}

void PausePanel::OnActionA() {
  SoundFacade::ResumeEffects();
  // Raised last, because a listener may close the panel.
  LeaveClicked.Invoke();
}

void PausePanel::OnActionB() {
  SoundFacade::ResumeEffects();
  SoundCues::PlayButton(1.0f);
  ResumeClicked.Invoke();
}

}  // namespace riposte
