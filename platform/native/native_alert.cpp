#include "platform/native/native_alert.h"

#include <mutex>

namespace native {

namespace {

struct NativeAlertState {
  std::mutex mutex;
  std::vector<AlertRecord> shown;
  std::vector<std::string> rating_pages;
};

NativeAlertState& SharedNativeAlertState() {
  static NativeAlertState state;
  return state;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    out.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

}  // namespace

std::vector<AlertRecord> NativeAlerts::shown() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().shown;
}

AlertRecord NativeAlerts::current() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().shown.empty() ? AlertRecord{}
                                                : SharedNativeAlertState().shown.back();
}

std::vector<std::string> NativeAlerts::ratingPages() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().rating_pages;
}

void NativeAlerts::ResetForTests() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  SharedNativeAlertState().shown.clear();
  SharedNativeAlertState().rating_pages.clear();
}

}  // namespace native

extern "C" void NativeShowAlert(const char* title, const char* message, const char* buttons) {
  native::AlertRecord record{
      title ? title : "", message ? message : "", buttons ? buttons : "", {}};
  auto names = native::Split(record.button_list);
  if (names.size() >= 1 && names.size() <= 3) record.buttons = std::move(names);
  std::lock_guard lock(native::SharedNativeAlertState().mutex);
  native::SharedNativeAlertState().shown.push_back(std::move(record));
}

extern "C" void NativeOpenRatingPage(const char* app_id) {
  std::lock_guard lock(native::SharedNativeAlertState().mutex);
  native::SharedNativeAlertState().rating_pages.push_back(app_id ? app_id : "");
}
