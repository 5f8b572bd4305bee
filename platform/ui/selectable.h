#pragma once
// Selectable: the base of the interactive controls (Button, Toggle, Slider, Scrollbar). It
// keeps a selection state from the pointer and the event system's selection and shows it on
// its target graphic by a transition (docs/engine.md, "Selection states").
//
// State, evaluated after every change: Disabled (3) when not interactable (its own flag and
// the canvas groups above); else Pressed (2) while the left button is down on it and the
// pointer is inside; else Highlighted (1) while the pointer is inside or it is selected;
// else Normal (0). Pointer handlers act for the left button only; subclasses that override
// one call the base first.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.960784316f, 0.960784316f, 0.960784316f, 1.0f};
  Color pressedColor{0.784313738f, 0.784313738f, 0.784313738f, 1.0f};
  Color disabledColor{0.784313738f, 0.784313738f, 0.784313738f, 0.501960814f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return {}; }
};

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

  // Enabled selectables on active objects, in the order they were enabled.
  static std::vector<Ref<Selectable>> allSelectables();

  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  // Its own flag and every canvas group above that is not interactable.
  virtual bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void set_transition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c);
  const SpriteState& spriteState() const { return sprite_state_; }
  void set_spriteState(const SpriteState& s);
  const AnimationTriggers& animationTriggers() const { return triggers_; }
  void set_animationTriggers(const AnimationTriggers& t) { triggers_ = t; }
  Ref<Graphic> targetGraphic() const { return target_graphic_; }
  void set_targetGraphic(const Ref<Graphic>& g);
  // The target graphic when it is an Image.
  Ref<Image> image() const { return RefCast<Image>(target_graphic_); }
  void set_image(const Ref<Image>& i) { set_targetGraphic(i); }

  // The event system's selection moves here (nothing without an event system, or while it is
  // already selecting).
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override;

  SelectionState currentSelectionState() const { return state_; }
  // "state=Highlighted", plus " not-interactable" when it is not.
  std::string DumpState() const override;
  // The sprite the last sprite-swap transition asked for (null in the normal state).
  Ref<Sprite> swappedSprite() const { return swapped_sprite_; }

 protected:
  Selectable() = default;

  bool IsHighlighted() const;
  bool IsPressed() const;
  // A left-button press or drag on an active, interactable control.
  bool MayDrag(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && IsActive() &&
           IsInteractable();
  }
  // Re-evaluates the state and runs the transition when it changed (or `force`).
  void EvaluateAndTransitionToSelectionState(bool force = false);
  // Shows the state: colour tint (cross-fade of the target graphic, `instant` for none),
  // sprite swap, or animation triggers on the object's Animator.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Where a sprite swap lands: the image's override sprite (null shows its own sprite); also
  // kept in swappedSprite().
  virtual void DoSpriteSwap(const Ref<Sprite>& sprite);
  // Forgets pointer and selection state (when disabled).
  virtual void InstantClearState();

  bool isPointerInside() const { return pointer_inside_; }
  bool isPointerDown() const { return pointer_down_; }
  bool hasSelection() const { return has_selection_; }

 private:
  SelectionState Evaluate() const;
  // Empties this selectable's slot among the enabled ones.
  void Unlist();
  static void SqueezeEnabled();
  static constexpr std::size_t kNotEnabled = static_cast<std::size_t>(-1);

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState sprite_state_;
  AnimationTriggers triggers_;
  Ref<Graphic> target_graphic_;
  Ref<Sprite> swapped_sprite_;
  SelectionState state_ = SelectionState::Normal;
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
  bool has_selection_ = false;
  bool group_allows_ = true;
  std::size_t enabled_slot_ = kNotEnabled;
};

}  // namespace engine
