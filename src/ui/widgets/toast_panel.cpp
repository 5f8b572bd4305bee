/*
 * Takes one toast at a time through a cycle: Show stores the request, Present fills the parts and
 * starts the opening slide, and Close starts the slide that ends in OnFullyClosed. showing_ is
 * true only from the end of the opening slide to the start of closing. A Show in that span keeps
 * the new request, closes the old toast and sets reshow_pending_, so that OnFullyClosed presents
 * the new one. Timer holds taps off for the display time. The instance and the covered width live
 * in static slots, so the static entry points work before a toast exists.
 */
#include "ui/widgets/toast_panel.h"

#include <algorithm>

#include "base/switch_flags.h"
#include "core/input/touch_input.h"
#include "core/screens/screen_manager.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/ui/graphic.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/screen_fit.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

engine::Ref<ToastPanel>& ToastPanelSlot() {
  static engine::Ref<ToastPanel> instance;
  return instance;
}

// Kept apart from the toast: a drawer may open before the first toast is made.
float& CoveredSlot() {
  static float pixels = 0.0f;
  return pixels;
}

}  // namespace

engine::Ref<ToastPanel> ToastPanel::Existing() {
  return ToastPanelSlot();
}

// Returns null when the prefab gives no object, so callers must check. A toast that still exists
// is returned at once, without touching the prefab.
engine::Ref<ToastPanel> ToastPanel::Instance() {
  if (ToastPanelSlot()) return ToastPanelSlot();
  EnsurePrefab();
  engine::Ref<engine::GameObject> object;
  if (auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath)) object = engine::Object::Instantiate(prefab);
  if (!object) return nullptr;
  object->set_name(kObjectName);
  engine::Object::DontDestroyOnLoad(object);
  auto toast = object->GetComponent<ToastPanel>();
  if (!toast) toast = object->AddComponent<ToastPanel>();
  ToastPanelSlot() = toast;
  toast->SetUp();
  return toast;
}

engine::Ref<ToastPanel> ToastPanel::WithRoot() {
  UiRoot::Instance();
  return Instance();
}

// Must come before SetUp, which reads the blocker and the panel root to sort out the tap areas and
// to hide both.
void ToastPanel::SetParts(const engine::Ref<engine::GameObject>& panelRoot, const engine::Ref<ResolutionImage>& icon,
                          const engine::Ref<engine::GameObject>& contentArea, const engine::Ref<engine::Button>& button,
                          const engine::Ref<engine::GameObject>& tapBlocker) {
  panel_root_ = panelRoot;
  icon_ = icon;
  content_area_ = contentArea;
  button_ = button;
  tap_blocker_ = tapBlocker;
}

void ToastPanel::SetLabels(const engine::Ref<LabelAlias>& body, const engine::Ref<LabelAlias>& caption) {
  body_label_ = body;
  caption_label_ = caption;
}

void ToastPanel::Awake() {
  if (!ToastPanelSlot()) ToastPanelSlot() = engine::Ref<ToastPanel>(this);
}

// Runs once per toast. Inactive children are searched too, and each graphic that takes raycasts
// becomes a tap area unless it belongs to the blocker.
void ToastPanel::SetUp() {
  if (set_up_) return;
  set_up_ = true;
  openness_ = 0.0f;
  hit_areas_.clear();
  std::vector<engine::Ref<engine::Graphic>> graphics = gameObject()->GetComponentsInChildren<engine::Graphic>(true);
  for (const auto& g : graphics) {
    if (!g || !g->raycastTarget()) continue;
    // A tap on the blocker is outside.
    bool onBlocker = false;
    // Walks from the graphic up through its parents, so children of the blocker count as the
    // blocker.
    for (auto t = g->transform(); t && tap_blocker_; t = t->parent()) onBlocker = onBlocker || t == tap_blocker_->transform();
    if (onBlocker) continue;
    if (auto rect = g->rectTransform()) hit_areas_.push_back(rect);
  }
  ScreenFit::Changed().Add(this, &ToastPanel::FitRoot);
  FitRoot();
  if (panel_root_) panel_root_->SetActive(false);
  if (tap_blocker_) tap_blocker_->SetActive(false);
}

void ToastPanel::FitRoot() {
  if (panel_root_) ScreenFit::Apply(engine::RefCast<engine::RectTransform>(panel_root_->transform()).get());
  ApplyCover();
}

// The value is kept even without a toast; a later one picks it up through SetUp and again in
// Present. Negative widths count as 0.
void ToastPanel::SetCoveredLeft(float pixels) {
  const float covered = std::max(0.0f, pixels);
  if (covered == CoveredSlot()) return;
  CoveredSlot() = covered;
  if (const auto toast = Existing()) toast->ApplyCover();
}

float ToastPanel::CoveredLeft() { return CoveredSlot(); }

void ToastPanel::ApplyCover() {
  auto* panel = panel_root_ ? dynamic_cast<engine::RectTransform*>(panel_root_->transform().get()) : nullptr;
  auto* root = dynamic_cast<engine::RectTransform*>(transform().get());
  if (!panel || !root) return;
  // The root spans the screen; the covered pixels in its units.
  const float screen = static_cast<float>(engine::Screen::width());
  const float width = root->rect().width;
  // Screen pixels become root units by the ratio of the widths: 600 pixels of a 1920 pixel screen
  // are 300 units on a root 960 wide. A zero width on either side counts as nothing covered.
  const float covered = screen > 0.0f && width > 0.0f ? CoveredSlot() * width / screen : 0.0f;
  fit_ = 1.0f;
  float x = 0.0f;
  if (covered > 0.0f) {
    // With a root 1920 wide and 1200 covered, (1920 - 1200 - 32) / 900 gives a scale of about 0.76
    // and x becomes 600. With 800 covered the quotient is above 1, so the panel keeps its full
    // size.
    fit_ = std::clamp((width - covered - 2.0f * kSideMargin) / kWidth, 0.0f, 1.0f);
    // The middle of what is left.
    x = covered / 2.0f;
  }
  // Half the scaled height is used, so the top edge stays kTopMargin below the top of the screen
  // at any scale.
  panel->set_anchoredPosition({x, -kHeight * fit_ / 2.0f - kTopMargin});
  panel->set_localScale(engine::Vector3(openness_ * fit_, fit_, 1.0f));
}

int ToastHost::CurrentScreen() {
  ScreenManager* manager = ScreenManager::Existing();
  return manager ? manager->GetCurrentScreen() : -1;
}

// Refuses in states 0 and 9, and in state 5 during a special fight. Without a toast the plain host
// answers, which knows of no special fight; without a screen manager the state is -1, which is
// allowed.
bool ToastPanel::CanShowInState() {
  ToastHost inert;
  const engine::Ref<ToastPanel> toast = Existing();
  ToastHost& asked = toast ? *toast->host : inert;
  const int state = asked.CurrentScreen();
  if (state == 0 || state == 9) return false;
  if (state == 5 && asked.InSpecialFight()) return false;
  return true;
}

bool ToastPanel::Switch() { return SwitchFlags::ToastSwitch(); }

// The callback is taken out of the field before it runs: it is answered at most once, and a
// callback that calls Show can store a new one without having it wiped afterwards.
void ToastPanel::Deliver(bool outcome) {
  if (!callback_) return;
  Callback callback = std::move(callback_);
  callback_ = nullptr;
  callback(std::any(outcome ? 1 : 0));
}

void ToastPanel::Show(const std::string& iconText, const std::vector<std::string>& items, Callback callback,
                      const std::string& caption, int buttonStyle, int kind, int keepCallback, float displayTime,
                      bool showTapBlocker) {
  // Asked before the previous caller is answered, so what that callback changes has no say in this
  // decision.
  const bool allowed = CanShowInState();
  // A caller still waiting from an earlier toast gets 0 here, even when the new toast is then
  // refused.
  Deliver(false);
  if (!allowed) {
    // A refused toast still answers its caller once.
    if (callback) callback(std::any(0));
    return;
  }
  if (content_area_) content_area_->SetActive(false);
  if (icon_) icon_->gameObject()->SetActive(true);
  kind_ = kind;
  result_ = false;
  keep_callback_ = keepCallback;
  caption_ = caption;
  button_style_ = buttonStyle;
  items_ = items;
  callback_ = std::move(callback);
  display_time_ = displayTime;
  icon_text_ = iconText;
  if (tap_blocker_) tap_blocker_->SetActive(showTapBlocker);
  auto runner = JobRunner::Instance();
  // A timer left from the previous toast would make the new one closable too early.
  if (timer_ && runner) runner->Remove(timer_);
  timer_ = {};
  Present();
  if (runner) timer_ = runner->Add(Timer(display_time_), false);
}

// Counts from Show, not from the end of the slide: with the default 2 seconds and a 0.5 second
// opening, a fully open toast ignores taps for about another 1.5 seconds.
engine::Routine ToastPanel::Timer(float seconds) {
  closable_ = false;
  co_yield engine::WaitForSeconds{seconds};
  closable_ = true;
  timer_ = {};
}

void ToastPanel::Present() {
  // The new request is already in the fields, so the old toast only has to close; OnFullyClosed
  // then calls this method again with showing_ false.
  if (showing_) {
    reshow_pending_ = true;
    Close(kAnimation);
    return;
  }
  body_text_.clear();
  // Line breaks at the end are trimmed, so empty last items add no blank lines, while empty items
  // in the middle do.
  for (const auto& item : items_) body_text_ += item + "\n";
  while (!body_text_.empty() && body_text_.back() == '\n') body_text_.pop_back();
  // Keeps what stands before the first bar and after the last slash: "a/b/star|2" becomes "star".
  // Text with neither is used whole.
  std::string iconName = icon_text_.substr(0, icon_text_.find('|'));
  const std::size_t slash = iconName.rfind('/');
  if (slash != std::string::npos) iconName = iconName.substr(slash + 1);
  if (icon_) {
    icon_->SetPrefix(kIconFolder);
    icon_->SetPath(iconName);
    // A name without a picture draws nothing rather than a blank plate.
    icon_->set_enabled(icon_->sprite() != nullptr);
  }
  if (body_label_) body_label_->SetLiteral(body_text_);
  host->SetBodyText(body_text_);
  // The button needs both a caption and a waiting callback, since its press has nobody to answer
  // otherwise.
  const bool withButton = !caption_.empty() && callback_;
  if (caption_label_ && withButton) caption_label_->SetAlias(caption_);
  if (button_) {
    button_->gameObject()->SetActive(withButton);
    button_->set_interactable(withButton);
    // The same button serves toast after toast; without this, one press would call OnButton
    // several times.
    button_->onClick().RemoveAllListeners();
    if (withButton) button_->onClick().AddListener(this, &ToastPanel::OnButton);
  }
  // With no button to wait for, the caller is answered 0 as the toast appears, unless keepCallback
  // asks for the answer to wait until it closes.
  if (!withButton && keep_callback_ == 0) Deliver(false);
  host->PushOnWindowStack();
  if (panel_root_) panel_root_->SetActive(true);
  ApplyCover();
  auto runner = JobRunner::Instance();
  if (slide_ && runner) runner->Remove(slide_);
  slide_ = runner ? runner->Add(Slide(true, kAnimation), false) : engine::Routine{};
}

void ToastPanel::OnButton() { CloseWithOutcome(true); }

// Does nothing while the toast slides. The outcome is delivered before Close, whose own
// Deliver(false) then finds no callback and cannot overwrite a 1 with a 0.
void ToastPanel::CloseWithOutcome(bool outcome) {
  if (!showing_) return;
  result_ = outcome;
  Deliver(outcome);
  Close(kAnimation);
}

void ToastPanel::CloseBySwitch() {
  if (Switch()) CloseWithOutcome(false);
}

void ToastPanel::Close(float seconds) {
  if (button_) button_->onClick().RemoveAllListeners();
  // While a new toast waits, callback_ is already the new caller's and must not be answered for
  // the old toast.
  if (!reshow_pending_) Deliver(false);
  showing_ = false;
  auto runner = JobRunner::Instance();
  if (slide_ && runner) runner->Remove(slide_);
  slide_ = {};
  // Without a job runner nothing could drive the slide, so the toast closes at once, as it does
  // for CloseNow.
  if (seconds <= 0.0f || !runner) {
    openness_ = 0.0f;
    OnFullyClosed();
  } else {
    slide_ = runner->Add(Slide(false, seconds), false);
  }
  if (tap_blocker_) tap_blocker_->SetActive(false);
}

engine::Routine ToastPanel::Slide(bool open, float seconds) {
  // Starts from the present openness, so a slide that replaces an unfinished one goes on without a
  // jump.
  const float from = openness_;
  const float to = open ? 1.0f : 0.0f;
  float elapsed = 0.0f;
  const engine::Ref<ToastPanel> self(this);
  while (elapsed < seconds) {
    co_yield nullptr;
    // The toast may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self) co_return;
    elapsed += engine::Time::unscaledDeltaTime();
    // Closing from 1 with 0.2 of 0.5 seconds gone gives t = 0.4 and an openness of 0.6. The cap
    // keeps a long frame from overshooting.
    const float t = std::min(1.0f, elapsed / seconds);
    openness_ = from + (to - from) * t;
    if (panel_root_) {
      // Only the width follows the openness; the height keeps the fitted scale.
      panel_root_->transform()->set_localScale(engine::Vector3(openness_ * fit_, fit_, 1.0f));
    }
  }
  openness_ = to;
  slide_ = {};
  if (open) {
    OnFullyOpen();
  } else {
    OnFullyClosed();
  }
}

void ToastPanel::OnFullyOpen() { showing_ = true; }

void ToastPanel::OnFullyClosed() {
  showing_ = false;
  if (panel_root_) panel_root_->SetActive(false);
  if (!reshow_pending_) {
    Deliver(result_);
    result_ = false;
  }
  host->PopFromWindowStack();
  if (tap_blocker_) tap_blocker_->SetActive(false);
  // Raised while reshow_pending_ still stands, so listeners can tell a replacement from a final
  // close.
  closed_.Invoke();
  if (reshow_pending_) {
    // Cleared before Present, or the new toast's own Close would hold back its answer.
    reshow_pending_ = false;
    Present();
  } else if (!callback_ && panel_root_) {
    panel_root_->SetActive(false);
  }
}

void ToastPanel::Dismiss() {
  auto toast = Existing();
  if (toast && toast->IsShowing()) toast->Close(kAnimation);
}

void ToastPanel::CloseNow() {
  auto toast = Existing();
  if (toast && toast->IsShowing()) toast->Close(0.0f);
}

void ToastPanel::Update() {
  if (!closable_ || !showing_ || openness_ < 1.0f) return;
  const bool pressed = engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0;
  if (!pressed) return;
  const auto pressedIn = [](const std::vector<engine::Ref<engine::RectTransform>>& areas) {
    if (TouchInput::IsInsideAny(areas, true)) return true;
    // Once there are touches they alone decide, and the mouse position is not consulted.
    if (engine::Input::touchCount() != 0 || !engine::Input::GetMouseButtonDown(0)) return false;
    // On a device without touches the mouse press is the touch.
    TouchInput::Corners corners(4);
    return !TouchInput::IsOutsideAll(areas, corners, true, engine::Input::mousePosition());
  };
  // A press on the button is the button's: it answers 1 when let go.
  if (button_ && button_->gameObject()->activeInHierarchy() &&
      pressedIn({engine::RefCast<engine::RectTransform>(button_->transform())})) {
    // The button lies on the plate, which is a tap area too: going on would close the toast with 0
    // before the click could answer 1.
    return;
  }
  if (pressedIn(hit_areas_)) CloseWithOutcome(false);
}

void ToastPanel::OnDestroy() {
  ScreenFit::Changed().RemoveAll(this);
  auto runner = JobRunner::Instance();
  if (runner && timer_) runner->Remove(timer_);
  if (runner && slide_) runner->Remove(slide_);
  showing_ = false;
  if (tap_blocker_) tap_blocker_->SetActive(false);
  // Only the registered toast empties the slot; a stray second one leaves it alone.
  if (ToastPanelSlot().get() == this) ToastPanelSlot() = nullptr;
}

std::string ToastPanel::DumpState() const {
  // "moving" covers both directions of the slide. The text is cut to its first 40 bytes.
  std::string out = showing_ ? "toast=showing" : (openness_ > 0.0f ? "toast=moving" : "toast=closed");
  out += " kind=" + std::to_string(kind_);
  if (!body_text_.empty()) out += " text=\"" + body_text_.substr(0, 40) + "\"";
  return out;
}

void ToastPanel::ResetForTests() {
  if (ToastPanelSlot()) engine::Object::DestroyImmediate(ToastPanelSlot()->gameObject());
  ToastPanelSlot() = nullptr;
  // The covered width outlives the toast, so it is reset on its own.
  CoveredSlot() = 0.0f;
}

}  // namespace riposte
