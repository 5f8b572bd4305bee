#pragma once
// Screen 7's lists of options, for pointer and controller alike: one option is highlighted at a
// time, up and down move the highlight past hidden options and wrap, the list scrolls to keep
// it in view under controller input, and the screen's hint bar shows the option's hints. An
// option reacts to the numbered input actions through its bindings. Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/scroll_rect.h"
#include "ui/text/label_alias.h"

namespace riposte {

struct ActionBinding {
  // One name per input action, in action order (the names option prefabs bind by).
  static constexpr std::array<std::string_view, 24> kActionNames = {
      "confirm",     "back",       "face3",       "face4",        "right",       "left",
      "up",          "down",       "stick_right", "stick_left",   "stick_up",    "stick_down",
      "look_right",  "look_left",  "look_up",     "look_down",    "stick_press", "look_press",
      "left_bumper", "left_trigger", "right_bumper", "right_trigger", "select",  "start"};
  // The action of a name, any letter case; -1 for none.
  static int ParseAction(std::string_view name);

  int32_t action = 0;
  engine::Event<> event;

  // Confirm and back play the button sound first.
  void Run() const;
};

class OptionItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Component> highlight;
  std::vector<ActionBinding> bindings;
  std::vector<int32_t> hintIds;
  engine::Event<> clicked, second, third, fourth, fifth;

  // The first binding of the action runs; none, nothing.
  virtual void HandleAction(int action);
  // A name that is no action counts as back (1).
  void HandleActionNamed(std::string_view name);
  bool IsHighlighted() const;
  void SetHighlight(bool on);
  // A pointer click: the input counts as pointer input from now on.
  void OnClicked();
  void RaiseSecond() { second.Invoke(); }
  void RaiseThird() { third.Invoke(); }
  // Fourth clears the list's highlights, fifth confirms the option.
  void RaiseFourth() { fourth.Invoke(); }
  void RaiseFifth() { fifth.Invoke(); }
  const std::vector<int32_t>& GetHintIds() const { return hintIds; }
  // The binding of the action, made when missing.
  engine::Event<>& Bind(int action);
};

// The value and list options: a float value 0..1 stepped by left and right, or a list of entry
// texts cycled by them; the label shows the entry, or the value in percent.
class OptionValueList : public OptionItem {
 public:
  static constexpr float kStep = 0.1f;
  static constexpr int kRight[3] = {4, 8, 12};
  static constexpr int kLeft[3] = {5, 9, 13};

  engine::Ref<LabelAlias> valueLabel;
  bool isList = false;
  std::vector<std::string> entries;
  int32_t selectedIndex = 0;
  float value = 0.0f;
  engine::Event<int> selectionChanged;
  engine::Event<float> valueChanged;

  void ClearEntries() { entries.clear(); }
  void AddEntry(std::string text) { entries.push_back(std::move(text)); }
  void SetSelectedIndex(int index);
  void SetValue(float v);
  void HandleAction(int action) override;
  // One step on, as a press of the pointer makes it: a list to its next entry, a volume up,
  // from full back to none.
  void StepAround();
  std::string ShownText() const;

 private:
  void Refresh();
};

class OptionList : public engine::MonoBehaviour {
 public:
  static constexpr float kScrollSeconds = 0.1f;

  std::vector<engine::Ref<OptionItem>> options;
  engine::Ref<engine::ScrollRect> scrollView;
  int32_t selectedIndex = 0;
  bool locked = false;

  void Start() override { Init(); }
  void Init();
  void Select(int index, bool withSound);
  void SelectCurrent() { Select(selectedIndex, false); }
  void SelectPrevious();
  void SelectNext();
  void ForwardAction(int index, int action);
  void SetLocked(bool value) { locked = value; }
  void ClearHighlights();
  engine::Ref<OptionItem> GetOption(int index) const;
  int Count() const { return static_cast<int>(options.size()); }
  // Without a range to scroll the list stays at the top.
  void ScrollTo(int index);
  static void Hide(const engine::Component* component);
  // Pointer input is device 0; anything else is a controller.
  static bool IsControllerInput();

 private:
  void Step(int delta);
  bool initialised_ = false;
};

}  // namespace riposte
