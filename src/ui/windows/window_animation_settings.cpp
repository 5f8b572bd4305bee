/*
 * Holds the one shared settings object; resetting assigns the defaults in place, so references
 * stay valid.
 */
#include "ui/windows/window_animation_settings.h"


namespace riposte {

WindowAnimationSettings& WindowAnimationSettings::Current() {
  static WindowAnimationSettings settings;
  return settings;
}

void WindowAnimationSettings::ResetForTests() { Current() = WindowAnimationSettings(); }

}  // namespace riposte
