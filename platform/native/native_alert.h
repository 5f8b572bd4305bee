#pragma once
// Stand-in for the native UI kit's alert and rating page. Nothing is shown: each call is
// recorded as the alert would have been built, and the answer comes the way the device's
// would, as a native message to "IOSPopUp" / "onPopUpCallBack" carrying the pressed button's
// name (tests post it through the engine's native message queue). Any thread.
#include <string>
#include <vector>

namespace native {

struct AlertRecord {
  std::string title;
  std::string message;
  std::string button_list;           // as passed: names joined by '|'
  std::vector<std::string> buttons;  // the buttons the alert shows, in order
};

class NativeAlerts {
 public:
  // Every alert shown so far, oldest first.
  static std::vector<AlertRecord> shown();
  // The alert shown last; empty record when none.
  static AlertRecord current();
  // The store ids of the rating pages opened so far.
  static std::vector<std::string> ratingPages();
  static void ResetForTests();
};

}  // namespace native

// showMessage:message:Actions: of the kit. The list is split at every '|' (an empty text gives
// one empty name); 1 to 3 names become buttons, any other count none.
extern "C" void NativeShowAlert(const char* title, const char* message, const char* buttons);
// redirectToRatingPage: of the kit.
extern "C" void NativeOpenRatingPage(const char* app_id);
