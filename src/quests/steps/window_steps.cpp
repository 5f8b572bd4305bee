/*
 * Opens script-driven windows and turns their outcome into one answer, and adds notes to the
 * screen-note list. The two answer helpers register handlers on a window, take the first outcome,
 * remove the handlers and only then call back. InfoWindowStep uses one of them to choose between
 * its Yes and No chains; the note step renders its templates, adds the note and finishes at once.
 */
#include "quests/steps/window_steps.h"

#include <pugixml.hpp>

#include <any>
#include <utility>
#include <vector>

#include "content/rules/text_key.h"
#include "foundation/log.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_templates.h"
#include "ui/widgets/screen_note_list.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void RegisterWindowSteps() {
  ScriptedStep::RegisterKind(InfoWindowStep::kKind, [] { return std::make_unique<InfoWindowStep>(); });
  RegisterStepKind<AddScreenNoteStep>();
}

bool TwoButtonAnswer::Listen(const WindowRef& window, std::function<void(bool first)> onAnswer) {
  // Earlier listening ends first, even if this window is then refused and the call returns false.
  Stop();
  auto* base = dynamic_cast<WindowBase*>(window.get());
  if (base == nullptr || !base->firstButton || !base->secondButton) return false;
  window_ = window;
  onAnswer_ = std::move(onAnswer);
  chosen_ = false;
  firstHandler_ = EventMap<int>::Callback(this, [this](int) { OnButton(true); });
  secondHandler_ = EventMap<int>::Callback(this, [this](int) { OnButton(false); });
  base->firstButton->handlers().AddHandler(WindowButton::kClicked, firstHandler_);
  base->secondButton->handlers().AddHandler(WindowButton::kClicked, secondHandler_);
  return true;
}

void TwoButtonAnswer::OnButton(bool first) {
  // One answer per listening.
  if (chosen_) return;
  chosen_ = true;
  // Stop clears onAnswer_, so the callback is moved out beforehand. It is called last, which lets
  // it call Listen on this helper again without the new handlers being removed.
  std::function<void(bool)> answer = std::move(onAnswer_);
  Stop();
  if (answer) answer(first);
}

void TwoButtonAnswer::Stop() {
  // Without a window the cast gives null and only the fields are cleared, so Stop may be called at
  // any time and more than once.
  if (auto* window = dynamic_cast<WindowBase*>(window_.get())) {
    if (window->firstButton) window->firstButton->handlers().RemoveHandler(WindowButton::kClicked, firstHandler_);
    if (window->secondButton) window->secondButton->handlers().RemoveHandler(WindowButton::kClicked, secondHandler_);
  }
  window_ = nullptr;
  onAnswer_ = nullptr;
}

bool FinishAnswer::Listen(const WindowRef& window, std::function<void(bool taken)> onAnswer) {
  Stop();
  auto* finishing = dynamic_cast<FinishingWindow*>(window.get());
  auto* base = dynamic_cast<WindowBase*>(window.get());
  // The window must be both: the finished event comes from FinishingWindow, the close result from
  // WindowBase.
  if (finishing == nullptr || base == nullptr) return false;
  window_ = window;
  second_ = finishing->SecondActionButton();
  onAnswer_ = std::move(onAnswer);
  listening_ = true;
  finishing->FinishedEvent().Add(engine::Event<>::Handler(this, [this] { OnAnswer(true); }));
  secondHandler_ = EventMap<int>::Callback(this, [this](int) { OnAnswer(false); });
  // The second button is optional; without it, the finished event and the close still give an
  // answer.
  if (second_) second_->handlers().AddHandler(WindowButton::kClicked, secondHandler_);
  // Any close result counts as not taken, whatever its value, since a taken window has already
  // answered through its finished event.
  closedHandler_ = EventMap<WindowResult>::Callback(this, [this](WindowResult) { OnAnswer(false); });
  base->AddHandler(WindowBase::kResultEvent, closedHandler_);
  return true;
}

void FinishAnswer::OnAnswer(bool taken) {
  // One answer per listening: the finished event comes before the close it leads to.
  if (!listening_) return;
  std::function<void(bool)> answer = std::move(onAnswer_);
  // This also clears listening_, so the close that follows a finished event cannot answer again
  // with false.
  Stop();
  if (answer) answer(taken);
}

void FinishAnswer::Stop() {
  listening_ = false;
  // The finished handler is not stored, so it is removed by its owner, this helper.
  if (auto* finishing = dynamic_cast<FinishingWindow*>(window_.get())) finishing->FinishedEvent().RemoveAll(this);
  if (auto* base = dynamic_cast<WindowBase*>(window_.get())) {
    base->RemoveHandler(WindowBase::kResultEvent, closedHandler_);
  }
  if (second_) second_->handlers().RemoveHandler(WindowButton::kClicked, secondHandler_);
  second_ = nullptr;
  window_ = nullptr;
  onAnswer_ = nullptr;
}

void InfoWindowStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  Key = element.attribute(script_names::kKey).as_string("");
  Count = element.attribute(script_names::kCount).as_string("");
  Flag = element.attribute(script_names::kFlag).as_string("");
}

void InfoWindowStep::Start(StepData data) {
  Reset();
  // Drops the handlers of an earlier run, so an old window cannot choose a chain for this one.
  answer_.Stop();
  ScriptedStep::Start(std::move(data));
  const int count = step_templates::Int(Data, Count);
  const std::string key = step_templates::Text(Data, Key);
  // Any number above zero sets the flag: 0.5 passes 1 to the window, 0 or a negative number passes
  // 0.
  const bool flag = step_templates::Number(Data, Flag) > 0.0;
  const std::vector<std::any> objects = StepHooks::Current().OpponentWindowObjects(key);
  const std::any* object = nullptr;
  // Takes the first entry that holds a value: from {empty, A, B} it picks A.
  for (const std::any& candidate : objects) {
    if (candidate.has_value()) {
      object = &candidate;
      break;
    }
  }
  if (object == nullptr) {
    // An empty list means the key matched no set-up and is logged. A list of only empty entries is
    // a valid case and finishes quietly.
    if (objects.empty()) Log::ErrorFormat("Pre-fight window: no fight set-up '{0}'", key);
    Finish();
    return;
  }
  const WindowRef window = WindowHelpers::ShowWindow19(*object, count, flag ? 1 : 0, TextKey(key).GetFirst());
  // Exactly one chain runs per answer. If the helper refuses the window, no answer can come, so
  // the step finishes here.
  if (!answer_.Listen(window, [this](bool taken) { (taken ? Yes : No).RunNext(Data); })) {
    Log::Error("Pre-fight window: the window did not open as a prize roll");
    Finish();
  }
}

}  // namespace riposte

namespace riposte {

void AddScreenNoteStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  namespace n = script_names;
  auto read = [&element](const char* name, const char* fallback) {
    return std::string(element.attribute(name).as_string(fallback));
  };
  Name = read(n::kName, "");
  Text = read(n::kText, "");
  Target = read(n::kTarget, "");
  // Automatic placement is off only when both first coordinates are given; X1 alone leaves it on,
  // though its text is still read.
  AutoPlace = !(element.attribute(n::kX1) && element.attribute(n::kY1));
  X[0] = read(n::kX1, n::kOffText.data());
  Y[0] = read(n::kY1, n::kOffText.data());
  const char* const xs[] = {n::kX2, n::kX3, n::kX4};
  const char* const ys[] = {n::kY2, n::kY3, n::kY4};
  for (std::size_t i = 0; i < 3; ++i) {
    // The arrays start at the second point, hence the shift: xs[0] is kX2 and fills X[1].
    X[i + 1] = read(xs[i], kNoPoint);
    Y[i + 1] = read(ys[i], kNoPoint);
  }
  Type = read(n::kType, "");
  Text2 = read(n::kText2, kNoText);
  // Both sizes fall back to the text of X[0], so it must be read first: an X1 of "40" with no
  // sizes gives "40" for each.
  Size1 = read(n::kSize1, X[0].c_str());
  Size2 = read(n::kSize2, X[0].c_str());
  Layer = read(n::kLayer, kLayerWords[0]);
  Style = read(n::kStyle, ScreenNote::kStyleNames[ScreenNote::kPlain]);
}

void AddScreenNoteStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  namespace t = step_templates;
  ScreenNote note;
  note.name = t::Text(Data, Name);
  note.text = t::Text(Data, Text);
  note.secondText = t::Text(Data, Text2);
  note.target = t::ValueText(Data, Target);
  // Only the exact word "picture" gives type 1; any other text gives 0.
  note.type = t::Text(Data, Type) == kPictureType ? 1 : 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    note.x[i] = static_cast<float>(t::Number(Data, X[i]));
    note.y[i] = static_cast<float>(t::Number(Data, Y[i]));
  }
  note.autoPlace = AutoPlace;
  note.size1 = static_cast<float>(t::Number(Data, Size1));
  note.size2 = static_cast<float>(t::Number(Data, Size2));
  const std::string layer = t::Text(Data, Layer);
  // An unknown word keeps layer 0, the same as "back"; "middle" gives 1 and "front" gives 2.
  note.layer = 0;
  for (int i = 0; i < 3; ++i) {
    if (layer == kLayerWords[i]) note.layer = i;
  }
  note.style = ScreenNote::ParseStyle(t::Text(Data, Style));
  ScreenNoteList::Instance().Add(std::move(note));
  Finish();
}

}  // namespace riposte
