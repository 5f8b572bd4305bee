/*
 * Fills the intro banner and the versus panel from two VersusFighter values and runs the timed
 * sequences that tell listeners how far the intro has come. Setup stores the fighters first,
 * because the later steps read the stored copies. The banner's sequence moves and fades its parts
 * before raising its events, while the panel's sequence consists of waits and callbacks. Both
 * views drop a running sequence before starting another and again when destroyed, so old callbacks
 * do not fire late.
 */
#include "fight_view/intro_views.h"

#include "core/input/gamepad_input.h"
#include "core/input/gamepad_kinds.h"
#include "core/sound/sound_cues.h"
#include "fight/fighter/controller_assignments.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight_view/hud_names.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

using engine::tween::DOTween;

// Takes the pointer by reference so that the owner's copy is cleared too; the banner's IsAnimated
// relies on that.
void KillSequence(std::shared_ptr<engine::tween::Sequence>& sequence) {
  if (sequence && sequence->IsActive()) sequence->Kill();
  sequence.reset();
}

engine::Vector3 At(engine::Vector2 xy) { return {xy.x, xy.y, 0.0f}; }

}  // namespace

VersusFighter VersusFighter::Of(const FighterLoadout& loadout) {
  // A loadout under automatic control still counts as a person's when its second player flag is
  // set.
  VersusFighter fighter{loadout.portraitText, {}, loadout.autoControl && !loadout.secondPlayer};
  if (!loadout.nameText.empty()) {
    fighter.nameAlias = loadout.nameText;
    fighter.plainName = true;
  } else if (!loadout.aliasText.empty()) {
    fighter.nameAlias = loadout.aliasText;
  } else {
    // The last two choices are shown as they stand. If both are empty, the name stays empty and
    // plainName false, which the versus panel takes as no fighter on that side.
    fighter.nameAlias = !loadout.textD.empty() ? loadout.textD : loadout.definitionId;
    fighter.plainName = !fighter.nameAlias.empty();
  }
  return fighter;
}

void VersusFighter::ShowName(LabelAlias& label) const {
  if (plainName) {
    label.SetText(nameAlias);
  } else {
    label.SetAlias(nameAlias);
  }
}

// --- FightIntroBanner ---

void FightIntroBanner::ShowFighter(const engine::Ref<ResolutionImage>& portrait, const engine::Ref<LabelAlias>& name,
                                   const VersusFighter& fighter) {
  if (portrait) {
    portrait->SetPrefix(hud_names::kPortraitFolder);
    portrait->SetPath(fighter.portrait);
  }
  if (name) fighter.ShowName(*name);
}

void FightIntroBanner::Setup(const VersusFighter& left, const VersusFighter& right) {
  left_ = left;
  right_ = right;
  Build();
}

void FightIntroBanner::Build() {
  KillSequence(sequence_);
  finished_ = false;
  ShowFighter(leftPortrait, leftName, left_);
  ShowFighter(rightPortrait, rightName, right_);
  // Summed before the check for missing parts, so the total is valid even when no sequence is
  // made. The default durations give 2.7 seconds.
  float total = 0.0f;
  for (float d : durations) total += d;
  totalDuration_ = total;
  // A banner lacking one of these parts still shows what it has, but it raises no events and never
  // reports itself finished.
  if (!leftPortrait || !rightPortrait || !leftName || !rightName || !centre || !firstMark || !secondMark) return;
  const auto& d = durations;
  // With the default durations the portraits arrive at 0.3 s, the centre moves from 0.5 to 0.8,
  // and the marks fade one after the other from 1.0 to 1.4. FirstEvent follows at 2.2, SecondEvent
  // at 2.3 and the finished flag at 2.8, which is the total plus the callback gap.
  sequence_ = DOTween::Sequence();
  sequence_->Append(engine::tween::DOLocalMove(leftPortrait->transform(), At(leftTarget), d[0]));
  sequence_->Join(engine::tween::DOLocalMove(rightPortrait->transform(), At(rightTarget), d[0]));
  sequence_->AppendInterval(d[1]);
  sequence_->Append(engine::tween::DOLocalMove(centre->transform(), At(centreTarget), d[2]));
  sequence_->Join(engine::tween::DOFade(centre, centreAlpha, d[2]));
  sequence_->AppendInterval(d[3]);
  sequence_->Append(engine::tween::DOFade(firstMark, markAlpha, d[4] / 2.0f));
  sequence_->Append(engine::tween::DOFade(secondMark, markAlpha, d[4] / 2.0f));
  sequence_->AppendInterval(d[5]);
  engine::Ref<FightIntroBanner> self(this);
  sequence_->AppendCallback([self]() {
    if (self) self->FirstEvent.Invoke();
  });
  sequence_->AppendInterval(kCallbackGap);
  sequence_->AppendCallback([self]() {
    if (self) self->SecondEvent.Invoke();
  });
  sequence_->AppendInterval(d[6]);
  sequence_->AppendCallback([self]() {
    if (self) self->finished_ = true;
  });
}

void FightIntroBanner::OnDestroy() { KillSequence(sequence_); }

// --- VersusPanel ---

void VersusPanel::Setup(const VersusFighter& leftFighter, const VersusFighter& rightFighter) {
  left_ = leftFighter;
  right_ = rightFighter;
  Show();
  PlaySequence();
}

float VersusPanel::GetDuration() const {
  float total = 0.0f;
  for (float t : timings) total += t;
  return total;
}

void VersusPanel::PlaySequence() {
  KillSequence(sequence_);
  // Adds up all timings but the last two. The defaults put the first event at 1.4 s, the second at
  // 2.2 and the end at 2.7, equal to GetDuration.
  float beforeFirst = 0.0f;
  for (std::size_t i = 0; i + 2 < timings.size(); ++i) beforeFirst += timings[i];
  engine::Ref<VersusPanel> self(this);
  sequence_ = DOTween::Sequence();
  sequence_->AppendInterval(beforeFirst);
  sequence_->AppendCallback([self]() {
    if (self) self->RaiseFirst();
  });
  sequence_->AppendInterval(timings[timings.size() - 2]);
  sequence_->AppendCallback([self]() {
    if (self) self->RaiseSecond();
  });
  sequence_->AppendInterval(timings.back());
}

void VersusPanel::Show() {
  if (left.nameObject) left.nameObject->SetActive(true);
  if (right.nameObject) right.nameObject->SetActive(true);
  FillSide(left, left_, ControllerAssignments::FindBySide(0));
  FillSide(right, right_, ControllerAssignments::FindBySide(1));
  if (right_.computer && computerMark) computerMark->SetActive(true);
  // Runs after both sides are filled, so the layout is computed with the new names in place.
  for (const Side* side : {&left, &right}) {
    if (!side->panel) continue;
    if (auto rect = side->panel->GetComponent<engine::RectTransform>()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
  }
}

void VersusPanel::FillSide(Side& side, const VersusFighter& fighter, const ControllerAssignment* record) {
  const bool named = !fighter.nameAlias.empty();
  if (side.panel) side.panel->SetActive(named);
  // Leaves before the badge and description are touched; they keep their earlier state.
  if (!named) return;
  if (side.nameLabel) fighter.ShowName(*side.nameLabel);
  if (side.badge) {
    const int index = record ? record->deviceNumber : -1;
    const std::string name = GamepadInput::GetDeviceName(index);
    const int code = GamepadKinds::KindOf(std::string_view(name));
    // The badge names the controller a person plays with; without a known one (the keyboard, the
    // touch screen) there is no picture to show, so no badge.
    const bool known = code != GamepadKinds::kUnknownKind;
    // Kinds 101 and 102 share the first badge. An unknown kind leaves the old path in place, since
    // the badge is hidden on the next line.
    if (known) side.badge->SetPath(code == 101 || code == 102 ? kFirstBadge : kSecondBadge);
    side.badge->gameObject()->SetActive(!fighter.computer && known);
  }
  // Calling an empty std::function throws, so an unset source is treated as giving no description.
  const std::string description = descriptions ? descriptions(fighter.portrait) : std::string();
  if (description.empty()) return;
  // In the built prefab this lifts the plate's lower edge from -100 to -75, while the
  // description's top edge stays at -130. A computer's fighter keeps its position.
  if (!fighter.computer) {
    if (side.nameObject) side.nameObject->transform()->set_localPosition({0.0f, kDescribedY, 0.0f});
    if (side.panel) side.panel->transform()->set_localPosition({0.0f, kDescribedY, 0.0f});
  }
  if (side.extraLabel) {
    // The prefab creates this label inactive, so setting the text alone would show nothing.
    side.extraLabel->gameObject()->SetActive(true);
    side.extraLabel->SetAlias(description);
  }
}

void VersusPanel::OnDestroy() { KillSequence(sequence_); }

// --- relays ---

void ClickRelay::OnClick() {
  // Ids 0 and 1 play the cue, and so does the default of -1; from 2 upwards the click is silent
  // but still raises the event.
  if (id < 2) SoundCues::PlayButton(1.0f);
  Raise();
}

}  // namespace riposte
