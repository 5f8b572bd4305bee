#include "platform/engine/screen.h"

#include <mutex>

namespace engine {
namespace {

EngineSettings& Settings() {
  return EngineSettings::Current();
}

struct ScreenState {
  std::mutex mutex;
  std::vector<Screen::ResolutionRequest> requests;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() {
  return Settings().screen_width;
}
int Screen::height() {
  return Settings().screen_height;
}
float Screen::dpi() {
  return Settings().screen_dpi;
}
bool Screen::fullScreen() {
  return Settings().full_screen;
}
void Screen::set_fullScreen(bool full) {
  Settings().full_screen = full;
}
int Screen::sleepTimeout() {
  return Settings().sleep_timeout;
}
void Screen::set_sleepTimeout(int timeout) {
  Settings().sleep_timeout = timeout;
}
ScreenOrientation Screen::orientation() {
  return Settings().orientation;
}
void Screen::set_orientation(ScreenOrientation orientation) {
  Settings().orientation = orientation;
}

Rect Screen::safeArea() {
  const auto& s = Settings();
  if (s.safe_area) return *s.safe_area;
  return Rect(0.0f, 0.0f, static_cast<float>(s.screen_width), static_cast<float>(s.screen_height));
}

void Screen::SetResolution(int width, int height, bool fullscreen, int preferred_refresh_rate) {
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.requests.push_back({width, height, fullscreen, preferred_refresh_rate});
  }
  // A display refuses sizes it cannot show; keep the last good size then.
  if (width > 0 && height > 0) {
    Settings().screen_width = width;
    Settings().screen_height = height;
  }
  Settings().full_screen = fullscreen;
}

std::vector<Screen::ResolutionRequest> Screen::resolutionRequests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.requests;
}

void Screen::ResetForTests() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.requests.clear();
}

}  // namespace engine
