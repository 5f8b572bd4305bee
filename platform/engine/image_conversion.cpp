/*
 * Checks the probed size first and touches the texture only once it passes, so a refused image
 * leaves the texture as it was.
 */
#include "platform/engine/image_conversion.h"

#include <memory>
#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/media_probe.h"

namespace engine {

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes) {
  const auto size = media::ProbeImage(bytes);
  if (!size || size->width < 1 || size->height < 1 || size->width > kMaxSide || size->height > kMaxSide) return false;
  // Sides can pass alone and still fail here: 16384 by 16384 is 268435456 pixels, above the
  // 16777216 allowed.
  if (std::int64_t{size->width} * size->height > kMaxPixels) return false;
  texture.Reinitialize(size->width, size->height);
  texture.set_encodedImage(std::make_shared<const std::string>(
      reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace engine
