#pragma once
// The simple modal alert: a title, a message and at most three named buttons, each with its
// own handler, plus an optional close handler. Shown through the platform's alert: a host
// component on an object named "IOSPopUp" passes the button names to the native call and gets
// the pressed name back as the native message "onPopUpCallBack". Main thread.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"

namespace riposte {

class NativeDialog : public std::enable_shared_from_this<NativeDialog> {
 public:
  using ButtonHandler = std::function<void()>;
  using ButtonList = std::vector<std::pair<std::string, ButtonHandler>>;

  static constexpr std::size_t kMaxButtons = 3;
  // The answer that stands for closing the alert without a button (the native dismiss).
  static constexpr const char* kCloseName = "0";

  NativeDialog(std::string title, std::string message);
  virtual ~NativeDialog() = default;

  // Refused with a warning when three buttons are there, the name is taken, or the name holds
  // '|' (the separator of the native button list).
  void AddButton(std::string name, ButtonHandler handler);
  void SetCloseHandler(ButtonHandler handler);

  const std::string& Title() const { return title_; }
  const std::string& Message() const { return message_; }
  // In the order they were added.
  const ButtonList& Buttons() const { return buttons_; }

  // A new host each time; the dialog stays alive through the host's listener until the answer.
  void Show();
  // Runs the handler of the named button, or the close handler for the close name.
  void OnButton(const std::string& name);

 private:
  ButtonList buttons_;
  ButtonHandler close_handler_;
  std::string title_;
  std::string message_;
};

class NativePopup : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "IOSPopUp";
  static constexpr const char* kAnswerMethod = "onPopUpCallBack";

  NativePopup();
  const char* TypeName() const override { return "NativePopup"; }

  // A new object named "IOSPopUp" with the component holding the three values.
  static engine::Ref<NativePopup> Create(std::string title, std::string message,
                                         std::vector<std::string> buttons);
  // Keeps the host across scene loads and calls the native alert.
  void Show();
  // The native answer: raises OnComplete with the name, then destroys the host.
  void OnPopUpCallBack(const std::string& name);

  // Raised with the chosen name.
  engine::Event<const std::string&>& OnComplete() { return on_complete_; }

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::vector<std::string>& buttons() const { return buttons_; }
  // The names joined by '|'.
  std::string ButtonListText() const;

 private:
  std::string title_;
  std::string message_;
  std::vector<std::string> buttons_;
  engine::Event<const std::string&> on_complete_;
};

// The rating prompt: three buttons, added in the order third, second, first label. The first
// label opens the store's rating page and runs the rate callback; the second and third labels
// run their callbacks.
class RateDialog : public NativeDialog {
 public:
  using Callback = std::function<void()>;

  RateDialog(std::string title, std::string message, std::string first_label,
             std::string second_label, std::string third_label);

  RateDialog& SetSecondAction(Callback callback);
  RateDialog& SetThirdAction(Callback callback);
  RateDialog& SetRateAction(Callback callback);
  RateDialog& SetStoreId(std::string id);

 private:
  // Shared with the button handlers, so they hold even when the dialog is copied for showing.
  struct Actions {
    Callback second;
    Callback third;
    Callback rate;
    std::string store_id;
  };
  std::shared_ptr<Actions> actions_;
};

}  // namespace riposte
