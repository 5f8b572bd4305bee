/*
 * Draws one card entry as a button and moves it by code. SetEntry stores the entry and names the
 * object and its tag after it, and SetHidden then combines the entry's own visibility with the
 * caller's wish. SetSprites builds the sprite names and keeps one of them for OnPointerDown to
 * load as the highlight, which OnPointerExit clears again. FadeTo and Shake share one tween slot,
 * so starting either ends the other.
 */
#include "ui/internal/widgets/item_card_button.h"

#include <cmath>

#include "core/sound/sound_facade.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"

namespace riposte {

namespace tw = engine::tween;

namespace {

// The per-state prefix, the marker when the set's first name starts with it, the separator,
// then the name.
std::string CardSpriteName(const char* prefix, const std::string& first, const std::string& name) {
  // The marker test looks at the set's first name, not at the name being added, so the disabled
  // and pressed sprites follow the first one's choice. The result is prefix, optional marker,
  // separator, name.
  std::string out = prefix;
  if (first.rfind(ItemCardButton::kMarker, 0) == 0) out += ItemCardButton::kMarker;
  out += ItemCardButton::kSeparator;
  out += name;
  return out;
}

}  // namespace

void ItemCardButton::SetEntry(std::shared_ptr<const ItemCardEntry> entry) {
  entry_ = std::move(entry);
  // With a null entry the object and the tag keep their previous names. The active state is not
  // touched here; SetHidden works it out.
  if (!entry_) return;
  gameObject()->set_name(entry_->GetName());
  if (nameTag) nameTag->SetName(entry_->GetKey());
}

void ItemCardButton::SetHidden(bool hidden) {
  hidden_ = hidden;
  // Worked out only at this call: after the entry or its visibility changes, SetHidden has to run
  // again. Without an entry the card stays inactive even for hidden = false.
  const bool active = entry_ && entry_->IsVisible() && !hidden_;
  if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

void ItemCardButton::SetLocked(bool locked) {
  set_interactable(!locked);
  set_transition(Transition::SpriteSwap);
}

void ItemCardButton::SetCaption(const std::string& alias) {
  if (caption) caption->SetAlias(alias);
}

std::string ItemCardButton::SetSprites(const std::string& normal1, const std::string& normal2,
                                       const std::string& normal3, const std::string& alternative1,
                                       const std::string& alternative2, const std::string& alternative3,
                                       bool useAlternative) {
  const std::string& first = useAlternative ? alternative1 : normal1;
  const std::string& second = useAlternative ? alternative2 : normal2;
  const std::string& third = useAlternative ? alternative3 : normal3;
  // Only the image prefix differs between the normal and alternative sets; the disabled and
  // pressed prefixes serve both.
  const std::string image = CardSpriteName(useAlternative ? kAlternativeImagePrefix : kImagePrefix, first, first);
  const std::string disabled = CardSpriteName(kDisabledPrefix, first, second);
  const std::string pressed = CardSpriteName(kPressedPrefix, first, third);
  ResolutionButton::SetOn(this, kSpriteFolder, image);
  ResolutionButton::SetDisabledSprite(this, kSpriteFolder, disabled);
  ResolutionButton::SetPressedSprite(this, kSpriteFolder, pressed);
  // Pressing shows the disabled art as the highlight, so its name is kept until OnPointerDown
  // needs it.
  highlighted_name_ = disabled;
  return disabled;
}

void ItemCardButton::Click() { onClick().Invoke(); }

void ItemCardButton::StopTween() {
  if (tween_) tween_->Kill();
  tween_.reset();
}

void ItemCardButton::SetAlpha(float alpha) {
  // The comparison comes before clamping: at alpha 1 a request for 1.5 passes, is clamped to 1 and
  // is written again.
  if (engine::Mathf::Approximately(alpha, alpha_)) return;
  alpha_ = engine::Mathf::Clamp01(alpha);
  if (canvasGroup) canvasGroup->set_alpha(alpha_);
}

void ItemCardButton::FadeTo(float alpha, float seconds) {
  StopTween();
  // An inactive object or a duration of zero or less takes the final alpha at once, without a
  // tween.
  if (seconds <= 0.0f || !gameObject()->activeInHierarchy()) {
    SetAlpha(alpha);
    return;
  }
  // Both lambdas test this reference on each call, because the tween may outlast the button.
  engine::Ref<ItemCardButton> self(this);
  tween_ = tw::DOTween::To([self] { return self ? self->alpha_ : 0.0f; },
                           [self](float v) {
                             if (self) self->SetAlpha(v);
                           },
                           alpha, seconds);
  tween_->SetTarget(self);
}

void ItemCardButton::Shake(float x, float y) {
  SoundFacade::PlayOnce(kShakeSound, kShakeVolume, kShakePitch);
  StopTween();
  const float length = std::sqrt(x * x + y * y);
  engine::Vector3 punch;
  // Only the direction of x and y counts: (3, 4) has length 5 and gives 0.6 and 0.8 times the
  // shake distance. A zero length skips the division.
  if (length > 0.0f) punch = engine::Vector3(x / length * kShakeDistance, y / length * kShakeDistance, 0.0f);
  tween_ = tw::DOPunchPosition(transform(), punch, kShakeDuration, kShakeVibrato, 1.0f);
}

void ItemCardButton::OnPointerDown(engine::PointerEventData& eventData) {
  ResolutionButton::OnPointerDown(eventData);
  if (!highlighted_name_.empty()) ResolutionButton::SetHighlightedSprite(this, kSpriteFolder, highlighted_name_);
}

void ItemCardButton::OnPointerExit(engine::PointerEventData& eventData) {
  ResolutionButton::OnPointerExit(eventData);
  // This is a local copy, so clearing the highlight takes effect only through set_spriteState.
  engine::SpriteState state = spriteState();
  state.highlightedSprite = nullptr;
  set_spriteState(state);
}

void ItemCardButton::OnDestroy() {
  StopTween();
  ResolutionButton::OnDestroy();
}

}  // namespace riposte
