#pragma once
// Stand-in for the native UI kit's alert and rating page. Each call is recorded as the alert
// would have been built, and the answer comes the way the device's would, as a native message to
// "IOSPopUp" / "onPopUpCallBack" carrying the pressed button's name (tests post it through the
// engine's native message queue). Any thread; an alert shown from the main thread is also drawn,
// as the device's is over the whole engine view: an overlay canvas above every other one with a
// dimmed ground and a panel of the title, the message and the buttons. A click on a button posts
// that answer and closes the overlay.
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class Font;
class GameObject;
}  // namespace engine

namespace native {

// Where the device sends the pressed button's name.
inline constexpr const char* kAlertObject = "IOSPopUp";
inline constexpr const char* kAlertMethod = "onPopUpCallBack";

struct AlertRecord {
  std::string title;
  std::string message;
  std::string button_list;           // as passed: names joined by '|'
  std::vector<std::string> buttons;  // the buttons the alert shows, in order
};

// An alert as the game shows it: the kit's three texts and the font the drawn texts use (the
// game's interface font); a plain font when null.
struct AlertRequest {
  std::string title;
  std::string message;
  std::string button_list;  // names joined by '|', split as NativeShowAlert splits them
  engine::Ref<engine::Font> font;
};

class NativeAlerts {
 public:
  // Every alert shown so far, oldest first.
  static std::vector<AlertRecord> shown();
  // The alert shown last; empty record when none.
  static AlertRecord current();
  // The store ids of the rating pages opened so far.
  static std::vector<std::string> ratingPages();
  // The overlay drawing the open alert; null when none is open.
  static engine::Ref<engine::GameObject> overlay();
  // Shows the alert as NativeShowAlert does, its texts drawn in the request's font.
  static void Show(const AlertRequest& request);
  static void ResetForTests();
};

}  // namespace native

// showMessage:message:Actions: of the kit, drawn in the plain font. The list is split at every '|' (an empty text gives
// one empty name); 1 to 3 names become buttons, any other count none.
extern "C" void NativeShowAlert(const char* title, const char* message, const char* buttons);
// The answer reached the game by another way than the overlay's buttons: the overlay closes.
extern "C" void NativeDismissAlert();
// redirectToRatingPage: of the kit.
extern "C" void NativeOpenRatingPage(const char* app_id);
