/*
 * Turns engine pointer events into calls to keyed handlers and drives an element's looks. Down, up
 * and click each run the engine button's own handling first and then go through Raise, which drops
 * them while the element is not interactable. Delayed clicks and delayed restores run as routines
 * on JobRunner, so they share click_pending_, saved_state_ and destroyed_ with the direct calls.
 * The toggle repeats the highlight part with its own stepping, and the marker queries combine the
 * overlay's state, a raycast and a per-object flag.
 */
#include "ui/widgets/ui_element.h"

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "ui/images/resolution_image.h"
#include "ui/internal/widgets/invisible_graphic.h"
#include "ui/internal/widgets/ui_interaction.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {

int32_t UiElement::ClickDelayFrames = 0;

// The result does not tell whether a handler ran: a locked element and a key without handlers both
// give true.
bool UiElement::Raise(int key, const std::any& argument) {
  if (!IsInteractable()) return true;
  return handlers_.Raise(key, argument) == 1;
}

void UiElement::Awake() {
  Button::Awake();
  onClick().AddListener(this, &UiElement::OnClicked);
  // Gives RestoreState a state to return to even before the first ShowState.
  saved_state_ = currentSelectionState();
  if (highlight_) highlight_->gameObject()->SetActive(false);
}

void UiElement::Start() {
  if (start_locked_) set_interactable(false);
}

void UiElement::OnDestroy() {
  // Set before the rest of the teardown, because PerformClick and RestoreLater return early on
  // this flag.
  destroyed_ = true;
  StopRestore();
  Button::OnDestroy();
  onClick().RemoveAllListeners();
}

void UiElement::OnPointerDown(engine::PointerEventData& eventData) {
  Button::OnPointerDown(eventData);
  Raise(kPointerDown, std::any(index_));
}

void UiElement::OnPointerUp(engine::PointerEventData& eventData) {
  Button::OnPointerUp(eventData);
  Raise(kPointerUp, std::any(index_));
}

void UiElement::OnPointerClick(engine::PointerEventData& eventData) {
  // With no delay the press feedback and the click happen within this call; feedback comes first
  // in both paths.
  if (ClickDelayFrames < 1) {
    if (IsInteractable()) PressFeedback();
    PerformClick(eventData);
    return;
  }
  // Clicks that arrive while one is waiting are dropped, not queued.
  if (click_pending_) return;
  if (auto runner = JobRunner::Instance()) runner->Add(DelayedClick(eventData, ClickDelayFrames), false);
}

// The event is taken by value, since the routine lives on after the call that handed over the
// reference.
engine::Routine UiElement::DelayedClick(engine::PointerEventData eventData, int32_t frames) {
  const engine::Ref<UiElement> self(this);
  click_pending_ = true;
  if (IsInteractable()) PressFeedback();
  int32_t counter = frames;
  while (true) {
    // With frames = 2 the counter goes 1, 0, -1: two waits for the end of a frame, then the click.
    --counter;
    if (counter < 0) break;
    co_yield engine::WaitForEndOfFrame{};
    // The element may have gone during the wait, so this comes before any member is used.
    if (!self) co_return;
  }
  click_pending_ = false;
  PerformClick(eventData);
}

void UiElement::PerformClick(engine::PointerEventData& eventData) {
  if (destroyed_) return;
  Button::OnPointerClick(eventData);
  // Raise checks interactability again, so if the button's own click handling locks the element,
  // the keyed handlers are not called.
  Raise(kClick, std::any(index_));
}

// The blink's alpha and direction are left alone, so a highlight switched on again resumes where
// it stopped.
void UiElement::SetState(bool on) {
  highlight_state_ = on;
  if (highlight_) highlight_->gameObject()->SetActive(on);
}

void UiElement::CreateHighlight(const std::string& spritePath) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(kHighlightName);
  object->transform()->SetParent(transform(), false);
  auto image = object->AddComponent<ResolutionImage>();
  highlight_ = image;
  image->SetPath(spritePath);
  // The size comes from the sprite, so the path has to be set first. The next Update shows or
  // hides the image by highlight_state_.
  image->SetNativeSize();
}

engine::Ref<engine::Graphic> UiElement::SetHintImage(const std::string& spritePath) {
  engine::Ref<ResolutionImage> image(dynamic_cast<ResolutionImage*>(hint_image_.get()));
  if (!image) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(kHintImageName);
    object->transform()->SetParent(transform(), false);
    image = object->AddComponent<ResolutionImage>();
    // The picture shows over the element and never takes its touches.
    image->set_raycastTarget(false);
    hint_image_ = image;
  }
  image->SetPath(spritePath);
  image->SetNativeSize();
  // A hint that was hidden since the last call is shown again.
  image->gameObject()->SetActive(true);
  return hint_image_;
}

void UiElement::Update() {
  if (!highlight_) return;
  // Applied before the early return below, so a cleared state also hides the picture.
  highlight_->gameObject()->SetActive(highlight_state_);
  if (!highlight_state_) return;
  engine::Color c = highlight_->color();
  // The alpha is kept on a 0 to 255 scale and the colour takes 0 to 1, so 127.5 draws as 0.5.
  c.a = highlight_alpha_ / 255.0f;
  highlight_->set_color(c);
  if (blink_rising_) {
    // At the default speed of 10 this is 600 units a second, so a rise from 0 to 250 takes about
    // 0.42 seconds. Clamping at both ends keeps a long frame from carrying the alpha out of range.
    highlight_alpha_ += blink_speed_ * 60.0f * engine::Time::deltaTime();
    if (highlight_alpha_ >= 250.0f) {
      highlight_alpha_ = 250.0f;
      blink_rising_ = false;
    }
  } else {
    // Falls by time as it rises, so the blink keeps its pace at any frame rate.
    highlight_alpha_ -= blink_speed_ * 60.0f * engine::Time::deltaTime();
    if (highlight_alpha_ <= 0.0f) {
      highlight_alpha_ = 0.0f;
      blink_rising_ = true;
    }
  }
}

// Changes the look only: no handler is called and saved_state_ stays as it was. A locked element
// keeps its locked look.
void UiElement::ShowPressed() {
  if (IsInteractable()) DoStateTransition(SelectionState::Pressed, false);
}

void UiElement::ShowNormal() {
  if (IsInteractable()) DoStateTransition(SelectionState::Normal, false);
}

void UiElement::ShowState(SelectionState state, bool restoreLater) {
  // Read before the transition below, so that it holds the look to come back to.
  saved_state_ = currentSelectionState();
  // An earlier restore still waiting would otherwise end the new state too soon.
  StopRestore();
  DoStateTransition(state, false);
  if (!restoreLater) return;
  // A colour tint gets its full fade before the restore; other transitions get a fixed 0.1
  // seconds.
  const float delay = transition() == Transition::ColorTint ? colors().fadeDuration : 0.1f;
  if (auto runner = JobRunner::Instance()) restore_routine_ = runner->Add(RestoreLater(delay), false);
}

engine::Routine UiElement::RestoreLater(float delay) {
  if (!saved_state_) co_return;
  co_yield engine::WaitForSeconds{delay};
  if (destroyed_) co_return;
  // Checked again, since the saved state can be cleared during the wait. It is used once and then
  // dropped.
  if (saved_state_) DoStateTransition(*saved_state_, false);
  saved_state_.reset();
}

// Restores at once in place of any waiting restore. A second call changes nothing until a new
// state is saved, because the first one empties saved_state_.
void UiElement::RestoreState() {
  StopRestore();
  if (saved_state_) DoStateTransition(*saved_state_, false);
  saved_state_.reset();
}

void UiElement::StopRestore() {
  if (!restore_routine_) return;
  if (auto runner = JobRunner::Instance()) runner->Remove(restore_routine_);
  // Clearing the handle makes a repeated stop return at the first line.
  restore_routine_ = {};
}

// The first call builds the child; later calls only move and resize it.
void UiElement::SetTouchArea(const engine::Vector2& size, const engine::Vector2& anchoredPosition) {
  if (!touch_area_) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>(kTouchAreaName);
    object->transform()->SetParent(transform(), true);
    // Parenting with the world placement kept can leave a scale that offsets the parent's, so it
    // is reset to make the size count in the parent's units.
    object->transform()->set_localScale(engine::Vector3::one());
    touch_area_ = engine::RefCast<engine::RectTransform>(object->transform());
    auto renderer = object->GetComponent<engine::CanvasRenderer>();
    if (!renderer) renderer = object->AddComponent<engine::CanvasRenderer>();
    renderer->set_cullTransparentMesh(true);
    object->AddComponent<InvisibleGraphic>();
  }
  touch_area_->set_anchoredPosition(anchoredPosition);
  touch_area_->set_sizeDelta(size);
}

// An element with index 3 and its highlight on adds " index=3 highlighted" to the button's own
// text.
std::string UiElement::DumpState() const {
  std::string out = Button::DumpState();
  out += " index=" + std::to_string(index_);
  if (highlight_state_) out += " highlighted";
  return out;
}

void UiToggle::SetState(bool on) {
  highlight_state_ = on;
  if (highlight_) highlight_->gameObject()->SetActive(on);
}

void UiToggle::CreateHighlight(const std::string& spritePath) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(UiElement::kHighlightName);
  object->transform()->SetParent(transform(), false);
  highlight_ = object->AddComponent<ResolutionImage>();
  highlight_->SetPath(spritePath);
  highlight_->SetNativeSize();
}

void UiToggle::ShowPressed() {
  if (IsInteractable()) DoStateTransition(SelectionState::Pressed, false);
}

void UiToggle::ShowNormal() {
  if (IsInteractable()) DoStateTransition(SelectionState::Normal, false);
}

// Moves 10 per frame in whole numbers: from 0 it reaches 250 after 25 frames, and the next frame
// only turns the direction. While the state is off nothing is touched here, as SetState does the
// hiding.
void UiToggle::Update() {
  if (!highlight_state_ || !highlight_) return;
  engine::Color c = highlight_->color();
  c.a = static_cast<float>(highlight_alpha_) / 255.0f;
  highlight_->set_color(c);
  if (blink_rising_) {
    if (highlight_alpha_ <= 249) {
      highlight_alpha_ += 10;
    } else {
      highlight_alpha_ = 250;
      blink_rising_ = false;
    }
  } else {
    if (highlight_alpha_ >= 1) {
      highlight_alpha_ -= 10;
    } else {
      highlight_alpha_ = 0;
      blink_rising_ = true;
    }
  }
}

engine::Ref<engine::RectTransform> ComponentUtil::GetRectTransform(const engine::Component* c) {
  if (!c) return nullptr;
  return engine::RefCast<engine::RectTransform>(c->transform());
}

bool ComponentUtil::IsUsable(const engine::Selectable* s) {
  // Null counts as not usable, and this test must stay first because the later ones read through
  // the pointer.
  if (!s || !s->gameObject()->activeInHierarchy()) return false;
  if (!s->IsInteractable()) return false;
  return s->IsActive() && s->enabled();
}

namespace {

engine::Ref<MarkerFlag> MarkerOf(const engine::GameObject* object) {
  if (!object) return nullptr;
  return object->GetComponent<MarkerFlag>();
}

void SetMarker(engine::GameObject* object, bool value) {
  auto marker = MarkerOf(object);
  if (!marker) {
    engine::Debug::LogError("MarkerFlag: no marker on " + (object ? object->name() : std::string("(none)")));
    return;
  }
  marker->set_marker(value);
}

}  // namespace

void MarkerFlag::SetOn(engine::GameObject* object) { SetMarker(object, true); }
void MarkerFlag::ClearOn(engine::GameObject* object) { SetMarker(object, false); }
// A null component is passed on as a null object, which ends in the same error with "(none)" as
// the name.
void MarkerFlag::Set(const engine::Component* c) { SetMarker(c ? c->gameObject().get() : nullptr, true); }
void MarkerFlag::Clear(const engine::Component* c) { SetMarker(c ? c->gameObject().get() : nullptr, false); }

bool MarkerFlag::IsMarked(const engine::GameObject* object) {
  auto marker = MarkerOf(object);
  // An object without a marker counts as unmarked, so it is blocked while the overlay is shown.
  return marker && marker->marker();
}

bool MarkerFlag::IsMarked(const engine::Component* c) { return c && IsMarked(c->gameObject().get()); }

// The queries never make the overlay: without one nothing is blocked.
bool MarkerFlag::IsBlocked(const engine::GameObject* object) {
  return UiOverlay::IsShownNow() && !IsMarked(object);
}

bool MarkerFlag::IsGraphicBlocked(const engine::Component* c) {
  // Tested first so that no raycast is made while the overlay is hidden.
  if (!UiOverlay::IsShownNow()) return false;
  return UiInteraction::IsObscured(c) && !IsMarked(c);
}

bool MarkerFlag::IsSelectableBlocked(const engine::Selectable* s) {
  if (!UiOverlay::IsShownNow()) return false;
  auto target = s->targetGraphic();
  // Without a target graphic there is nothing to raycast against, so the selectable counts as
  // covered and only its marker can let it through.
  const bool covered = !target || UiInteraction::IsObscured(target.get());
  return covered && !IsMarked(s);
}

}  // namespace riposte
