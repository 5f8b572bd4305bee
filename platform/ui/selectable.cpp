/*
 * Derives one visual state from the interactable, pointer and selection flags, and shows it as a
 * tint, a sprite or an animator trigger. The event handlers change a flag and then re-evaluate;
 * the look is applied again only if the state changed or the caller forces it. Enabling and
 * disabling also maintain a static list shared by all selectables, in which each one remembers its
 * own index.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/animator.h"
#include "platform/ui/canvas.h"

namespace engine {
namespace {
// References, not pointers: a world reset may drop selectables without their OnDisable. Each
// enabled selectable knows its slot, so a disable empties it in constant time; the emptied slots
// are squeezed out now and then, keeping the order of enabling.
std::vector<Ref<Selectable>>& SelectableEnabled() {
  static std::vector<Ref<Selectable>> list;
  return list;
}
std::size_t& EnabledHoles() {
  static std::size_t holes = 0;
  return holes;
}
// The list's length after the last squeeze: slots of selectables dropped without OnDisable are
// no holes counted, so a list grown to twice that is squeezed too.
std::size_t& SqueezedSize() {
  static std::size_t size = 0;
  return size;
}
}  // namespace

// Erasing shifts the later entries, so every survivor gets its new index here; with a stale one,
// Unlist would not find the entry.
void Selectable::SqueezeEnabled() {
  auto& list = SelectableEnabled();
  std::erase_if(list, [](const Ref<Selectable>& s) { return s == nullptr; });
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->enabled_slot_ = i;
  EnabledHoles() = 0;
  SqueezedSize() = list.size();
}

// Squeezes first so the result has no empty slots. The caller gets its own vector and may enable
// or disable selectables while walking it.
std::vector<Ref<Selectable>> Selectable::allSelectables() {
  SqueezeEnabled();
  return SelectableEnabled();
}

void Selectable::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // The flag is already off here, so an evaluation triggered by dropping the selection yields
  // Disabled.
  if (!v) {
    Ref<EventSystem> es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && group_allows_;
}

void Selectable::set_transition(Transition t) {
  transition_ = t;
  // Forced because the state is the same but its look may differ.
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::set_colors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::set_spriteState(const SpriteState& s) {
  sprite_state_ = s;
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::set_targetGraphic(const Ref<Graphic>& g) {
  target_graphic_ = g;
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::Select() {
  Ref<EventSystem> es = EventSystem::current();
  // A selection change already in progress is not interrupted by a nested one.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) {
    Ref<EventSystem> es = EventSystem::current();
    if (es) es->SetSelectedGameObject(gameObject(), eventData);
  }
  // Recorded even when not interactable: if that changes while the button is held over it, the
  // state becomes Pressed.
  pointer_down_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  pointer_down_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointer_inside_ = true;
  EvaluateAndTransitionToSelectionState();
}

// pointer_down_ is kept, so sliding off a held button and back shows Pressed again.
void Selectable::OnPointerExit(PointerEventData&) {
  pointer_inside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  has_selection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  has_selection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
  if (!target_graphic_) target_graphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Enabling twice without a disable would otherwise leave two entries for this object.
  Unlist();
  // After a squeeze to 100 entries, the next one here comes at 264; the extra 64 spares short
  // lists from constant squeezing.
  if (SelectableEnabled().size() >= 2 * SqueezedSize() + 64) SqueezeEnabled();
  enabled_slot_ = SelectableEnabled().size();
  SelectableEnabled().emplace_back(this);
  // Must come before Evaluate, which reads it through IsInteractable.
  group_allows_ = CanvasGroup::InheritedInteractable(game_object());
  state_ = Evaluate();
  // Applied directly and without a fade, even if the state equals the previous one.
  DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
  Unlist();
  InstantClearState();
}

// Repeated calls are harmless: once the slot is emptied it no longer matches this object, and no
// second hole is counted.
void Selectable::Unlist() {
  auto& list = SelectableEnabled();
  if (enabled_slot_ < list.size() && list[enabled_slot_].get() == this) {
    // Emptied rather than erased, so the indices held by the other selectables stay valid.
    list[enabled_slot_] = Ref<Selectable>();
    ++EnabledHoles();
  }
  enabled_slot_ = kNotEnabled;
  // With 65 holes a list of 100 is squeezed, while a list of 200 waits for 101.
  if (EnabledHoles() > 64 && EnabledHoles() * 2 > list.size()) SqueezeEnabled();
}

void Selectable::OnCanvasGroupChanged() {
  bool allows = CanvasGroup::InheritedInteractable(game_object());
  if (allows == group_allows_) return;
  group_allows_ = allows;
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsHighlighted() const {
  return isActiveAndEnabled() && IsInteractable() && !IsPressed() &&
         (pointer_inside_ || has_selection_);
}

bool Selectable::IsPressed() const {
  return isActiveAndEnabled() && IsInteractable() && pointer_inside_ && pointer_down_;
}

// The first match wins: a selected object under a held pointer is Pressed, and with the pointer
// moved off it is Highlighted.
Selectable::SelectionState Selectable::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_inside_ && pointer_down_) return SelectionState::Pressed;
  if (pointer_inside_ || has_selection_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState(bool force) {
  // Flags changed while inactive are not shown now; OnEnable evaluates them afresh.
  if (!isActiveAndEnabled()) return;
  SelectionState next = Evaluate();
  if (next == state_ && !force) return;
  // Stored before the transition runs, so a nested evaluation compares with the new state.
  state_ = next;
  DoStateTransition(next, false);
}

// The first switch picks the look for the state, the second applies the part that the transition
// mode uses.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Color tint;
  Ref<Sprite> sprite;
  std::string trigger;
  switch (state) {
    // The sprite stays null here, so a swap to Normal removes the override.
    case SelectionState::Normal:
      tint = colors_.normalColor;
      trigger = triggers_.normalTrigger;
      break;
    case SelectionState::Highlighted:
      tint = colors_.highlightedColor;
      sprite = sprite_state_.highlightedSprite;
      trigger = triggers_.highlightedTrigger;
      break;
    case SelectionState::Pressed:
      tint = colors_.pressedColor;
      sprite = sprite_state_.pressedSprite;
      trigger = triggers_.pressedTrigger;
      break;
    case SelectionState::Disabled:
      tint = colors_.disabledColor;
      sprite = sprite_state_.disabledSprite;
      trigger = triggers_.disabledTrigger;
      break;
  }
  switch (transition_) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      if (target_graphic_) {
        target_graphic_->CrossFadeColor(tint * colors_.colorMultiplier,
                                        instant ? 0.0f : colors_.fadeDuration, true, true);
      }
      break;
    case Transition::SpriteSwap:
      DoSpriteSwap(sprite);
      break;
    case Transition::Animation:
      if (Ref<Animator> animator = GetComponent<Animator>();
          animator && animator->isActiveAndEnabled() && !trigger.empty()) {
        // Clears triggers still pending from earlier states, which could otherwise fire after the
        // new one.
        for (const std::string* t : {&triggers_.normalTrigger, &triggers_.highlightedTrigger,
                                     &triggers_.pressedTrigger, &triggers_.disabledTrigger}) {
          animator->ResetTrigger(*t);
        }
        animator->SetTrigger(trigger);
      }
      break;
  }
}

std::string Selectable::DumpState() const {
  // Indexed by the state's numeric value, so the order must match SelectionState.
  static const char* const kNames[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
  std::string out = std::string("state=") + kNames[static_cast<int>(state_)];
  if (!interactable_) out += " not-interactable";
  return out;
}

void Selectable::DoSpriteSwap(const Ref<Sprite>& sprite) {
  // Remembered even when there is no image to show it.
  swapped_sprite_ = sprite;
  if (Ref<Image> img = image()) img->set_overrideSprite(sprite);
}

// Forgets pointer and selection, so the next enable does not come up pressed or highlighted. The
// normal look is set without a fade; in Animation mode no trigger is sent.
void Selectable::InstantClearState() {
  pointer_inside_ = false;
  pointer_down_ = false;
  has_selection_ = false;
  state_ = SelectionState::Normal;
  if (transition_ == Transition::ColorTint && target_graphic_) {
    target_graphic_->CrossFadeColor(colors_.normalColor * colors_.colorMultiplier, 0.0f, true,
                                    true);
  } else if (transition_ == Transition::SpriteSwap) {
    DoSpriteSwap(nullptr);
  }
}

}  // namespace engine
