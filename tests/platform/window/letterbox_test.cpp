#include "platform/window/letterbox.h"

#include <gtest/gtest.h>

namespace engine::window {
namespace {

TEST(Letterbox, FitsWithTheAspectKeptAndCentred) {
  struct Case {
    int fw, fh, ow, oh;
    PixelRect want;
  } cases[] = {
      {1280, 720, 1280, 720, {0, 0, 1280, 720}},    // 1:1
      {1280, 720, 1920, 1080, {0, 0, 1920, 1080}},  // same aspect, larger
      {1280, 720, 1280, 1024, {0, 152, 1280, 720}}, // bars above and below
      {100, 200, 400, 200, {150, 0, 100, 200}},     // bars left and right
      {3, 2, 10, 10, {0, 2, 10, 6}},                // odd sizes round down, stay centred
      {0, 720, 100, 100, {0, 0, 0, 0}},             // nothing to show
  };
  for (const Case& c : cases) {
    const PixelRect r = FitLetterbox(c.fw, c.fh, c.ow, c.oh);
    EXPECT_EQ(r.x, c.want.x) << c.fw << "x" << c.fh << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(r.y, c.want.y) << c.fw << "x" << c.fh << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(r.w, c.want.w) << c.fw << "x" << c.fh << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(r.h, c.want.h) << c.fw << "x" << c.fh << " in " << c.ow << "x" << c.oh;
  }
}

// A high-density window: two drawable pixels per window unit.
TEST(Letterbox, WindowUnitsScaleToDrawablePixels) {
  const PixelRect dest = FitLetterbox(200, 100, 400, 200);
  const Vector2 p = WindowToScreen(50.0f, 25.0f, 200, 100, 400, 200, dest, 200, 100);
  EXPECT_FLOAT_EQ(p.x, 50.0f);
  EXPECT_FLOAT_EQ(p.y, 75.0f);
}

}  // namespace
}  // namespace engine::window
