// The screenshot renderer decodes the PNG files of the resources and bundles.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/render/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto image = engine::render::DecodePng(bytes, &error);
  if (!image) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // A decoded image is within the bounds and holds exactly its pixels; it encodes again.
  if (image->width <= 0 || image->height <= 0 || image->width > engine::render::kMaxPngSide ||
      image->height > engine::render::kMaxPngSide ||
      image->pixels.size() !=
          static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
    __builtin_trap();
  }
  if (engine::render::EncodePng(*image, true).empty()) __builtin_trap();
  return 0;
}
