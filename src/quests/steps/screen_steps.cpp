/*
 * Opens screens and windows, logs a journal entry and switches the language from a script. The
 * news, league, journal and language steps do their work and finish in Start. Showing or reloading
 * a screen goes through a shared base that listens for the screen change and finishes in its
 * handler. These steps listen before they ask for the change, and stop listening before they
 * finish.
 */
#include "quests/internal/steps/screen_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "content/journal_values.h"
#include "core/screens/screen_ids.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

namespace n = script_names;

void RegisterScreenSteps() {
  RegisterStepKind<ShowNewsStep>();
  RegisterStepKind<ShowScreenStep>();
  RegisterStepKind<JournalEventStep>();
  RegisterStepKind<SetLanguageStep>();
  RegisterStepKind<ReloadScreenStep>();
  RegisterStepKind<ShowLeagueStep>();
}

void ShowNewsStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  WindowHelpers::ShowPendingNews();
  Finish();
}

ScreenChangeStep::~ScreenChangeStep() {
  // The event may be gone with its owner; the handler only holds the step weakly.
  event_ = nullptr;
}

// Replaces an earlier subscription, so a restarted step has one handler. The weak token is tested
// before any member is touched, because the event can outlive the step.
void ScreenChangeStep::Listen() {
  StopListening();
  event_ = &StepHooks::Current().ScreenChanged();
  std::weak_ptr<int> alive = alive_;
  handler_ = event_->Add(this, [this, alive](int) {
    if (alive.expired() || event_ == nullptr) return;
    // Unsubscribes first, so a start that follows from Finish can listen afresh without losing its
    // new handler here.
    StopListening();
    Finish();
  });
}

void ScreenChangeStep::StopListening() {
  if (event_ != nullptr) event_->Remove(handler_);
  event_ = nullptr;
}

// With the attributes left out, triggers fire and a screen that is already current is not shown
// again.
void ShowScreenStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Screen = element.attribute(n::kScreen).as_string("");
  FireTriggers = element.attribute(n::kFireTriggers).as_bool(true);
  Force = element.attribute(n::kForce).as_bool(false);
}

void ShowScreenStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  // Comes before the request because the change may be announced while ShowScreen is still
  // running.
  Listen();
  const int id = ScreenIds::Parse(TemplateText::GetText(StepTemplate(Data), std::string_view(Screen)));
  // No switch is asked for here, so there is no change to wait for. Force asks for one even to the
  // current screen.
  if (id == hooks.CurrentScreen() && !Force) {
    StopListening();
    Finish();
    return;
  }
  // The fight screen is entered only through a fight; the scripts reach its hub.
  if (!hooks.ShowScreen(id == ScreenIds::kFight ? ScreenIds::kHub : id, FireTriggers) && IsWaiting()) {
    StopListening();
    Finish();
  }
}

void ReloadScreenStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  Listen();
  // The handler may have finished the step during the call. IsWaiting tells that case from a plain
  // refusal and keeps Finish from running twice.
  if (!StepHooks::Current().ReloadScreen() && IsWaiting()) {
    StopListening();
    Finish();
  }
}

void JournalEventStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Product = element.attribute(n::kProduct).as_string("");
  Second = element.attribute(n::kSecond).as_string("");
  Third = element.attribute(n::kThird).as_string("");
  Fourth = element.attribute(n::kFourth).as_string("");
  Fifth = element.attribute(n::kFifth).as_string("");
}

void JournalEventStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TemplateData context = StepTemplate(Data);
  // `fourth` is the entry's second field.
  const std::string* order[5] = {&Product, &Fourth, &Second, &Third, &Fifth};
  std::vector<std::pair<std::string, std::string>> fields;
  for (int i = 0; i < 5; ++i) {
    // Pairs the i-th journal name with the i-th entry of `order`, not with the attribute of that
    // number: i = 1 takes Fourth, i = 2 Second and i = 3 Third. A field is added even when its
    // text is empty.
    fields.emplace_back(journal_names::kScript[i], TemplateText::GetValueText(context, std::string_view(*order[i])));
  }
  StepHooks::Current().AddJournalEvent(kJournalKind, std::move(fields));
  Finish();
}

void SetLanguageStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void SetLanguageStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // A name that matches no language leaves the current one in place, and the step still finishes.
  if (LanguageInfoPtr language =
          Localization::FindLanguage(TemplateText::GetText(StepTemplate(Data), std::string_view(Name)))) {
    Localization::ChangeLanguage(language, true);
  }
  Finish();
}

void ShowLeagueStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  WindowHelpers::ShowLeague();
  Finish();
}

}  // namespace riposte
