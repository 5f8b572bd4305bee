#include "ui/widgets/toast_panel.h"

namespace riposte {
namespace {

engine::Ref<ToastPanel>& Slot() {
  static engine::Ref<ToastPanel> instance;
  return instance;
}

}  // namespace

engine::Ref<ToastPanel> ToastPanel::Existing() { return Slot(); }

void ToastPanel::Dismiss() {
  auto toast = Existing();
  if (toast && toast->IsShowing()) toast->Close(kAnimation);
}

void ToastPanel::CloseNow() {
  auto toast = Existing();
  if (toast && toast->IsShowing()) toast->Close(0.0f);
}

void ToastPanel::Close(float seconds) {
  (void)seconds;
  showing_ = false;
}

}  // namespace riposte
