/*
 * Converts between PNG bytes and tightly packed RGBA pixels with libpng's simplified png_image
 * interface. Both directions fill a png_image, make two libpng calls on it and release it on every
 * path out after the first call. Decoding reads the header first and the pixels second; encoding
 * measures first and writes second. Failures leave a reason through the optional error string,
 * with libpng's own message where it has one.
 */
#include "platform/render/png_codec.h"

#include <png.h>

namespace engine::render {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<RgbaImage> DecodePng(std::string_view bytes, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SetError(error, std::string("not a readable PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // Widened to 64 bits so that w * h cannot overflow. The pixel limit binds before the side limit
  // for squarish pictures: 4096x4096 is exactly 1 << 24 and passes, 16384x16384 is refused.
  const std::int64_t w = image.width;
  const std::int64_t h = image.height;
  if (w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide || w * h > kMaxPngPixels) {
    SetError(error, "PNG too large: " + std::to_string(w) + "x" + std::to_string(h));
    png_image_free(&image);
    return std::nullopt;
  }
  // Set before PNG_IMAGE_SIZE, which works out the buffer's bytes from the format: four per pixel
  // here.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    SetError(error, std::string("damaged PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  png_image_free(&image);
  return out;
}

std::string EncodePng(const RgbaImage& source, bool keepAlpha, std::string* error) {
  // libpng gets no buffer length, only width and height, so a short pixel vector would be read
  // past its end.
  if (source.empty() || source.pixels.size() != static_cast<size_t>(source.width) *
                                                    static_cast<size_t>(source.height) * 4) {
    SetError(error, "no pixels to encode");
    return {};
  }
  std::vector<std::uint8_t> rgb;
  const void* data = source.pixels.data();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source.width);
  image.height = static_cast<png_uint_32>(source.height);
  image.format = PNG_FORMAT_RGBA;
  if (!keepAlpha) {
    image.format = PNG_FORMAT_RGB;
    rgb.resize(static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 3);
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
      rgb[j] = source.pixels[i];
      rgb[j + 1] = source.pixels[i + 1];
      rgb[j + 2] = source.pixels[i + 2];
    }
    data = rgb.data();
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, data, 0, nullptr)) {
    SetError(error, std::string("PNG encoding failed: ") + image.message);
    png_image_free(&image);
    return {};
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, data, 0, nullptr)) {
    SetError(error, std::string("PNG encoding failed: ") + image.message);
    png_image_free(&image);
    return {};
  }
  png_image_free(&image);
  out.resize(size);
  return out;
}

}  // namespace engine::render
