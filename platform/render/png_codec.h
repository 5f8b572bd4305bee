#pragma once
// PNG in and out for the software renderer, through libpng. Images are 8-bit RGBA, rows from
// the top. Reading bounds the header's size before any pixel memory is taken.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, row 0 on top

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() +
           (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
};

// Larger images are refused before decoding.
inline constexpr int kMaxPngSide = 16384;
inline constexpr std::int64_t kMaxPngPixels = std::int64_t{1} << 24;

// Decodes any PNG (palette, grey, 16-bit, interlaced) to RGBA; nullopt with a reason for
// damaged, truncated or oversized files.
std::optional<RgbaImage> DecodePng(std::string_view bytes, std::string* error = nullptr);

// Encodes RGB (alpha dropped) or RGBA; empty on failure. The same pixels give the same bytes.
std::string EncodePng(const RgbaImage& image, bool keepAlpha = false, std::string* error = nullptr);

}  // namespace engine::render
