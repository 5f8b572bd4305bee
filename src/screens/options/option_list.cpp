/*
 * Runs the option rows of a tab. A click or a numbered action reaches an OptionItem, which raises
 * an event or runs the matching binding; OptionValueList takes the left and right actions first
 * and changes its value. OptionList listens to its rows' events, keeps the selected index and
 * moves the highlight, hints and scroll position together in Select. Init has to run after the
 * rows are in place, because it collects them once.
 */
#include "screens/options/option_list.h"

#include <algorithm>
#include <cmath>

#include "core/input/handler_registry.h"
#include "core/sound/sound_cues.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "screens/options_screen.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {

int ActionBinding::ParseAction(std::string_view name) {
  const std::string lower = engine::ToLowerAscii(name);
  for (size_t i = 0; i < kActionNames.size(); ++i) {
    if (kActionNames[i] == lower) return static_cast<int>(i);
  }
  return -1;
}

void ActionBinding::Run() const {
  // Actions 0 and 1 are confirm and back; the others run silently.
  if (action < 2) SoundCues::PlayButton(1.0f);
  event.Invoke();
}

void OptionItem::HandleAction(int action) {
  // A handler must not bind a new action on this same option: growing the vector could move the
  // event being invoked.
  for (const ActionBinding& binding : bindings) {
    if (binding.action == action) {
      binding.Run();
      return;
    }
  }
}

void OptionItem::HandleActionNamed(std::string_view name) {
  const int action = ActionBinding::ParseAction(name);
  HandleAction(action < 0 ? 1 : action);
}

bool OptionItem::IsHighlighted() const { return highlight && highlight->gameObject()->activeSelf(); }

void OptionItem::SetHighlight(bool on) {
  // Compares first, so SetActive is called just when the state changes.
  if (highlight && highlight->gameObject()->activeSelf() != on) highlight->gameObject()->SetActive(on);
}

void OptionItem::OnClicked() {
  // The source is reset before the listeners run, because OptionList::Select reads it to decide
  // whether to scroll.
  HandlerRegistry::ResetSource();
  clicked.Invoke();
}

// The reference points into `bindings`, so add the listener at once; a later Bind that adds an
// action may move the storage.
engine::Event<>& OptionItem::Bind(int action) {
  for (ActionBinding& binding : bindings) {
    if (binding.action == action) return binding.event;
  }
  bindings.push_back(ActionBinding{action, {}});
  return bindings.back().event;
}

void OptionValueList::SetSelectedIndex(int index) {
  selectedIndex = index;
  Refresh();
}

void OptionValueList::SetValue(float v) {
  // Clamps and redraws without raising valueChanged; the step methods raise it themselves, so code
  // can set a value without triggering listeners.
  value = std::clamp(v, 0.0f, 1.0f);
  Refresh();
}

void OptionValueList::HandleAction(int action) {
  const bool right = std::find(std::begin(kRight), std::end(kRight), action) != std::end(kRight);
  const bool left = std::find(std::begin(kLeft), std::end(kLeft), action) != std::end(kLeft);
  // Left and right end here on a value row, so a binding for one of those actions would not run;
  // other actions go to the bindings.
  if (!right && !left) {
    OptionItem::HandleAction(action);
    return;
  }
  if (isList) {
    const int count = static_cast<int>(entries.size());
    if (count == 0) return;
    // Adding count before the second modulo keeps the index from going negative: with 3 entries,
    // left from 0 gives -1, then 2.
    selectedIndex = ((selectedIndex + (right ? 1 : -1)) % count + count) % count;
    Refresh();
    selectionChanged.Invoke(selectedIndex);
    return;
  }
  // Tenths, so ten steps reach a whole volume without a float remainder.
  const float stepped = std::round(value * 10.0f + (right ? 1.0f : -1.0f)) / 10.0f;
  // SetValue clamps the ends: right from 1.0 computes 1.1 and stays at 1.0, and valueChanged is
  // still raised.
  SetValue(stepped);
  valueChanged.Invoke(value);
}

void OptionValueList::StepAround() {
  if (isList || value < 1.0f) {
    HandleAction(kRight[0]);
    return;
  }
  SetValue(0.0f);
  valueChanged.Invoke(value);
}

std::string OptionValueList::ShownText() const {
  if (isList) {
    // The index can lie outside the entries, for instance after ClearEntries, which leaves it
    // unchanged; the label is then empty.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<size_t>(selectedIndex)];
  }
  return engine::FormatInt(static_cast<int>(std::lround(value * 100.0f))) + " %";
}

void OptionValueList::Refresh() {
  if (valueLabel) valueLabel->SetText(ShownText());
}

void OptionList::Init() {
  // Guards against a second run, which would add each listener twice.
  if (initialised_) return;
  initialised_ = true;
  options = GetComponentsInChildren<OptionItem>(true);
  if (!scrollView) scrollView = GetComponentInParent<engine::ScrollRect>(true);
  for (size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    OptionItem& option = *options[i];
    // A click on the chosen value row changes its value, as its key does; another row is chosen.
    option.clicked.Add(this, [this, index] {
      auto item = GetOption(index);
      // Read before Select, which highlights the row and would make a first click change the value
      // too.
      const bool chosen = item && item->IsHighlighted();
      Select(index, true);
      if (auto* values = dynamic_cast<OptionValueList*>(item.get()); values && chosen) values->StepAround();
    });
    option.fourth.Add(this, [this] { ClearHighlights(); });
    option.fifth.Add(this, [this, index] {
      if (auto item = GetOption(index)) item->HandleAction(0);
    });
    option.second.Add(this, [] {});
    option.third.Add(this, [] {});
  }
  // Under controller input the current row is lit from the start; with a pointer nothing is lit
  // until a row is chosen.
  if (IsControllerInput()) Select(selectedIndex, false);
}

bool OptionList::IsControllerInput() { return HandlerRegistry::LastSource() != InputSource::Injected; }

void OptionList::Select(int index, bool withSound) {
  if (locked || !OptionsScreen::Instance()) return;
  // Clearing every row first keeps at most one lit. An index outside the list leaves none lit and
  // passes the hint bar an empty list.
  for (const auto& option : options) {
    if (option) option->SetHighlight(false);
  }
  selectedIndex = index;
  auto option = GetOption(index);
  if (option) option->SetHighlight(true);
  if (withSound) SoundCues::Play5(1.0f);
  if (auto bar = OptionsScreen::Instance()->GetHintBar()) {
    bar->ShowOnly(option ? option->GetHintIds() : std::vector<int32_t>{});
  }
  if (IsControllerInput()) ScrollTo(index);
}

void OptionList::Step(int delta) {
  const int count = Count();
  if (count == 0) return;
  int index = selectedIndex;
  // Tries each row at most once, ending on the current one, so a list with all rows hidden stops
  // without a change. With 3 rows and row 0 hidden, down from 2 lands on 1.
  for (int tried = 0; tried < count; ++tried) {
    index = ((index + delta) % count + count) % count;
    auto option = GetOption(index);
    if (option && option->gameObject()->activeSelf()) {
      Select(index, true);
      return;
    }
  }
}

void OptionList::SelectPrevious() { Step(-1); }
void OptionList::SelectNext() { Step(1); }

void OptionList::ForwardAction(int index, int action) {
  if (auto option = GetOption(index)) option->HandleAction(action);
}

void OptionList::ClearHighlights() {
  if (locked) return;
  // selectedIndex is kept, so the next step continues from the last chosen row.
  for (const auto& option : options) {
    if (option) option->SetHighlight(false);
  }
}

engine::Ref<OptionItem> OptionList::GetOption(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return options[static_cast<size_t>(index)];
}

void OptionList::ScrollTo(int index) {
  if (!scrollView || options.empty() || !scrollView->content()) return;
  auto first = engine::RefCast<engine::RectTransform>(options[0]->transform());
  auto viewport = scrollView->viewport() ? scrollView->viewport()
                                         : engine::RefCast<engine::RectTransform>(scrollView->transform());
  if (!first || !viewport) return;
  const float h = first->rect().height;
  const float range = scrollView->content()->rect().height - viewport->rect().height;
  if (range <= 0.0f) {
    scrollView->set_verticalNormalizedPosition(1.0f);
    return;
  }
  // Half a row above the chosen one stays in view. With h = 72 and range = 200, index 2 gives an
  // offset of 108 and a target of 1 - 0.54 = 0.46, where 1 is the top.
  const float offset = std::clamp((static_cast<float>(index) - 0.5f) * h, 0.0f, range);
  engine::Ref<engine::ScrollRect> view = scrollView;
  // The tween runs on after this call, so both lambdas hold their own reference and check it at
  // each use.
  engine::tween::DOTween::To([view] { return view ? view->verticalNormalizedPosition() : 1.0f; },
                             [view](float v) {
                               if (view) view->set_verticalNormalizedPosition(v);
                             },
                             1.0f - offset / range, kScrollSeconds);
}

void OptionList::Hide(const engine::Component* component) {
  if (component) component->gameObject()->SetActive(false);
}

}  // namespace riposte
