#pragma once
// The screen: size, density, sleep time-out and orientation, from EngineSettings. SetResolution
// is recorded and changes width and height at once (there is no display to wait for).
#include <vector>

#include "platform/engine/engine_settings.h"
#include "platform/engine/rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static void set_fullScreen(bool full);
  static int sleepTimeout();
  static void set_sleepTimeout(int timeout);
  static ScreenOrientation orientation();
  static void set_orientation(ScreenOrientation orientation);
  // The area free of notches and rounded corners, in pixels.
  static Rect safeArea();

  struct ResolutionRequest {
    int width;
    int height;
    bool fullscreen;
    int preferred_refresh_rate;
  };
  static void SetResolution(int width, int height, bool fullscreen, int preferred_refresh_rate = 0);
  static std::vector<ResolutionRequest> resolutionRequests();

  static void ResetForTests();  // forgets the recorded requests
};

}  // namespace engine
