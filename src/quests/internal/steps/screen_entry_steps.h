#pragma once
// Steps that bring a screen to a tab or an entry, or change the open windows: the inventory
// screen at a tab with an entry selected (69), an entry selected on the screen that shows a
// section (20), and the overlay child of open windows shown or hidden (101). The first two
// wait for the next screen change when their screen is still coming. The league pointer (112)
// points at the hub's league button until it is pressed, the list screen has a notice or the
// game goes offline.
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 20, 69, 101 and 112.
void RegisterScreenEntrySteps();

// A step that may wait for the next screen change; the wait ends with the step.
class ScreenWaitStep : public ScriptedStep {
 public:
  ~ScreenWaitStep() override;
  bool IsWaiting() const { return waiting_; }

 protected:
  bool IsKindObject() const override { return true; }
  void WaitForScreen();
  void StopWaiting();
  // The next screen change while waiting.
  virtual void OnScreenChanged() = 0;

 private:
  bool waiting_ = false;
  engine::Event<int>* event_ = nullptr;
};

class SelectScreenEntryStep : public ScreenWaitStep {
 public:
  static constexpr int kKind = 20;
  static constexpr const char* kSectionAttribute = "section";
  static constexpr const char* kEntryAttribute = "entry";
  std::string Section;
  std::string Entry;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  // The inventory slot of a section code: codes 1 to 8 give 0, 1, 2, 3, 4, 5, 7, 6; others 8.
  static int SlotOf(int code);
  // The detail screen's tab of a section code: code - 10, at most 4.
  static int TabOf(int code) { return code - 10 > 4 ? 4 : code - 10; }

 protected:
  void OnScreenChanged() override;

 private:
  // False when the screen's object is not there yet.
  bool Select();
  int code_ = 0;
  int screen_ = 10;
};

class ShowScreenTabStep : public ScreenWaitStep {
 public:
  static constexpr int kKind = 69;
  static constexpr const char* kTabAttribute = "tab";
  static constexpr const char* kDefaultTab = "weapons";
  std::string Tab = kDefaultTab;
  std::string Item;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  void OnScreenChanged() override;

 private:
  int code_ = 0;
  std::string item_;
  bool selectOnChange_ = false;
};

class WindowChildToggleStep : public ScriptedStep {
 public:
  static constexpr int kKind = 101;
  // The `window` word for every window and the `mode` word for every match.
  static constexpr const char* kEveryWindow = "all";
  static constexpr const char* kEveryMatch = "all";
  static constexpr const char* kDefaultMode = "first";
  static constexpr const char* kWindowAttribute = "window";
  static constexpr const char* kShowAttribute = "show";
  // Class names keep only what follows the last separator.
  static constexpr const char* kSeparator = "::";
  bool EveryMatch = false;
  std::string Window;
  bool Show = false;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class HubButtonPointerStep : public ScriptedStep {
 public:
  static constexpr int kKind = 112;
  // The pointer's offset from the button, and its angle in degrees.
  float X = -50.0f;
  float Y = 0.0f;
  float Angle = 0.0f;

  ~HubButtonPointerStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  bool IsWaiting() const { return waiting_; }
  const engine::Ref<engine::Button>& PointedButton() const { return button_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnDone();
  // Releases the button, the notice and offline handlers and the pointer; forgets the button.
  void CleanUp();

  std::shared_ptr<ListNoticeView> notices_;
  std::shared_ptr<OnlineClientView> online_;
  engine::Ref<engine::Button> button_;
  engine::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  int noticeHandle_ = 0;
  int offlineHandle_ = 0;
  bool waiting_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
