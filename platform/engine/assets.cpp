/*
 * Builds text, sprite and audio assets from the values handed in, and derives the few results that
 * need arithmetic or a copy.
 */
#include "platform/engine/assets.h"

namespace engine {

TextAsset::TextAsset(std::string text, std::string name)
    : Object(std::move(name)), data_(std::move(text)) {}

std::vector<std::uint8_t> TextAsset::bytes() const {
  return std::vector<std::uint8_t>(data_.begin(), data_.end());
}

Sprite::Sprite(std::string name, Ref<Texture2D> texture, const Rect& rect, const Vector2& pivot,
               float pixelsPerUnit)
    : Object(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixels_per_unit_(pixelsPerUnit) {}

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                           float pixelsPerUnit) {
  if (!texture) return nullptr;
  // Turns the normalised pivot into the pixels the constructor expects: (0.5, 0.5) on a 64 by 32
  // rect becomes (32, 16).
  return Object::New<Sprite>(std::string(), texture, rect,
                             Vector2(pivot.x * rect.width, pivot.y * rect.height), pixelsPerUnit);
}

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : Object(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}

Ref<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  return Object::New<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

float AudioClip::length() const {
  // Channels do not enter: 22050 samples at 44100 give 0.5 s. A frequency of 0 or less gives 0
  // instead of a division by zero.
  return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace engine
