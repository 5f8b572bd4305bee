#include "fight_view/fight_screen_panels.h"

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
    sequence->AppendInterval(kFadeSeconds * 2.0f + kHoldSeconds);
  }
  engine::Ref<TweenPanel> self(this);
  sequence->AppendCallback([self]() {
    if (self) self->Complete();
  });
}

void TweenPanel::Complete() {
  if (!running_) return;
  running_ = false;
  Completed.Invoke();
}

void ResultPanelBase::Show(const FightRewardSummary& summary) {
  shownOutcome_ = summary.outcomeCode;
  shownKind_ = summary.fightKind;
  if (outcomeLabel) {
    outcomeLabel->SetAlias(summary.IsOutcome1() ? "result.won" : summary.IsOutcome3() ? "result.draw" : "result.lost");
  }
}

void ResultPanelBase::Close() { ObjectUtil::DestroyAndDeactivate(gameObject()); }

}  // namespace riposte
