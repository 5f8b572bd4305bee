#pragma once
// A picture as a player sees it, against a golden picture in the source tree within a small
// per-pixel tolerance (RIPOSTE_UPDATE_GOLDEN=1 writes it anew: `RIPOSTE_UPDATE_GOLDEN=1 make
// test` redraws every golden), and every text of the frame legible: at least 4.5:1 between its
// glyphs and what lay under them, and no text drawn over another (a child label meant to sit on
// its parent's excepted).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/atomic_file.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/time.h"
#include "platform/render/png_codec.h"
#include "platform/render/screen_capture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {

// The picture of a PNG file (a runner's --screenshot), or none with the reason.
inline std::optional<engine::render::RgbaImage> ReadPicture(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::render::DecodePng(bytes, error);
}

// The red, green and blue of one pixel.
inline std::array<int, 3> PixelAt(const engine::render::RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

// The part [x, x + width) x [y, y + height) of a picture (rows from the top), clipped to it: a
// golden of one thing on the screen, whatever moves around it.
inline engine::render::RgbaImage CropPicture(const engine::render::RgbaImage& image, int x, int y, int width,
                                             int height) {
  engine::render::RgbaImage part;
  x = std::max(0, x), y = std::max(0, y);
  part.width = std::max(0, std::min(width, image.width - x));
  part.height = std::max(0, std::min(height, image.height - y));
  part.pixels.reserve(static_cast<std::size_t>(part.width) * part.height * 4);
  for (int row = 0; row < part.height; ++row) {
    const std::uint8_t* from = image.at(x, y + row);
    part.pixels.insert(part.pixels.end(), from, from + static_cast<std::size_t>(part.width) * 4);
  }
  return part;
}

// The colour channels (alpha left out: the golden keeps none) that differ by more than the
// tolerance, in two pictures of one size.
inline std::size_t ChannelsOff(const engine::render::RgbaImage& a, const engine::render::RgbaImage& b) {
  std::size_t off = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    if (i % 4 == 3) continue;
    if (std::abs(int(a.pixels[i]) - int(b.pixels[i])) > 24) ++off;
  }
  return off;
}

// Two pictures alike: a few glyph edges may move, the picture as a whole may not.
inline void ExpectPicturesAlike(const engine::render::RgbaImage& shown, const engine::render::RgbaImage& expected,
                                const std::string& what) {
  ASSERT_EQ(shown.width, expected.width) << what;
  ASSERT_EQ(shown.height, expected.height) << what;
  const std::size_t off = ChannelsOff(shown, expected);
  EXPECT_LT(off, shown.pixels.size() / 200) << what << ": " << off << " channels off";
}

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
  ExpectPicturesAlike(shown, *expected, relative);
}

// No two texts of the last capture show over each other.
inline void ExpectNoTextOverText(const std::string& what) {
  for (const auto& o : engine::ScreenCapture::TextsOverTexts()) {
    ADD_FAILURE() << what << ": " << o.upper << " \"" << o.upperText << "\" is drawn over " << o.lower << " \""
                  << o.lowerText << "\" (" << o.pixels << " pixels of each show in the other's box)";
  }
}

// The texts drawn over texts in each screenshot a run takes (the runner keeps only its last
// capture's texts): watches the given frames after their screenshot and, on Report, fails once
// for each overlap with its frame.
class ScreenshotTextOverlaps {
 public:
  explicit ScreenshotTextOverlaps(std::set<long long> frames) : frames_(std::move(frames)) {
    // After the screenshot script's phase (order 1000) of the same frame.
    phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 2500, "screenshot text overlaps", [this] {
      const long long frame = engine::Time::frameCount();
      if (frames_.count(frame) == 0) return;
      for (const auto& o : engine::ScreenCapture::TextsOverTexts()) {
        found_.push_back("frame " + std::to_string(frame) + ": " + o.upper + " \"" + o.upperText + "\" is drawn over " +
                         o.lower + " \"" + o.lowerText + "\" (" + std::to_string(o.pixels) + " pixels)");
      }
    });
  }
  ~ScreenshotTextOverlaps() { engine::FramePhases::Remove(phase_); }
  ScreenshotTextOverlaps(const ScreenshotTextOverlaps&) = delete;
  ScreenshotTextOverlaps& operator=(const ScreenshotTextOverlaps&) = delete;

  // A frame the run did not reach took no picture: nothing to check there.
  void Report(const std::string& what) const {
    for (const std::string& line : found_) ADD_FAILURE() << what << ", " << line;
  }

 private:
  std::set<long long> frames_;
  std::vector<std::string> found_;
  engine::FramePhases::Id phase_ = 0;
};

// A picture (PNG bytes) against the golden one; the texts are those of the last capture.
inline void ExpectPictureLooksLikeGolden(const std::string& bytes, const std::string& relative) {
  std::string error;
  for (const auto& t : engine::ScreenCapture::lastTexts()) {
    if (t.pixels == 0) continue;  // nothing of it reached the screen
    EXPECT_GE(t.contrast, 4.5) << relative << " " << t.path << " \"" << t.text << "\"";
  }
  ExpectNoTextOverText(relative);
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
