#pragma once
// Stand-ins for the engine's asset types. Nothing is decoded here: each keeps what the
// game reads from it (text and bytes, names, sizes, lengths).
//
// Resources builds them from the resource folder (see resources.h for the file formats)
// or code makes them: Object::New<Texture2D>("name", 64, 64), Sprite::Create(...).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector4.h"

namespace engine {

// A text or binary file of the resource folder.
class TextAsset : public Object {
 public:
  // The engine's `new TextAsset(text)`.
  explicit TextAsset(std::string text = {}, std::string name = {});

  // The file's bytes as UTF-8 text, unchanged (a byte-order mark is kept).
  const std::string& text() const { return data_; }
  // A copy of the bytes, as the engine hands out a new array.
  std::vector<std::uint8_t> bytes() const;
  size_t dataSize() const { return data_.size(); }
  std::string ToString() const override { return data_; }

 private:
  std::string data_;
};

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The engine's Reinitialize: a new size (the stand-in keeps no pixels).
  void Reinitialize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 protected:
  Texture(std::string name, int width, int height)
      : Object(std::move(name)), width_(width), height_(height) {}

 private:
  int width_;
  int height_;
};

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height) : Texture2D(std::string(), width, height) {}
  Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}

  // The image file (PNG) the texture was read from, kept as it came so that screenshots can
  // draw it; null for textures made in code or from a descriptor.
  const std::shared_ptr<const std::string>& encodedImage() const { return encoded_; }
  void set_encodedImage(std::shared_ptr<const std::string> bytes) { encoded_ = std::move(bytes); }

 private:
  std::shared_ptr<const std::string> encoded_;
};

class Sprite : public Object {
 public:
  // `pivot` in pixels from the rect's bottom-left corner.
  Sprite(std::string name, Ref<Texture2D> texture, const Rect& rect, const Vector2& pivot,
         float pixelsPerUnit);

  // The engine's Sprite.Create: a runtime sprite over `rect` of the texture; `pivot` is
  // normalised (0.5, 0.5 is the centre). Null without a texture.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                            float pixelsPerUnit = 100.0f);

  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixels_per_unit_; }
  // Nine-slice border in pixels: x left, y bottom, z right, w top (zero unless set).
  Vector4 border() const { return border_; }
  void set_border(const Vector4& border) { border_ = border; }

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixels_per_unit_;
  Vector4 border_;
};

class AudioClip : public Object {
 public:
  AudioClip(std::string name, int samples, int channels, int frequency);
  // The engine's AudioClip.Create (streaming and callbacks are not modelled).
  static Ref<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  // Seconds: samples / frequency.
  float length() const;
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

 private:
  int samples_;
  int channels_;
  int frequency_;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A glyph as the font reports it, in pixels at the requested size.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int glyphWidth() const { return maxX - minX; }
  int glyphHeight() const { return maxY - minY; }
  int bearing() const { return minX; }
};

// Every font is the same stand-in dynamic font with fixed metrics (docs/engine.md, "UI text"):
// at size s, an advance is round(k * s / 10) pixels with k by character class (space and
// narrow punctuation 3, wide letters 9, upper case and digits 7, CJK 10, others 6; bold adds
// 1 to k), glyphs span the advance from round(0.2 s) below the baseline to the rest of s
// above it, a line is round(1.2 s) high. Control characters and private-use code points
// have no glyph, nor has a font the code point ranges its descriptor lists as missing.
class Font : public Object {
 public:
  using CharRange = std::pair<char32_t, char32_t>;  // first and last, both included

  explicit Font(std::string name, int fontSize = 16) : Object(std::move(name)), size_(fontSize) {}
  int fontSize() const { return size_; }
  bool dynamic() const { return true; }
  int lineHeight() const { return LineHeight(size_); }

  // The ranges this font has no glyph for (sorted, not overlapping; the descriptor's).
  void SetMissingRanges(std::vector<CharRange> ranges);
  const std::vector<CharRange>& missingRanges() const { return missing_; }
  bool IsMissing(char32_t c) const;
  bool HasCharacter(char32_t c) const { return HasGlyph(c) && !IsMissing(c); }
  // Advance of this font: 0 for a character it has no glyph for.
  int CharacterAdvance(char32_t c, int size, FontStyle style) const {
    return c != U'\t' && IsMissing(c) ? 0 : Advance(c, size, style);
  }
  // Marks the characters of the UTF-8 text as ready at the size and style (size 0: the
  // font's own size); only ready characters answer GetCharacterInfo.
  void RequestCharactersInTexture(std::string_view characters, int size = 0,
                                  FontStyle style = FontStyle::Normal);
  bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0,
                        FontStyle style = FontStyle::Normal) const;

  // The metrics themselves, for the text generator.
  static bool HasGlyph(char32_t c);
  // Whitespace advances but draws nothing.
  static bool IsBlank(char32_t c);
  static int Advance(char32_t c, int size, FontStyle style);
  static int Descent(int size) { return (2 * size + 5) / 10; }
  static int Ascent(int size) { return size - Descent(size); }
  static int LineHeight(int size) { return (12 * size + 5) / 10; }

 private:
  int size_;
  std::vector<std::uint64_t> ready_;  // sorted keys of (character, size, style)
  std::vector<CharRange> missing_;
};

class VideoClip : public Object {
 public:
  VideoClip(std::string name, double length, int width = 0, int height = 0, double frameRate = 30.0)
      : Object(std::move(name)),
        length_(length),
        width_(width),
        height_(height),
        frame_rate_(frameRate) {}

  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frame_rate_; }
  std::uint64_t frameCount() const {
    return static_cast<std::uint64_t>(length_ * frame_rate_ + 0.5);
  }

 private:
  double length_;
  int width_;
  int height_;
  double frame_rate_;
};

}  // namespace engine
