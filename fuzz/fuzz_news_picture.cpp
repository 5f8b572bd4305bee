// The news window's picture: the feed names the file and the file's bytes are the download's.
// A name is taken only when plain, and its path stays in the news folder; bytes are taken only
// when their header gives a drawable size, and then the texture has that size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/image_conversion.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "ui/windows/news_pictures.h"

// A drawable header makes a texture of up to the largest side squared: the sanitizer's hold on
// freed memory is kept to a few such pictures, so the run's size shows what inputs keep.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using riposte::NewsPictures;
  if (size == 0) return 0;
  const size_t nameSize = std::min<size_t>(data[0], size - 1);
  const std::string_view name(reinterpret_cast<const char*>(data + 1), nameSize);
  const auto path = NewsPictures::PathOf(name);
  if (path.has_value() != NewsPictures::IsPlainName(name)) __builtin_trap();
  if (path) {
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) __builtin_trap();
    if (name == "." || name == "..") __builtin_trap();
  }
  const std::span<const uint8_t> bytes(data + 1 + nameSize, size - 1 - nameSize);
  auto texture = engine::Object::New<engine::Texture2D>(std::string("news"), 2, 2);
  const bool taken = NewsPictures::Decode(bytes, *texture);
  if (!taken && (texture->width() != 2 || texture->height() != 2 || texture->encodedImage())) __builtin_trap();
  if (taken) {
    if (texture->width() < 1 || texture->height() < 1) __builtin_trap();
    if (texture->width() > engine::ImageConversion::kMaxSide || texture->height() > engine::ImageConversion::kMaxSide)
      __builtin_trap();
    if (!texture->encodedImage() || texture->encodedImage()->size() != bytes.size()) __builtin_trap();
  }
  engine::Object::DestroyImmediate(texture);
  // No frame ends here to free what was destroyed: each input frees its own texture.
  engine::detail::World::Get().FlushGraveyard();
  return 0;
}
