/*
 * Turns a count into the choice of badge and a short scale animation. SetCount stores a changed
 * number and calls Refresh, which shows the parts, moves the number onto the visible badge and
 * hands that badge to Pop. Pop remembers the moving transform and its rest scale, so that a
 * following pop or OnDestroy can stop it.
 */
#include "ui/widgets/count_badge.h"

#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "ui/widgets/ui_button.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

void Show(const engine::Component* part, bool on) {
  if (part == nullptr) return;
  if (auto object = part->gameObject()) object->SetActive(on);
}

}  // namespace

void CountBadge::SetCount(int32_t count) {
  // The count starts at 0, so a first SetCount(0) does nothing; Start's Refresh is what hides the
  // parts.
  if (count == count_) return;
  count_ = count;
  Refresh();
}

void CountBadge::Refresh() {
  // 9 gives the small badge, 10 the large one, 0 and below neither.
  const bool small = count_ >= 1 && count_ <= kSmallMax;
  Show(smallBadge.get(), small);
  Show(largeBadge.get(), count_ > kSmallMax);
  Show(text.get(), count_ > 0);
  if (text) text->set_text(engine::FormatInt(count_));
  if (count_ <= 0) return;
  const engine::Ref<engine::Component> shown = small ? smallBadge : largeBadge;
  if (!shown) return;
  // The number sits on the badge it is shown on, where it stood.
  if (text && text->transform()->parent() != shown->transform()) {
    text->transform()->SetParent(shown->transform(), true);
  }
  Pop(shown);
}

void CountBadge::Pop(const engine::Ref<engine::Component>& shown) {
  // A pop cut short by the next one leaves its badge at rest.
  if (popping_) {
    engine::tween::DOKill(popping_);
    // The kill leaves the scale wherever the tween had brought it, so it is put back by hand.
    popping_->set_localScale(poppingRest_);
  }
  const engine::Ref<engine::Transform> target = shown->transform();
  // Each badge's rest is the scale it has before its first pop.
  const bool isSmall = shown == smallBadge;
  std::optional<engine::Vector3>& taken = isSmall ? smallRest_ : largeRest_;
  // Taken once per badge and kept, so later pops cannot drift from it.
  if (!taken) taken = target->localScale();
  const engine::Vector3 rest = *taken;
  // With the defaults 0.35 / 0.7 = 0.5: a badge resting at 1.2 shrinks to 0.6 and returns, 0.2
  // seconds in all. A restScale of 0 or less would break the division, so it gives no shrink.
  const float factor = restScale > 0.0f ? popScale / restScale : 1.0f;
  target->set_localScale(rest);
  popping_ = target;
  poppingRest_ = rest;
  auto pop = engine::tween::DOTween::Sequence();
  pop->Append(engine::tween::DOScale(target, rest * factor, popDuration));
  pop->Append(engine::tween::DOScale(target, rest, popDuration));
  const engine::Ref<CountBadge> self(this);
  pop->OnComplete([self] {
    if (self) self->popping_ = nullptr;
  });
  // DOKill looks tweens up by target, so the sequence needs the transform as its own.
  pop->SetTarget(target);
}

bool CountBadge::Popping() const { return popping_ != nullptr; }

void CountBadge::OnDestroy() {
  if (popping_) engine::tween::DOKill(popping_);
  popping_ = nullptr;
}

bool CountBadge::Click() {
  if (!interactable) return false;
  UiButton::PlayClickSound();
  return true;
}

std::string CountBadge::GetCaption() const {
  if (!captionLabel) return {};
  if (auto* label = dynamic_cast<LabelAlias*>(captionLabel.get())) return label->get_Alias();
  return captionLabel->text();
}

void CountBadge::SetCaption(const std::string& alias) {
  if (!captionLabel) return;
  if (auto* label = dynamic_cast<LabelAlias*>(captionLabel.get())) {
    label->SetAlias(alias);
  } else {
    captionLabel->set_text(alias);
  }
}

std::string CountBadge::DumpState() const { return "count=" + engine::FormatInt(count_); }

}  // namespace riposte
