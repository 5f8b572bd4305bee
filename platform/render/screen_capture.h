#pragma once
// The engine's ScreenCapture: a picture of the frame, drawn in software from the state the
// layer keeps (docs/engine.md, "Screenshots").
//
// CaptureScreenshot asks for a PNG of the screen's size at the end of the current frame (the
// engine's end-of-frame point); the file is written atomically. What is drawn, in order: the
// main camera's background, the scene renderers it sees (sprites, meshes, lines) through its
// matrices, then every canvas by sorting order with the meshes its graphics generated.
#include <string>
#include <vector>

#include "platform/render/png_codec.h"

namespace engine {

class ScreenCapture {
 public:
  // Written at the end of this frame (every name asked for gets the same picture); an empty
  // name is refused with an error log.
  static void CaptureScreenshot(const std::string& filename);
  static std::vector<std::string> pendingScreenshots();

  // The frame as it stands now, Screen::width() x Screen::height() (empty for a screen
  // without pixels).
  static render::RgbaImage RenderFrame();
  // RenderFrame as PNG bytes (RGB); empty with a reason on failure.
  static std::string EncodeFrame(std::string* error = nullptr);
  // Renders now and writes the PNG atomically.
  static bool WriteScreenshot(const std::string& filename, std::string* error = nullptr);

  // Where the DejaVu fonts are read from (GlyphCells::kDefaultFontFolder until set).
  static void SetFontFolder(std::string folder);
  static std::string fontFolder();
};

}  // namespace engine
