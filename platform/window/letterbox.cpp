/*
 * Fits a frame into the drawable and maps window points back to frame pixels, keeping no state.
 * The rectangle FitLetterbox returns is what WindowToScreen takes as dest, so both need the same
 * frame and drawable sizes.
 */
#include "platform/window/letterbox.h"

#include <cstdint>

namespace engine::window {

PixelRect FitLetterbox(int frame_w, int frame_h, int out_w, int out_h) {
  if (frame_w <= 0 || frame_h <= 0 || out_w <= 0 || out_h <= 0) return {};
  // Integer products decide which side binds, so an exact fit is exact.
  const int64_t lhs = static_cast<int64_t>(out_w) * frame_h;
  const int64_t rhs = static_cast<int64_t>(out_h) * frame_w;
  PixelRect r;
  if (lhs >= rhs) {  // the drawable is wider: bars left and right
    r.h = out_h;
    r.w = static_cast<int>(rhs / frame_h);
  } else {
    // A 1920x1080 frame in a 1000x1000 drawable: 1080000 < 1920000, so w is 1000, h is 1080000 /
    // 1920 = 562 and y is 219.
    r.w = out_w;
    r.h = static_cast<int>(lhs / frame_w);
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

Vector2 WindowToScreen(float wx, float wy, int window_w, int window_h, int drawable_w,
                       int drawable_h, const PixelRect& dest, int frame_w, int frame_h) {
  if (window_w <= 0 || window_h <= 0 || dest.w <= 0 || dest.h <= 0) return Vector2{wx, wy};
  // Window units become drawable pixels first, because dest is measured in those.
  const float px = wx * static_cast<float>(drawable_w) / static_cast<float>(window_w);
  const float py = wy * static_cast<float>(drawable_h) / static_cast<float>(window_h);
  const float sx = (px - static_cast<float>(dest.x)) * static_cast<float>(frame_w) / static_cast<float>(dest.w);
  const float sy_top = (py - static_cast<float>(dest.y)) * static_cast<float>(frame_h) / static_cast<float>(dest.h);
  return Vector2{sx, static_cast<float>(frame_h) - sy_top};
}

}  // namespace engine::window
