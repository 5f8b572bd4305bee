#pragma once
// Kind 3: the pre-fight window of a fight set-up. It opens window 19 for the first opponent of
// the set-up whose record has a window object and runs the yes chain when the window ends on
// its taken path (its finished event), the no chain on its second button or when it closes any
// other way; one chain per run. It finishes when the chosen chain completes, at once when no
// opponent has a window object.
#include <array>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "quests/steps/branch_steps.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"
#include "ui/windows/window_manager.h"

namespace riposte {

// Registers kinds 3 and 55.
void RegisterWindowSteps();

// The answer of a window's two action buttons: one per listening, first or second; the
// handlers go with Stop or the helper.
class TwoButtonAnswer {
 public:
  ~TwoButtonAnswer() { Stop(); }
  // False, listening to nothing, when the window is not one with both buttons.
  bool Listen(const WindowRef& window, std::function<void(bool first)> onAnswer);
  void Stop();
  const WindowRef& Window() const { return window_; }

 private:
  void OnButton(bool first);
  WindowRef window_;
  std::function<void(bool)> onAnswer_;
  EventMap<int>::Callback firstHandler_;
  EventMap<int>::Callback secondHandler_;
  bool chosen_ = false;
};

// The answer of a finishing window: taken (its finished event) or left (its second button, or
// a close without either); one per listening, the handlers go with Stop or the helper.
class FinishAnswer {
 public:
  ~FinishAnswer() { Stop(); }
  // False, listening to nothing, when the window is no finishing window.
  bool Listen(const WindowRef& window, std::function<void(bool taken)> onAnswer);
  void Stop();
  const WindowRef& Window() const { return window_; }

 private:
  void OnAnswer(bool taken);
  WindowRef window_;
  engine::Ref<WindowButton> second_;
  std::function<void(bool)> onAnswer_;
  EventMap<int>::Callback secondHandler_;
  EventMap<WindowResult>::Callback closedHandler_;
  bool listening_ = false;
};

class InfoWindowStep : public BranchingStep {
 public:
  static constexpr int kKind = 3;
  std::string Key;
  std::string Count;
  std::string Flag;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  const WindowRef& Window() const { return answer_.Window(); }

 private:
  FinishAnswer answer_;
};

// Kind 55: adds a note to the screen-note list (a name already there adds nothing). Its
// parameters are templates kept as loaded and rendered at each start.
class AddScreenNoteStep : public ScriptedStep {
 public:
  static constexpr int kKind = 55;
  // The defaults of the later points, of the second text and of the style.
  static constexpr const char* kNoPoint = "-1";
  static constexpr const char* kNoText = "";
  static constexpr const char* kPictureType = "picture";
  static constexpr const char* kLayerWords[] = {"back", "middle", "front"};

  std::string Name;
  std::string Text;
  std::string Target;
  bool AutoPlace = true;
  std::array<std::string, 4> X;
  std::array<std::string, 4> Y;
  std::string Type;
  std::string Text2;
  std::string Size1;
  std::string Size2;
  std::string Layer;
  std::string Style;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
