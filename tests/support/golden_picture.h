#pragma once
// A picture as a player sees it, against a golden picture in the source tree within a small
// per-pixel tolerance (RIPOSTE_UPDATE_GOLDEN=1 writes it anew: `RIPOSTE_UPDATE_GOLDEN=1 make
// test` redraws every golden), and every text of the frame legible: at least 4.5:1 between its
// glyphs and what lay under them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/atomic_file.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {

// The shown picture against the golden file `relative` (under the source root).
inline void ExpectPictureLooksLikeGolden(const engine::render::RgbaImage& shown, const std::string& relative) {
  std::string error;
  if (const char* update = std::getenv("RIPOSTE_UPDATE_GOLDEN"); update && *update == '1') {
    const std::string bytes = engine::render::EncodePng(shown, false, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    ASSERT_TRUE(engine::WriteFileAtomic((SourceRoot() / relative).string(), bytes));
  }
  auto expected = engine::render::DecodePng(ReadSourceFile(relative), &error);
  ASSERT_TRUE(expected) << relative << ": " << error;
  ASSERT_EQ(shown.width, expected->width) << relative;
  ASSERT_EQ(shown.height, expected->height) << relative;
  std::size_t off = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    if (i % 4 == 3) continue;  // the golden keeps no alpha
    if (std::abs(int(shown.pixels[i]) - int(expected->pixels[i])) > 24) ++off;
  }
  // A few glyph edges may move; the picture as a whole may not.
  EXPECT_LT(off, shown.pixels.size() / 200) << relative << ": " << off << " channels off";
}

// A picture (PNG bytes) against the golden one; the texts are those of the last capture.
inline void ExpectPictureLooksLikeGolden(const std::string& bytes, const std::string& relative) {
  std::string error;
  for (const auto& t : engine::ScreenCapture::lastTexts()) {
    if (t.pixels == 0) continue;  // nothing of it reached the screen
    EXPECT_GE(t.contrast, 4.5) << relative << " " << t.path << " \"" << t.text << "\"";
  }
  auto shown = engine::render::DecodePng(bytes, &error);
  ASSERT_TRUE(shown) << error;
  ExpectPictureLooksLikeGolden(*shown, relative);
}

inline void ExpectFrameLooksLikeGolden(const std::string& relative) {
  std::string error;
  const std::string bytes = engine::ScreenCapture::EncodeFrame(&error);
  ASSERT_FALSE(bytes.empty()) << error;
  ExpectPictureLooksLikeGolden(bytes, relative);
}

}  // namespace riposte::testing
