/*
 * Answers screen queries straight from the current EngineSettings, so a setter or SetResolution
 * shows up in the next getter call. Separately, a process-wide list logs each SetResolution call
 * in order, and its mutex is held for every access to that list.
 */
#include "platform/engine/screen.h"

#include <mutex>

namespace engine {
namespace {

EngineSettings& ScreenSettings() {
  return EngineSettings::Current();
}

struct ScreenState {
  std::mutex mutex;
  std::vector<Screen::ResolutionRequest> requests;
};

ScreenState& SharedScreenState() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() {
  return ScreenSettings().screen_width;
}
int Screen::height() {
  return ScreenSettings().screen_height;
}
float Screen::dpi() {
  return ScreenSettings().screen_dpi;
}
bool Screen::fullScreen() {
  return ScreenSettings().full_screen;
}
void Screen::set_fullScreen(bool full) {
  ScreenSettings().full_screen = full;
}
int Screen::sleepTimeout() {
  return ScreenSettings().sleep_timeout;
}
void Screen::set_sleepTimeout(int timeout) {
  ScreenSettings().sleep_timeout = timeout;
}
ScreenOrientation Screen::orientation() {
  return ScreenSettings().orientation;
}
void Screen::set_orientation(ScreenOrientation orientation) {
  ScreenSettings().orientation = orientation;
}

// Without an explicit safe area the whole screen counts as safe, so the result follows
// SetResolution: after 800 by 600 it is (0, 0, 800, 600).
Rect Screen::safeArea() {
  const auto& s = ScreenSettings();
  if (s.safe_area) return *s.safe_area;
  return Rect(0.0f, 0.0f, static_cast<float>(s.screen_width), static_cast<float>(s.screen_height));
}

// The request is recorded as given, even when its size is refused. A call with (0, 1080, true) is
// logged and turns full_screen on, but leaves both stored dimensions alone.
void Screen::SetResolution(int width, int height, bool fullscreen, int preferred_refresh_rate) {
  {
    auto& s = SharedScreenState();
    std::lock_guard lock(s.mutex);
    s.requests.push_back({width, height, fullscreen, preferred_refresh_rate});
  }
  // A display refuses sizes it cannot show; keep the last good size then.
  if (width > 0 && height > 0) {
    ScreenSettings().screen_width = width;
    ScreenSettings().screen_height = height;
  }
  ScreenSettings().full_screen = fullscreen;
}

std::vector<Screen::ResolutionRequest> Screen::resolutionRequests() {
  auto& s = SharedScreenState();
  std::lock_guard lock(s.mutex);
  // The copy is made while the lock is still held.
  return s.requests;
}

void Screen::ResetForTests() {
  auto& s = SharedScreenState();
  std::lock_guard lock(s.mutex);
  s.requests.clear();
}

}  // namespace engine
