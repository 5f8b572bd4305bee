#include "ui/internal/widgets/feature_result_panels.h"

namespace riposte {

void RayRewardPanel::OnEnable() {
  // The first enable comes before Start, which starts the animation itself.
  if (started_) StartAnimation();
}

void RayRewardPanel::StartAnimation() {
  started_ = true;
  if (!animator || animationName.empty()) return;
  if (!animator->Init(std::string(kSheetPrefix) + animationName, 0)) return;
  animator->SetRange(0, -1);
  animator->SetFrameDuration(kFrameSeconds);
  if (!replayWired_) {
    replayWired_ = true;
    const engine::Ref<RayRewardPanel> self(this);
    // Each pass that ends starts the next.
    animator->OnComplete.AddListener([self] {
      if (self) self->PlayAnimation();
    });
  }
  PlayAnimation();
}

void RayRewardPanel::PlayAnimation() {
  if (!animator) return;
  animating_ = true;
  animator->SetRepeatCount(1);
  animator->SetFlag(true);
  animator->gameObject()->SetActive(true);
  animator->PlayForward();
}

void RayRewardPanel::Update() {
  for (const auto& ray : rays) {
    if (ray && ray->gameObject()->activeSelf()) ray->Rotate(engine::Vector3(0.0f, 0.0f, rotationSpeed));
  }
}

void SelfClosingPanel::StartCloseTimer(float seconds) {
  if (timer_) StopCoroutine(timer_);
  timer_ = StartCoroutine(CloseAfter(seconds));
}

engine::Routine SelfClosingPanel::CloseAfter(float seconds) {
  const engine::Ref<SelfClosingPanel> self(this);
  co_yield engine::WaitForSeconds{seconds};
  if (!self) co_return;
  // The timer ends here: Close has nothing to cancel.
  timer_ = {};
  Close();
}

void SelfClosingPanel::Close() {
  // A close by hand cancels the pending one.
  if (timer_ && !timer_.done()) StopCoroutine(timer_);
  timer_ = {};
  Closed.Invoke();
}

std::optional<std::string> RewardLine::GetTitle() const {
  if (!titleLabel) return std::nullopt;
  return titleLabel->GetText();
}

std::optional<std::string> RewardLine::GetValue() const {
  if (!valueLabel) return std::nullopt;
  return valueLabel->GetText();
}

void RewardLine::ReloadIcon() {
  if (icon) icon->Reload();
}

}  // namespace riposte
