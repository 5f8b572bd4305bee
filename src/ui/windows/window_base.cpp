/*
 * Runs a window from opening to destruction. Open records the texts and button mode and puts the
 * window on the back-key stack; Refresh then fills the content, sizes the body to it and places
 * title, buttons and side objects from the resulting height. Buttons, the back key and close
 * requests meet in CloseWithResult, which raises the result once, runs the closed handler, tells
 * the manager and destroys the object. OnDestroy does the clean-up, and runs the closed handler of
 * a window destroyed without that path.
 */
#include "ui/windows/window_base.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/text_format.h"
#include "platform/ui/image.h"
#include "ui/ui_palette.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

engine::Ref<engine::RectTransform> WindowBaseRectOf(const engine::Ref<engine::GameObject>& go) {
  if (!go) return nullptr;
  return go->GetComponent<engine::RectTransform>();
}

void SetLocalX(const engine::Ref<WindowButton>& button, float x) {
  auto t = button->transform();
  engine::Vector3 p = t->localPosition();
  p.x = x;
  t->set_localPosition(p);
}

void SetLocalY(const engine::Ref<engine::Transform>& t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

float HalfWidth(const engine::Ref<WindowButton>& button) {
  auto rect = button->gameObject()->GetComponent<engine::RectTransform>();
  return rect ? rect->rect().width * 0.5f : 0.0f;
}

}  // namespace

void WindowButton::SetCaption(const std::string& text, bool isAlias) {
  if (!caption) return;
  if (isAlias) {
    caption->SetAlias(text);
  } else {
    caption->SetText(text);
  }
}

void WindowButton::Click() { handlers_.Raise(kClicked, value); }

void WindowButton::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  engine::Button::Press();
  Click();
}

void WindowBase::OpenFromArgs(const std::any&) {
  if (!background) background = CreateFullScreenChild(kBackgroundName);
  Open("", kConfirmCaption, kCancelCaption, 0);
}

void WindowBase::KeepClosedHandler(const std::any& args) {
  // Arguments of another type give null here and leave the handler as it was.
  if (const auto* holder = std::any_cast<CallbackHolder>(&args)) closed_handler_ = *holder;
}

void WindowBase::RunClosedHandler() {
  // Cleared before it runs: a handler that closes or destroys this window runs nothing twice.
  CallbackHolder handler = std::move(closed_handler_);
  // A moved-from function may still hold a target, so the member is emptied explicitly.
  closed_handler_ = {};
  handler.Run();
}

void WindowBase::Open(const std::string& titleText, const std::string& first,
                      const std::string& second, int mode) {
  if (!background) background = CreateFullScreenChild(kBackgroundName);
  WindowManager::Instance().SetWantsBlocker(!noBlocker, WindowRef(this));
  title = titleText;
  firstCaption = first;
  secondCaption = second;
  buttonMode = mode;
  // Opening again moves the window to the top of the stack, since Push drops an equal entry first.
  WindowStack::Instance().Push(WindowStack::Entry::Of(this, &WindowBase::OnBack));
}

void WindowBase::FillBeforeDrawn() {
  // A non-zero fill_ means a phase is already queued, so repeated calls queue one.
  if (started() || fill_) return;
  // The window may be gone before the phase runs without passing its tear-down (a world reset
  // destroys without it): the phase holds a reference that turns null, and its own id.
  auto id = std::make_shared<engine::FramePhases::Id>(0);
  *id = fill_ = engine::FramePhases::Add(engine::FramePoint::AfterLateUpdate, 0, "window fill",
                                         [self = engine::Ref<WindowBase>(this), id] {
    engine::FramePhases::Remove(std::exchange(*id, 0));
    if (!self) return;
    self->fill_ = 0;
    if (!self->started() && !self->isClosed_ && self->isActiveAndEnabled()) self->Refresh();
  });
}

void WindowBase::Refresh() {
  if (!frameSubscribed_) {
    if (auto hub = EventHub::Instance()) {
      hub->FrameUpdate().Add(this, &WindowBase::KeepLayerOrder);
      frameSubscribed_ = true;
    }
  }
  // The order matters: content first, then the body's size from it, then everything placed by that
  // size. Placing earlier would use the old height.
  RefreshContent();
  FitBody();
  PlaceSideObjects();
  SetTitle(title);
  SetButtonMode(buttonMode);
}

void WindowBase::TearDown() {
  engine::FramePhases::Remove(std::exchange(fill_, 0));
  if (frameSubscribed_) {
    // A hub gone first (at shutdown) holds no subscription; asking for one would make a new hub.
    if (auto hub = EventHub::Existing()) hub->FrameUpdate().Remove(this, &WindowBase::KeepLayerOrder);
    frameSubscribed_ = false;
  }
  for (auto& entry : attachedEntries) {
    if (entry) entry->Detach();
  }
  ClearHandlers();
  isClosed_ = true;
}

void WindowBase::OnDestroy() {
  TearDown();
  // A window closed through CloseWithResult has no handler left by now, so this runs it only for
  // one destroyed directly. Such a window's back entry may stay listed until WindowStack::Back
  // finds its target gone.
  RunClosedHandler();
  if (WindowManager* manager = WindowManager::Existing()) manager->OnWindowClosed(WindowRef(this));
}

void WindowBase::RequestClose(const WindowResult&) { CloseWithResult(1); }

void WindowBase::CloseWithResult(const WindowResult& result) {
  if (!isClosed_) gameObject()->SetActive(false);
  // Closed at once: code that holds the window sees it gone before the destroy phase.
  isClosed_ = true;
  if (!resultRaised_) {
    // Set before the raise, so a listener that closes the window again does not raise the result
    // twice.
    resultRaised_ = true;
    Raise(kResultEvent, result);
  }
  RunClosedHandler();
  WindowManager::Instance().OnWindowClosed(WindowRef(this));
  if (WindowStack* stack = WindowStack::Existing()) stack->Remove(WindowStack::Entry::Of(this, &WindowBase::OnBack));
  DestroyWindow();
}

void WindowBase::OnBack(int) {
  // A refused back leaves the entry on the stack, so the key is used up and no window below
  // closes.
  if (backDisabled || IsOverlayVisible()) return;
  CloseWithResult(GetDefaultResult());
}

int WindowBase::GetDefaultResult() const {
  // The second button is asked first, hidden or not; with the values from SetupButton, back then
  // answers 0 like that button, or 1 when there is only a first button.
  if (secondButton) return secondButton->value;
  if (firstButton) return firstButton->value;
  return 1;
}

void WindowBase::PlaceSideObjects() {
  const float h = GetPanelHalfHeight();
  if (topObject) SetLocalY(topObject, h + 150.0f);
  if (bottomObject) SetLocalY(bottomObject, -(h + 160.0f));
}

void WindowBase::SetButtonMode(int mode) {
  shownButtons.clear();
  if (firstButton) {
    // Mode 1 shows the first button alone and 2 the second, each centred; 3 shows both, and other
    // modes neither. In mode 3 the first is on the right: with buttons 200 wide they stand at 132
    // and -132.
    if (mode == 1 || mode == 3) {
      SetupButton(firstButton, 1);
      // Has to follow SetupButton, which puts x back to 0.
      SetLocalX(firstButton, mode == 1 ? 0.0f : HalfWidth(firstButton) + 32.0f);
      shownButtons.push_back(firstButton);
    } else {
      firstButton->gameObject()->SetActive(false);
    }
  }
  if (secondButton) {
    if (mode == 2 || mode == 3) {
      SetupButton(secondButton, 2);
      SetLocalX(secondButton, mode == 2 ? 0.0f : -(HalfWidth(secondButton) + 32.0f));
      shownButtons.push_back(secondButton);
    } else {
      secondButton->gameObject()->SetActive(false);
    }
  }
  PlaceButtons();
}

void WindowBase::PlaceButtons() {
  const float y = -(GetPanelHalfHeight() + 60.0f);
  for (const auto& button : shownButtons) {
    if (button) SetLocalY(button->transform(), y);
  }
}

void WindowBase::SetupButton(const engine::Ref<WindowButton>& button, int kind) {
  if (!button) return;
  button->gameObject()->SetActive(true);
  std::string caption;
  bool isAlias = true;
  int style = 1;
  int value = 0;
  if (kind == 1) {
    caption = firstCaption, isAlias = firstCaptionIsAlias, style = 1, value = 1;
  } else if (kind == 2) {
    caption = secondCaption, isAlias = secondCaptionIsAlias, style = 0, value = 0;
  }
  button->SetStyle(style);
  button->SetCaption(caption, isAlias);
  button->SetValue(value);
  const auto handler = EventMap<int>::Callback::Of(this, &WindowBase::OnButtonClicked);
  // Removed before adding, so repeated refreshes leave one handler and a click closes the window
  // once.
  button->handlers().RemoveHandler(WindowButton::kClicked, handler);
  button->handlers().AddHandler(WindowButton::kClicked, handler);
  SetLocalX(button, 0.0f);
}

void WindowBase::OnButtonClicked(int value) { CloseWithResult(value); }

void WindowBase::FitBody() {
  auto rect = GetBodyRect();
  if (!rect || rect->childCount() == 0) return;
  // Both limits start at 0 and the larger one counts for both sides, so the body stays symmetric
  // about its origin. Unscaled children at y 100 with height 80 and at y -50 with height 60 reach
  // 140 and -80, which gives a height of 280.
  float top = 0.0f;
  float bottom = 0.0f;
  for (int i = 0; i < rect->childCount(); ++i) {
    auto child = engine::RefCast<engine::RectTransform>(rect->GetChild(i));
    if (!child) continue;
    const float y = child->localPosition().y;
    const float s = child->localScale().y;
    float h = child->rect().height;
    // A text counts with the height its content needs, which can differ from its rectangle's.
    if (auto text = child->gameObject()->GetComponent<engine::Text>()) h = text->preferredHeight();
    const float half = h * 0.5f;
    top = std::max(top, y + s * half);
    bottom = std::min(bottom, y - s * half);
  }
  const float extent = std::max(std::fabs(top), std::fabs(bottom));
  rect->set_sizeDelta(engine::Vector2(rect->rect().width, 2.0f * extent));
}

void WindowBase::DestroyWindow() {
  engine::Object::Destroy(gameObject());
  // The object lives on until the destroy phase; switching it off hides it at once.
  gameObject()->SetActive(false);
}

float WindowBase::GetPanelHalfHeight() const {
  auto rect = GetBodyRect();
  if (!rect) return 272.0f;
  // Body heights of 280, 600 and 1200 give 272, 360 and 544: half the height plus 60, held within
  // the limits.
  return std::clamp(rect->rect().height * 0.5f + 60.0f, 272.0f, 544.0f);
}

void WindowBase::SetTitle(const std::string& text) {
  if (titleLabel) {
    titleLabel->SetBaseFontSize(152);
    titleLabel->set_color(UiPalette::TitleColor());
    if (titleIsAlias) {
      titleLabel->SetAlias(text);
    } else {
      titleLabel->SetText(text);
    }
  }
  PlaceTitle();
}

void WindowBase::PlaceTitle() {
  if (titleLabel) SetLocalY(titleLabel->transform(), GetPanelHalfHeight() + 64.0f);
}

// Moves things by the body's present height without measuring its children; after a content change
// FitBody has to run first.
void WindowBase::Relayout() {
  PlaceSideObjects();
  PlaceTitle();
  PlaceButtons();
}

void WindowBase::RefreshEntries(const std::any&) {
  for (auto& entry : attachedEntries) {
    if (entry) entry->Refresh();
  }
}

void WindowBase::Show() { gameObject()->SetActive(true); }
void WindowBase::Hide() { gameObject()->SetActive(false); }

engine::Ref<engine::RectTransform> WindowBase::GetBodyRect() const {
  return WindowBaseRectOf(body);
}

bool WindowBase::IsOverlayVisible() const { return overlay && overlay->activeSelf(); }

void WindowBase::SetOverlayVisible(bool visible) {
  if (!overlay) {
    if (!visible) return;
    overlay = CreateFullScreenChild(kOverlayName);
    overlay->transform()->SetAsLastSibling();
  }
  overlay->SetActive(visible);
}

// Runs on each frame update, so children added or reordered later do not stay above the overlay or
// below the background.
void WindowBase::KeepLayerOrder(float) {
  if (overlay && overlay->activeSelf()) overlay->transform()->SetAsLastSibling();
  if (background) background->transform()->SetAsFirstSibling();
}

engine::Ref<engine::GameObject> WindowBase::CreateFullScreenChild(const std::string& name) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name);
  go->transform()->SetParent(transform(), false);
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_anchorMin(engine::Vector2(0.5f, 0.5f));
  rect->set_anchorMax(engine::Vector2(0.5f, 0.5f));
  rect->set_pivot(engine::Vector2(0.5f, 0.5f));
  engine::Vector2 size(0.0f, 0.0f);
  if (UiRoot* root = UiRoot::Existing()) {
    if (auto rootRect = root->gameObject()->GetComponent<engine::RectTransform>()) {
      size = engine::Vector2(rootRect->rect().width, rootRect->rect().height);
    }
  }
  rect->set_sizeDelta(size);
  auto image = go->AddComponent<engine::Image>();
  image->set_raycastTarget(true);
  // The name decides the role: the background goes behind the other children and stays active,
  // anything else goes in front and starts hidden.
  if (name == kBackgroundName) {
    go->transform()->SetAsFirstSibling();
  } else {
    go->transform()->SetAsLastSibling();
    go->SetActive(false);
  }
  return go;
}

std::string WindowBase::DumpState() const {
  // The label is preferred because title may hold an alias instead of the shown text.
  std::string out = "window title=\"" + (titleLabel ? titleLabel->GetText() : title) + "\"";
  for (const auto& button : shownButtons) {
    if (button && button->caption) out += " button=\"" + button->caption->GetText() + "\"";
  }
  out += IsOverlayVisible() ? " overlay=shown" : " overlay=hidden";
  if (isClosed_) out += " closed";
  return out;
}

}  // namespace riposte
