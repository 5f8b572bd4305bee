#include "ui/windows/window_animation_settings.h"

#include "platform/engine/test_resets.h"

namespace riposte {

WindowAnimationSettings& WindowAnimationSettings::Current() {
  static WindowAnimationSettings settings;
  static const bool reset_added = [] {
    engine::TestResets::Add("ui.window_animation_settings", [] { WindowAnimationSettings::ResetForTests(); });
    return true;
  }();
  (void)reset_added;
  return settings;
}

void WindowAnimationSettings::ResetForTests() { Current() = WindowAnimationSettings(); }

}  // namespace riposte
