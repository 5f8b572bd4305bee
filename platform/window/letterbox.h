#pragma once
// Where a frame goes in the window: scaled to fit with its aspect kept and centred (black bars
// on the two free sides), and the way back from a window pixel to a screen pixel.
#include "platform/engine/vector2.h"

namespace engine::window {

struct PixelRect {
  int x = 0;
  int y = 0;  // from the top, as the window counts
  int w = 0;
  int h = 0;
};

// The frame's place in a drawable of out_w x out_h pixels; a frame that fits exactly is 1:1.
PixelRect FitLetterbox(int frame_w, int frame_h, int out_w, int out_h);

// A point in window coordinates (what mouse events carry, y down; a high-density window has
// more drawable pixels than window units) as a screen pixel of the frame, from its bottom-left
// corner as the engine counts. Points on the bars land outside 0..frame size.
Vector2 WindowToScreen(float wx, float wy, int window_w, int window_h, int drawable_w,
                       int drawable_h, const PixelRect& dest, int frame_w, int frame_h);

}  // namespace engine::window
