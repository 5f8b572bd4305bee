#pragma once
// The message box (window 13) and the base of the other dialogs: a title, a body text, up to two
// buttons and an optional checkbox row. The checkbox reports 3 (ticked) and 4 (cleared) to the
// callback while the dialog stays open; the button or back result is reported once.
// OnlineDialogWindow (window 41) closes itself with 1 when the game goes offline.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/windows/window_base.h"

namespace riposte {

// The dialogs' argument record. The four alias flags start true.
struct DialogArgs {
  using Callback = std::function<void(const WindowResult&)>;

  DialogArgs() = default;
  DialogArgs(std::string title_, std::string body_, int buttonMode_, std::string firstCaption_,
             std::string secondCaption_, int firstStyle, int secondStyle, bool checkboxShown_,
             bool checkboxChecked_, std::string checkboxLabel, Callback callback_)
      : title(std::move(title_)),
        body(std::move(body_)),
        buttonMode(buttonMode_),
        firstCaption(std::move(firstCaption_)),
        secondCaption(std::move(secondCaption_)),
        firstButtonStyle(firstStyle),
        secondButtonStyle(secondStyle),
        checkboxShown(checkboxShown_),
        checkboxChecked(checkboxChecked_),
        checkboxLabelText(std::move(checkboxLabel)),
        callback(std::move(callback_)) {}

  std::string title;
  bool titleIsAlias = true;
  std::string body;
  bool bodyIsAlias = true;
  // The body as it stands, no markup read (it carries a player's name).
  bool bodyIsLiteral = false;
  int buttonMode = 0;
  std::string firstCaption;
  bool firstCaptionIsAlias = true;
  std::string secondCaption;
  bool secondCaptionIsAlias = true;
  int firstButtonStyle = 1;
  int secondButtonStyle = 0;
  bool checkboxShown = false;
  bool checkboxChecked = false;
  std::string checkboxLabelText;
  Callback callback;
};

// The arguments of dialog window 41; it takes those of every dialog as they are.
struct Dialog41Args : DialogArgs {
  using DialogArgs::DialogArgs;
};

class DialogWindow : public WindowBase {
 public:
  static constexpr const char* kTypeName = "DialogWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/DialogWindow";

  engine::Ref<LabelAlias> bodyLabel;
  engine::Ref<LabelAlias> checkboxLabel;
  engine::Ref<engine::Toggle> checkbox;
  // The panel under the texts: at least its built size, it grows to hold the title, the body
  // and the buttons a longer text pushes apart.
  engine::Ref<engine::RectTransform> panel;
  DialogArgs::Callback callback;
  std::string bodyText;
  bool bodyIsAlias = true;
  bool bodyIsLiteral = false;
  bool checkboxShown = false;
  bool checkboxChecked = false;
  std::string checkboxLabelText;
  bool centreCheckboxRow = true;
  bool placeCheckboxRow = true;
  float dialogWidth = 100.0f;

  void OpenFromArgs(const std::any& args) override;
  void Refresh() override;
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  virtual void SetBodyFontSize(int size);
  virtual void LayoutDialog();
  virtual void LayoutBody();
  virtual void PlaceElements();
  void LayoutCheckbox(bool checked, const std::string& labelText);
  void FitPanel(float titleBottom, float buttonsCentre);
  void OnCheckboxChanged(bool checked);

  const engine::Ref<LabelAlias>& get_BodyLabel() const { return bodyLabel; }
  bool get_CheckboxShown() const { return checkboxShown; }
  void set_CheckboxShown(bool shown) { checkboxShown = shown; }

  // Registers the built-in prefab of window 13 with the root; idempotent.
  static void RegisterPrefab();
  // The dialog's parts (dimmed screen, panel, body, title, buttons, checkbox row) under the root
  // of a window built by code.
  static void BuildParts(engine::GameObject& root, DialogWindow& window);

  std::string DumpState() const override;

 private:
  bool bodySizedByCaller_ = false;
};

// Window 14: a dialog whose text scrolls; with the gate on, its buttons wait until the text was
// read (less than kMinRemaining units left below the view).
class ValueDialogWindow : public DialogWindow {
 public:
  static constexpr const char* kTypeName = "ValueDialogWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ValueDialogWindow";
  static constexpr float kMinRemaining = 300.0f;

  float minRemaining = kMinRemaining;
  engine::Ref<engine::Slider> scrollBar;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::RectTransform> viewport;
  bool scrollGate = true;

  void OpenFromArgs(const std::any& args) override;
  void LayoutDialog() override;
  // A drag or scroll of the text by a vertical delta.
  void Scroll(float delta);
  bool Overflows() const;
  void ApplyScroll();

  static void RegisterPrefab();

 private:
  float contentHeight_ = 0.0f;
};

class OnlineDialogWindow : public DialogWindow {
 public:
  static constexpr const char* kTypeName = "OnlineDialogWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/OnlineDialogWindow";

  // The online client's went-offline event is the hosts' (`UiHosts::offlineEvent`; none: never).

  void OpenFromArgs(const std::any& args) override;
  void TearDown() override;
  void OnWentOffline();

  static void RegisterPrefab();

 private:
  engine::Event<>* subscribed_ = nullptr;
};

}  // namespace riposte
