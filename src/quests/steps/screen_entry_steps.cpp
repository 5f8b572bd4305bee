/*
 * Brings the player to a place on a screen, or marks it, and finishes once that is done. Two of
 * the steps build on a shared wait: they act at once when the screen's view is there, otherwise
 * they subscribe to the screen change event and finish from its handler. The overlay toggle runs
 * through the open windows in a single call. The hub pointer hangs on a button and waits for the
 * first of three signals, after which one clean-up takes back whatever was set up.
 */
#include "quests/internal/steps/screen_entry_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "ui/widgets/pointer_overlay.h"
#include "ui/widgets/ui_element.h"

namespace riposte {

namespace n = script_names;

namespace {

constexpr int kInventoryScreen = 3;
constexpr int kListScreen = 4;
constexpr int kDetailScreen = 6;

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void RegisterScreenEntrySteps() {
  RegisterStepKind<SelectScreenEntryStep>();
  RegisterStepKind<ShowScreenTabStep>();
  RegisterStepKind<WindowChildToggleStep>();
  RegisterStepKind<HubButtonPointerStep>();
}

// The handler captures a bare `this`, so it has to leave the event before the step is gone.
ScreenWaitStep::~ScreenWaitStep() { StopWaiting(); }

// Ends an earlier wait first, so a restarted step holds one handler at a time. The step is the
// handler's key in the event, which lets StopWaiting remove it without keeping a handle.
void ScreenWaitStep::WaitForScreen() {
  StopWaiting();
  event_ = &StepHooks::Current().ScreenChanged();
  waiting_ = true;
  event_->Add(this, [this](int) {
    if (!waiting_) return;
    // The wait ends before the subclass acts, so a restart that follows from Finish can begin a
    // new wait that nothing here cancels afterwards.
    StopWaiting();
    OnScreenChanged();
  });
}

// May be called with no wait running: a null event is skipped and the fields are just cleared
// again.
void ScreenWaitStep::StopWaiting() {
  if (event_ != nullptr) event_->RemoveAll(this);
  event_ = nullptr;
  waiting_ = false;
}

void SelectScreenEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Section = element.attribute(kSectionAttribute).as_string("");
  Entry = element.attribute(kEntryAttribute).as_string("");
}

// Turns a section code into an inventory slot. Codes 1 to 6 give the slot one below, so 3 gives 2,
// but the last two are swapped: 7 gives 7 and 8 gives 6. Any other code, 0 included, gives 8.
int SelectScreenEntryStep::SlotOf(int code) {
  static constexpr int kSlots[8] = {0, 1, 2, 3, 4, 5, 7, 6};
  return code >= 1 && code <= 8 ? kSlots[code - 1] : 8;
}

void SelectScreenEntryStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string section = TemplateText::GetText(StepTemplate(Data), std::string_view(Section));
  code_ = NameCodeTable::Lookup(std::string_view(section));
  screen_ = NameCodeTable::GetScreen(code_);
  // On another screen than the section's the step finishes without selecting, as the left side
  // decides alone. The wait is for one case: the right screen is current, but Select could not do
  // its work yet.
  if (StepHooks::Current().CurrentScreen() != screen_ || Select()) {
    Finish();
    return;
  }
  WaitForScreen();
}

// False means that the view is not there yet, or that the list refused the code, and makes Start
// wait. A screen without a case here returns true, so the step does not wait for it.
bool SelectScreenEntryStep::Select() {
  StepHooks& hooks = StepHooks::Current();
  switch (screen_) {
    case kDetailScreen: {
      const auto detail = hooks.DetailTutorial();
      if (!detail) return false;
      detail->ShowTabEntry(TabOf(code_), Entry);
      return true;
    }
    case kListScreen: return hooks.HandleListSectionCode(code_);
    case kInventoryScreen: {
      const auto inventory = hooks.InventoryScreen();
      if (!inventory) return false;
      inventory->SelectSlotEntry(SlotOf(code_), Entry);
      return true;
    }
    default: return true;
  }
}

void SelectScreenEntryStep::OnScreenChanged() {
  // The result is ignored: this is the one retry, and the step finishes even if it fails.
  Select();
  Finish();
}

void ShowScreenTabStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Tab = element.attribute(kTabAttribute).as_string(kDefaultTab);
  Item = element.attribute(n::kItem).as_string("");
}

void ShowScreenTabStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TemplateData template_data = StepTemplate(Data);
  code_ = NameCodeTable::Lookup(std::string_view(TemplateText::GetText(template_data, std::string_view(Tab))));
  item_ = TemplateText::GetText(template_data, std::string_view(Item));
  StepHooks& hooks = StepHooks::Current();
  // Both are needed for the short way: an inventory view and a known tab. With code 0 the step
  // goes on to the wait below even when the view exists.
  if (const auto inventory = hooks.InventoryScreen(); inventory && code_ != 0) {
    inventory->SelectTab(code_, "");
    inventory->SelectEntry(item_);
    Finish();
    return;
  }
  // Decides who selects the tab. On the inventory screen already, the handler does it at the next
  // change; from elsewhere the tab and item travel with the switch request and the handler just
  // finishes.
  selectOnChange_ = hooks.CurrentScreen() == kInventoryScreen;
  // Subscribes before the switch is asked for, so a change announced during that call is not
  // missed.
  WaitForScreen();
  // A refused switch leaves the step waiting for the next screen change.
  if (!selectOnChange_) hooks.ShowInventoryTab({code_, item_});
}

void ShowScreenTabStep::OnScreenChanged() {
  if (selectOnChange_) {
    if (const auto inventory = StepHooks::Current().InventoryScreen()) {
      inventory->SelectTab(code_, "");
      inventory->SelectEntry(item_);
    }
  }
  Finish();
}

void WindowChildToggleStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // Any mode text other than kEveryMatch means that the first matching window ends the search.
  EveryMatch = std::string_view(element.attribute(n::kMode).as_string(kDefaultMode)) == kEveryMatch;
  Window = Lower(element.attribute(kWindowAttribute).as_string(""));
  Show = element.attribute(kShowAttribute).as_bool(false);
}

void WindowChildToggleStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const bool everyWindow = Window == kEveryWindow;
  bool matched = false;
  for (const OpenWindowView& window : StepHooks::Current().OpenWindows()) {
    std::string name = Lower(window.typeName);
    // Compares what follows the last separator of the type name; a name without a separator is
    // compared whole. Both sides are in lower case by then.
    if (const std::size_t cut = name.rfind(kSeparator); cut != std::string::npos) {
      name = name.substr(cut + std::string_view(kSeparator).size());
    }
    if (!everyWindow && name != Window) continue;
    if (window.setOverlayVisible) window.setOverlayVisible(Show);
    // A matching window counts even when it has no overlay to switch, so the error below speaks of
    // absent windows. Hiding with no match passes silently.
    matched = true;
    if (!everyWindow && !EveryMatch) break;
  }
  if (!matched && Show) Log::ErrorFormat("No open window '{0}' to show the overlay of", Window);
  Finish();
}

// --- 112 ---

HubButtonPointerStep::~HubButtonPointerStep() {
  // CleanUp also detaches the shared pointer, so a step that is not waiting leaves alone a pointer
  // it did not place.
  if (waiting_) CleanUp();
}

void HubButtonPointerStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  X = element.attribute(n::kX).as_float(-50.0f);
  Y = element.attribute(n::kY).as_float(0.0f);
  Angle = element.attribute(n::kAngle).as_float(0.0f);
}

void HubButtonPointerStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  if (waiting_) CleanUp();
  StepHooks& hooks = StepHooks::Current();
  std::shared_ptr<ListNoticeView> notices = hooks.ListNotices();
  if (!notices || !hooks.IsRaidAvailable()) {
    CleanUp();
    Finish();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  // One callback serves the notice, the loss of connection and the click. Whichever comes first
  // ends the wait, and OnDone ignores the others.
  auto done = [this, alive] {
    if (!alive.expired()) OnDone();
  };
  // Set before the handlers are added, because OnDone drops a signal that arrives while this is
  // false.
  waiting_ = true;
  notices_ = std::move(notices);
  noticeHandle_ = notices_->AddNotice(done);
  if ((online_ = hooks.OnlineClient())) offlineHandle_ = online_->AddWentOffline(done);
  std::shared_ptr<HubTourView> hub = hooks.HubTour();
  if (!hub) Log::Error("League pointer: no hub");
  if (engine::Ref<engine::Button> button = hub ? hub->LeagueButton() : nullptr) {
    button_ = button;
    PointerOverlay::Instance()->AttachTo(button->transform().get(), {X, Y}, Angle);
    listener_ = button->onClick().AddListener(done);
    MarkerFlag::Set(button.get());
  }
  // Without a button there is nothing to point at, so the notice and offline handlers added above
  // are taken off again and the step finishes.
  if (!button_) {
    CleanUp();
    Finish();
  }
}

void HubButtonPointerStep::OnDone() {
  if (!waiting_) return;
  CleanUp();
  Finish();
}

// Copes with a setup that stopped halfway: a null button or a zero handle means that part was not
// registered. Each handler is removed before the reference it was added through is dropped, since
// the removal needs it.
void HubButtonPointerStep::CleanUp() {
  waiting_ = false;
  if (button_) {
    MarkerFlag::Clear(button_.get());
    button_->onClick().RemoveListener(listener_);
  }
  button_ = nullptr;
  listener_ = 0;
  if (notices_ && noticeHandle_ != 0) notices_->RemoveNotice(noticeHandle_);
  notices_.reset();
  noticeHandle_ = 0;
  if (online_ && offlineHandle_ != 0) online_->RemoveHandler(offlineHandle_);
  online_.reset();
  offlineHandle_ = 0;
  if (auto pointer = PointerOverlay::Existing()) pointer->Detach();
}

}  // namespace riposte
