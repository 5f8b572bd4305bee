/*
 * Fills the small widgets of the entry panels from the profile, the settings and the map entry,
 * and runs the cross-fade between a panel's two views. For the swap, flag says which view is up;
 * ApplyViews turns it into shown_ and hidden_ and sets their alphas, and StartSwapLoop builds an
 * endless sequence that reads both through the panel. ApplyViews has to run first, since no
 * sequence is built while either of them is unset.
 */
#include "fight_view/pre_fight_panels.h"

#include "content/config/pre_fight_panel_settings.h"
#include "content/rules/reward_bundle.h"
#include "content/rules/rule_state.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/reward_strip.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/ui/canvas.h"
#include "ui/ui_palette.h"

namespace riposte {
namespace {

using engine::tween::DOTween;
using engine::tween::Ease;

std::string TwoDigits(int64_t value) {
  std::string text = engine::FormatInt(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// A null graphic gives an empty pair that tests false, so the swap code can skip that view.
// Otherwise both closures test the reference again at each call, as a tween may still call them
// later: a null one reads as 0 and ignores writes.
AlphaAccess AlphaAccess::Of(const engine::Ref<engine::Graphic>& graphic) {
  if (!graphic) return {};
  return {[graphic]() { return graphic ? graphic->color().a : 0.0f; },
          [graphic](float a) {
            if (!graphic) return;
            // The whole colour is read and written back with a new alpha, so the label keeps its
            // hue.
            engine::Color c = graphic->color();
            c.a = a;
            graphic->set_color(c);
          }};
}

AlphaAccess AlphaAccess::Of(const engine::Ref<engine::CanvasGroup>& group) {
  if (!group) return {};
  return {[group]() { return group ? group->alpha() : 0.0f; },
          [group](float a) {
            if (group) group->set_alpha(a);
          }};
}

// --- SwapViewPanel ---

void SwapViewPanel::TakeFirstViewSwitch() { flag = PreFightPanelSettings::Get().firstViewSwitch == 0; }

void SwapViewPanel::ApplyViews() {
  // Copies of the accessors are kept, so a later change of flag alone leaves both roles as they
  // are until ApplyViews runs again.
  shown_ = flag ? firstView : secondView;
  hidden_ = flag ? secondView : firstView;
  if (shown_) shown_.set(1.0f);
  if (hidden_) hidden_.set(0.0f);
}

void SwapViewPanel::AddFades(engine::tween::Sequence& sequence, const AlphaAccess& out, const AlphaAccess& in) {
  const float fade = PreFightPanelSettings::Get().fadeTime;
  auto fadeOut = DOTween::To(out.get, out.set, 0.0f, fade)->SetEase(Ease::OutCubic);
  auto fadeIn = DOTween::To(in.get, in.set, 1.0f, fade)->SetEase(Ease::InCubic);
  sequence.Append(fadeOut);
  // Joined, both fades run together and a swap takes one fadeTime; appended, the new view waits
  // until the old one is gone and the swap takes two.
  if (JoinFades()) {
    sequence.Join(fadeIn);
  } else {
    sequence.Append(fadeIn);
  }
}

void SwapViewPanel::StartSwapLoop() {
  // Clears the earlier sequence and click listener, so that starting twice doesn't make one tap
  // swap twice.
  StopSwap();
  if (swapButton) {
    engine::Ref<SwapViewPanel> self(this);
    swapButton->onClick().AddListener([self]() {
      if (self) self->SwapNow();
    });
  }
  // The tap listener is already added here, so a panel with only one view set still answers taps,
  // without a loop.
  if (!shown_ || !hidden_) return;
  const float interval = PreFightPanelSettings::Get().swapInterval;
  engine::Ref<SwapViewPanel> self(this);
  // The fades read the views through the panel, so a tap that swaps them keeps the loop right.
  const AlphaAccess shown{[self]() { return self && self->shown_ ? self->shown_.get() : 0.0f; },
                          [self](float a) {
                            if (self && self->shown_) self->shown_.set(a);
                          }};
  const AlphaAccess hidden{[self]() { return self && self->hidden_ ? self->hidden_.get() : 0.0f; },
                           [self](float a) {
                             if (self && self->hidden_) self->hidden_.set(a);
                           }};
  // Only flag changes in the loop; shown_ and hidden_ keep their roles and the second half fades
  // them the other way round. This keeps flag true to what is on screen, which SwapNow needs when
  // it inverts it.
  const auto flip = [self]() {
    if (self) self->flag = !self->flag;
  };
  sequence_ = DOTween::Sequence();
  sequence_->AppendInterval(interval);
  AddFades(*sequence_, shown, hidden);
  sequence_->AppendCallback(flip);
  sequence_->AppendInterval(interval);
  AddFades(*sequence_, hidden, shown);
  sequence_->AppendCallback(flip);
  // One cycle holds two swaps, so flag and both alphas end where they began and the restart shows
  // no jump.
  sequence_->SetLoops(-1, engine::tween::LoopType::Restart);
}

void SwapViewPanel::SwapNow() {
  flag = !flag;
  ApplyViews();
  // Goes back to the first interval, so the view just tapped in stays for a full interval. Say the
  // loop began with the first view and is in its second half: flag is false, the tap makes it
  // true, the first view becomes shown_ again and the cycle starts over from it.
  if (sequence_) sequence_->Restart(false);
  OnSwapped();
}

void SwapViewPanel::StopSwap() {
  if (sequence_ && sequence_->IsActive()) sequence_->Kill();
  sequence_.reset();
  // Removes every listener of the button, including those other code has added, so such listeners
  // have to be added after StartSwapLoop.
  if (swapButton) swapButton->onClick().RemoveAllListeners();
}

// The sequence loops without end, so it has to be killed along with the panel.
void SwapViewPanel::OnDestroy() { StopSwap(); }

// --- grades ---

void GradeBadge::Show(float rating) {
  // The gauge is filled whole whatever the rating; the rating shows through the picture and the
  // label.
  if (gauge) {
    gauge->SetRange(0.0f, 100.0f);
    gauge->SetValue(100.0f);
  }
  const auto& grades = PreFightGrades::Get();
  if (grades.empty()) return;
  std::size_t current = 0;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    // Takes the highest threshold strictly below the rating: with 0, 10 and 20, a rating of 20
    // gives index 1 and 20.5 gives index 2. The search starts from index 0 without testing it
    // against the rating, so the first grade needs the lowest threshold; the others may come in
    // any order.
    if (grades[i].threshold < rating && grades[current].threshold < grades[i].threshold) current = i;
  }
  index_ = static_cast<int>(current);
  const auto& sprites = UiPalette::GradeSprites();
  if (gradePicture && current < sprites.size()) {
    gradePicture->SetPrefix(kGradeFolder);
    gradePicture->SetPath(sprites[current]);
  }
  if (gradeLabel) gradeLabel->SetAlias(grades[current].nameAlias);
}

// --- ModeIcon ---

void ModeIcon::SetMode(int mode) {
  mode_ = mode;
  if (!icon) return;
  icon->SetPrefix(kIconFolder);
  // A mode outside the table is still stored and returned by GetMode, but the icon keeps its
  // earlier path.
  if (mode >= 0 && mode < static_cast<int>(kModeSprites.size())) icon->SetPath(kModeSprites[static_cast<std::size_t>(mode)]);
}

void ModeIcon::SetScale(float scale) {
  scale_ = scale;
  transform()->set_localScale({scale, scale, 1.0f});
}

// --- the timed entry's countdown ---

std::string TimedEntryTexts::FormatCountdown(int64_t seconds) {
  const int64_t total = seconds < 0 ? 0 : seconds;
  // The short form depends on the hours after whole days are dropped: 90000 seconds (25 hours)
  // gives 01:00:00, while 86700 (a day and five minutes) gives 05:00.
  const int64_t hours = (total / 3600) % 24;
  const int64_t minutes = (total / 60) % 60;
  const int64_t secs = total % 60;
  if (hours <= 0) return TwoDigits(minutes) + kSeparator + TwoDigits(secs);
  return TwoDigits(hours) + kSeparator + TwoDigits(minutes) + kSeparator + TwoDigits(secs);
}

// --- CounterBar ---

void CounterBar::Show(const std::string& counterName, float frames) {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  const CounterEntry* counter = profile ? profile->FindCounter(counterName) : nullptr;
  if (!counter || !bar) return;
  // The range is set first so that the bar moves to the value on this counter's scale, not on that
  // of the one shown before.
  bar->SetRange(0.0f, static_cast<float>(counter->GetDefinition().maximum));
  bar->AnimateTo(static_cast<float>(profile->GetCounter(counterName)), frames);
}

// --- TitleEntryPanel ---

void TitleEntryPanel::SetTitle(const std::string& alias) {
  if (titleLabel) titleLabel->SetAlias(alias);
}

// --- TwoStageRewardPanel ---

void TwoStageRewardPanel::Setup(MapNode& entry) {
  const std::vector<FightSetupPtr>& setups = entry.GetFights();
  // Headers and strips are switched on as well as off, so a panel that last showed an entry
  // without fights comes back for the next one.
  const bool any = !setups.empty();
  for (const engine::Ref<engine::GameObject>& header : {firstHeader, secondHeader}) {
    if (header) header->SetActive(any);
  }
  for (const engine::Ref<RewardStrip>& strip : {firstStrip, secondStrip}) {
    if (strip) strip->gameObject()->SetActive(any);
  }
  if (!any || !setups.front()) return;
  const auto& tables = setups.front()->stageRewardSets;
  // Index 1 is the second stage and back() the last, so with exactly two tables both strips show
  // the same reward.
  if (tables.size() < 2 || !tables[1] || !tables.back()) {
    Log::Error("Two-stage reward panel: the entry " + entry.GetKey() + " has fewer than two stage rewards");
    return;
  }
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  // Without a profile the rewards are worked out for level 0.
  const int level = profile ? profile->GetLevel() : 0;
  const RewardBundle second = tables[1]->Get(level);
  const RewardBundle last = tables.back()->Get(level);
  const float size = entry.GetType() == 8 ? kSmallTextSize : kTextSize;
  if (firstStrip) {
    firstStrip->Fill(RuleState::RoundToPrecision(second.Amount, 0), second.SecondAmount, second, size, kPictureHeight);
  }
  if (secondStrip) {
    secondStrip->Fill(RuleState::RoundToPrecision(last.Amount, 0), last.SecondAmount, last, size, kPictureHeight);
  }
  // Only type 8 writes the title; for other types the label keeps its text.
  if (entry.GetType() == 8 && titleLabel) titleLabel->SetAlias(entry.GetCaptionAlias());
}

}  // namespace riposte
