#pragma once
// The engine's ImageConversion.LoadImage: an encoded PNG or JPEG into a texture. The stand-in
// takes the size from the file's header and keeps the bytes as the texture's image (screenshots
// draw PNGs); every texture it fills is 32-bit colour with alpha, without mipmaps.
#include <cstdint>
#include <span>

namespace engine {

class Texture2D;

class ImageConversion {
 public:
  // The sizes the renderer's picture reader draws.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

  // False (the texture unchanged) for bytes that are neither PNG nor JPEG, and for a header
  // whose size is empty or larger than the renderer draws.
  static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
