#pragma once
// A picture as a player sees it, against a golden picture in the source tree within a small
// per-pixel tolerance (RIPOSTE_UPDATE_GOLDEN=1 writes it anew: `RIPOSTE_UPDATE_GOLDEN=1 make
// test` redraws every golden), and every text of the frame legible: at least 4.5:1 between its
// glyphs and what lay under them, no text drawn over another (a child label meant to sit on
// its parent's excepted), and none whose letters leave its rect or are cut by a mask over it.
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
#include "platform/engine/screen.h"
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

// Two pictures alike: the drawing is deterministic, so only a handful of edge pixels may move.
// A changed label, icon or button is well over the bound: its golden is stale, drawn anew and
// looked at, never passed.
inline void ExpectPicturesAlike(const engine::render::RgbaImage& shown, const engine::render::RgbaImage& expected,
                                const std::string& what) {
  ASSERT_EQ(shown.width, expected.width) << what;
  ASSERT_EQ(shown.height, expected.height) << what;
  const std::size_t off = ChannelsOff(shown, expected);
  EXPECT_LT(off, shown.pixels.size() / 10000 + 1) << what << ": " << off << " channels off";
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

// The texts of a capture whose letters leave their box, one line each: ink outside the text's
// own rect, or glyphs a mask over it cuts off (by more than a pixel across, or a fifth of a
// line up or down). The screen's edges are no mask: a plate sliding in passes them. Nor is a
// mask that cuts the text's box itself on one side only: a list's row scrolled half out of its
// view, whose letters are whole inside their box; a box wider than its mask on both sides is cut.
inline std::vector<std::string> TextsOutOfTheirBoxes(const std::vector<engine::ScreenCapture::TextReport>& texts,
                                                     int screenWidth, int screenHeight) {
  std::vector<std::string> out;
  const auto at = [](float x0, float y0, float x1, float y1) {
    return std::to_string(static_cast<int>(x0)) + "," + std::to_string(static_cast<int>(y0)) + " to " +
           std::to_string(static_cast<int>(x1)) + "," + std::to_string(static_cast<int>(y1));
  };
  for (const auto& t : texts) {
    if (t.pixels == 0) continue;
    int outside = 0;
    for (const auto& [where, colour] : t.ink) {
      const float x = static_cast<float>(where % 65536u) + 0.5f, y = static_cast<float>(where / 65536u) + 0.5f;
      if (x < t.rectX0 - 1.0f || x > t.rectX1 + 1.0f || y < t.rectY0 - 1.0f || y > t.rectY1 + 1.0f) ++outside;
    }
    const std::string what = t.path + " \"" + t.text + "\"";
    if (outside > 0)
      out.push_back(what + ": " + std::to_string(outside) + " pixels of ink outside its rect (" +
                    at(t.rectX0, t.rectY0, t.rectX1, t.rectY1) + ")");
    const float line = (t.glyphY1 - t.glyphY0) * 0.2f;
    const float left = static_cast<float>(t.clipX0), right = static_cast<float>(t.clipX1);
    const float bottom = static_cast<float>(t.clipY0), top = static_cast<float>(t.clipY1);
    const bool boxLeft = t.rectX0 < left - 1.0f, boxRight = t.rectX1 > right + 1.0f;
    const bool boxBottom = t.rectY0 < bottom - 1.0f, boxTop = t.rectY1 > top + 1.0f;
    if ((t.clipX0 > 0 && t.glyphX0 < left - 1.0f && !(boxLeft && !boxRight)) ||
        (t.clipX1 < screenWidth && t.glyphX1 > right + 1.0f && !(boxRight && !boxLeft)) ||
        (t.clipY0 > 0 && t.glyphY0 < bottom - line && !(boxBottom && !boxTop)) ||
        (t.clipY1 < screenHeight && t.glyphY1 > top + line && !(boxTop && !boxBottom)))
      out.push_back(what + ": cut by the mask over it (glyphs " + at(t.glyphX0, t.glyphY0, t.glyphX1, t.glyphY1) +
                    ", mask " + at(static_cast<float>(t.clipX0), static_cast<float>(t.clipY0),
                                   static_cast<float>(t.clipX1), static_cast<float>(t.clipY1)) + ")");
  }
  return out;
}

// The texts of a capture whose layout dropped words its box had no room for, with no ellipsis
// to say so: the dropped words leave no ink, so only the layout shows them missing. Markup tags
// and spaces left out are nothing lost.
inline std::vector<std::string> TextsCutWithoutEllipsis(const std::vector<engine::ScreenCapture::TextReport>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) {
    if (t.pixels == 0 || t.dropped.empty()) continue;
    std::string lost;
    bool inTag = false;
    for (char c : t.dropped) {
      if (c == '<') inTag = true;
      if (!inTag && c != ' ' && c != '\n' && c != '\t') lost += c;
      if (c == '>') inTag = false;
    }
    if (lost.empty()) continue;
    std::string shown = t.laidOut.substr(0, t.laidOut.size() - t.dropped.size());
    while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n')) shown.pop_back();
    if (shown.ends_with("\u2026") || shown.ends_with("...")) continue;
    out.push_back(t.path + " \"" + t.text + "\": its box drops \"" + t.dropped + "\" with no ellipsis");
  }
  return out;
}

inline std::vector<std::string> TextsCutWithoutEllipsis() {
  return TextsCutWithoutEllipsis(engine::ScreenCapture::lastTexts());
}

inline std::vector<std::string> TextsOutOfTheirBoxes() {
  return TextsOutOfTheirBoxes(engine::ScreenCapture::lastTexts(), engine::Screen::width(), engine::Screen::height());
}

// No text of the last capture leaves its box.
inline void ExpectTextsInTheirBoxes(const std::string& what) {
  for (const std::string& line : TextsOutOfTheirBoxes()) ADD_FAILURE() << what << ": " << line;
}

// No two texts of the last capture show over each other.
inline void ExpectNoTextOverText(const std::string& what) {
  for (const auto& o : engine::ScreenCapture::TextsOverTexts()) {
    ADD_FAILURE() << what << ": " << o.upper << " \"" << o.upperText << "\" is drawn over " << o.lower << " \""
                  << o.lowerText << "\" (" << o.pixels << " pixels of each show in the other's box)";
  }
}

// The texts drawn over texts, or out of their boxes, in each screenshot a run takes (the runner
// keeps only its last capture's texts): watches the given frames after their screenshot and, on
// Report, fails once for each with its frame.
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
      for (const std::string& line : TextsOutOfTheirBoxes()) found_.push_back("frame " + std::to_string(frame) + ": " + line);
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
  ExpectTextsInTheirBoxes(relative);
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
