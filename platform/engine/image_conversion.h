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
  // False (the texture unchanged) for bytes that are neither PNG nor JPEG.
  static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
