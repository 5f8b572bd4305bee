/*
 * Recognises an asset file's kind by its suffix and makes engine objects from its bytes. Classify
 * picks the kind, and the caller then passes name and bytes to the matching Make function. Apart
 * from text, each kind comes in two forms, a small JSON descriptor or a real media file, and
 * IsDescriptor chooses between them. Bad descriptors are logged with the caller's "where" text and
 * give an empty result, except for one embedded in a PNG, which costs only its own data. Objects
 * are created through MakeAsset, and no state is kept between calls.
 */
#include "platform/engine/asset_files.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/ascii.h"
#include "platform/engine/font_descriptor.h"
#include "platform/engine/media_probe.h"
#include "platform/engine/video_descriptor.h"
#include "platform/engine/world.h"

namespace engine::asset_files {

namespace {

using N = DescriptorNames;

// The empty suffix lets a name be looked up just as it is; Classify has to skip it.
constexpr std::array<std::string_view, 11> kTextSuffixes = {
    "", ".txt", ".xml", ".json", ".bytes", ".yaml", ".yml", ".csv", ".html", ".htm", ".fnt"};
constexpr std::array<std::string_view, 2> kImageSuffixes = {".image.json", ".png"};
constexpr std::array<std::string_view, 2> kAudioSuffixes = {".audio.json", ".wav"};
constexpr std::array<std::string_view, 3> kFontSuffixes = {".font.json", ".ttf", ".otf"};
constexpr std::array<std::string_view, 2> kVideoSuffixes = {".video.json", ".mp4"};

// No suffix of a kind ends with an earlier one of the same kind (ignoring case): a name found
// by adding a suffix then loses exactly that suffix as its asset name.
template <size_t N>
constexpr bool NoneEndsWithAnEarlier(const std::array<std::string_view, N>& suffixes) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j < i; ++j) {
      const std::string_view later = suffixes[i];
      const std::string_view earlier = suffixes[j];
      // The empty suffix is left out because every string ends with it. As an example of a clash,
      // ".json" listed before ".image.json" would fail: the last 5 of its 11 characters, from
      // index 6, are ".json".
      if (earlier.empty() || earlier.size() > later.size()) continue;
      bool ends = true;
      for (size_t k = 0; k < earlier.size(); ++k) {
        ends = ends && lower(later[later.size() - earlier.size() + k]) == lower(earlier[k]);
      }
      if (ends) return false;
    }
  }
  return true;
}
static_assert(NoneEndsWithAnEarlier(kTextSuffixes) && NoneEndsWithAnEarlier(kImageSuffixes) &&
              NoneEndsWithAnEarlier(kAudioSuffixes) && NoneEndsWithAnEarlier(kFontSuffixes) &&
              NoneEndsWithAnEarlier(kVideoSuffixes));

std::span<const uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The descriptor form ends in ".json"; the other suffixes are real media files.
bool IsDescriptor(std::string_view file_name) {
  // Looks at the last suffix only, so a plain "notes.json" passes too. Callers must have settled
  // the kind with Classify first.
  return EndsWithIgnoreCase(file_name, ".json");
}

// Descriptors are a few hundred bytes; a larger one is damaged, and its sprites would each be
// an object.
constexpr std::size_t kMaxDescriptorBytes = 1024 * 1024;
constexpr std::size_t kMaxSprites = 16384;

// The result can be any JSON value, including an array or a number, so callers still have to test
// for an object. The size is checked before parsing, which keeps a huge input from being built up
// in memory.
std::optional<nlohmann::json> ReadDescriptor(std::string_view bytes, std::string_view where) {
  if (bytes.size() > kMaxDescriptorBytes) {
    detail::LogError(fmt::format("Resources: bad descriptor {}: larger than {} bytes", where,
                                 kMaxDescriptorBytes));
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(bytes);
  } catch (const std::exception& e) {
    detail::LogError(fmt::format("Resources: bad descriptor {}: {}", where, e.what()));
    return std::nullopt;
  }
}

// The descriptor a PNG may carry in a tEXt chunk with this keyword: the sprites of a sheet and
// their nine-slice borders without a second file. The chunks are walked only up to the first
// image data; a damaged chunk list gives no descriptor (the picture still loads as one sprite).
constexpr std::string_view kEmbeddedKeyword = "riposte.descriptor";

// The result is a view into the given bytes and lives no longer than they do. The first chunk with
// the keyword wins.
std::optional<std::string_view> EmbeddedDescriptor(std::string_view png) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (png.substr(0, 8) != kSignature) return std::nullopt;
  size_t at = 8;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is the
  // smallest. The first chunk starts at 8, after the signature; a header chunk with 13 data bytes
  // puts the next at 8 + 13 + 12 = 33.
  while (at + 12 <= png.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    // Big-endian. The bytes are widened before the shift, since shifting a byte of 128 or more by
    // 24 would not fit an int.
    const size_t length = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
    const std::string_view type = png.substr(at + 4, 4);
    // Written as a subtraction from the size so that a huge length cannot overflow; the loop
    // condition keeps the right side from going below zero.
    if (length > png.size() - at - 12) return std::nullopt;
    if (type == "IDAT" || type == "IEND") return std::nullopt;
    if (type == "tEXt") {
      const std::string_view data = png.substr(at + 8, length);
      // The keyword must be followed by a zero byte, so a longer keyword that merely begins the
      // same is passed over. The descriptor text starts right after that zero.
      if (data.size() > kEmbeddedKeyword.size() && data.substr(0, kEmbeddedKeyword.size()) == kEmbeddedKeyword &&
          data[kEmbeddedKeyword.size()] == '\0') {
        return data.substr(kEmbeddedKeyword.size() + 1);
      }
    }
    at += length + 12;
  }
  return std::nullopt;
}

// For optional values: a missing key, null or a value that does not convert gives the fallback,
// and nothing is logged.
template <class T>
T Field(const nlohmann::json& j, const char* key, T fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  try {
    return it->get<T>();
  } catch (const std::exception&) {
    return fallback;
  }
}

// A whole number in [low, high]; nothing for anything else (a fraction, a number out of range:
// the plain conversion of those is undefined).
std::optional<int> WholeField(const nlohmann::json& j, const char* key, int fallback, int low,
                              int high) {
  // Unlike Field, this tells absent from wrong: a missing or null value gives the fallback, while
  // a bad one gives nothing, so the caller can refuse the file. find on a non-object gives end(),
  // so such a value looks like an object without the key.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  // The range is tested before the cast. 512 and 512.0 pass, 512.5 does not.
  if (!(v >= low && v <= high) || v != std::floor(v)) return std::nullopt;
  return static_cast<int>(v);
}

template <class T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
  // The scope has to stay open while New runs, so it is a named local and not a temporary.
  detail::AssetScope scope;
  return Object::New<T>(std::forward<Args>(args)...);
}

}  // namespace

std::string Lower(std::string_view s) {
  return ToLowerAscii(s);
}

bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix) {
  return EndsWithIgnoreCaseAscii(s, suffix);
}

// The spans point at constants that live as long as the program, so callers may keep them.
std::span<const std::string_view> Suffixes(FileKind kind) {
  switch (kind) {
    case FileKind::Text:
      return kTextSuffixes;
    case FileKind::Image:
      return kImageSuffixes;
    case FileKind::Audio:
      return kAudioSuffixes;
    case FileKind::Font:
      return kFontSuffixes;
    case FileKind::Video:
      return kVideoSuffixes;
  }
  return {};
}

Classified Classify(std::string_view file_name) {
  // Media kinds first: ".image.json" is an image, not a text asset.
  for (FileKind kind : {FileKind::Image, FileKind::Audio, FileKind::Font, FileKind::Video}) {
    for (std::string_view s : Suffixes(kind)) {
      // "Hero.image.json" gives the name "Hero" and the kind Image; letter case in the suffix does
      // not matter.
      if (EndsWithIgnoreCase(file_name, s)) {
        return {std::string(file_name.substr(0, file_name.size() - s.size())), kind};
      }
    }
  }
  for (std::string_view s : kTextSuffixes) {
    // The empty suffix stands first in the list and would match every name, ending the search
    // before ".txt" is tried.
    if (!s.empty() && EndsWithIgnoreCase(file_name, s)) {
      return {std::string(file_name.substr(0, file_name.size() - s.size())), FileKind::Text};
    }
  }
  // An unknown suffix stays part of the name: "level.dat" is a text asset called "level.dat".
  return {std::string(file_name), FileKind::Text};
}

Ref<TextAsset> MakeText(std::string name, std::string bytes) {
  // The bytes come before the name here. Both are strings, so a swap would still compile.
  return MakeAsset<TextAsset>(std::move(bytes), std::move(name));
}

std::optional<ImageAssets> MakeImage(const std::string& name, std::string_view file_name,
                                     std::string_view bytes, std::string_view where) {
  int width = 0;
  int height = 0;
  float ppu = 100.0f;
  std::optional<nlohmann::json> desc;
  if (IsDescriptor(file_name)) {
    desc = ReadDescriptor(bytes, where);
    if (!desc) return std::nullopt;
    // A missing size counts as 0 and is accepted; a negative or fractional one is refused below.
    const auto w = WholeField(*desc, N::kWidth, 0, 0, INT_MAX);
    const auto h = WholeField(*desc, N::kHeight, 0, 0, INT_MAX);
    // contains is asked first because [] on a non-const object would add the missing key.
    const bool many = desc->is_object() && desc->contains(N::kSprites) &&
                      (*desc)[N::kSprites].size() > kMaxSprites;
    if (!desc->is_object() || !w || !h || many) {
      detail::LogError(fmt::format("Resources: bad descriptor {}: {}", where,
                                   many ? "too many sprites" : "not an image size"));
      return std::nullopt;
    }
    width = *w;
    height = *h;
    ppu = Field(*desc, N::kPixelsPerUnit, 100.0f);
  } else {
    // For a real image the size comes from its own data, and a width or height in an embedded
    // descriptor is not used.
    auto size = media::ProbeImage(AsBytes(bytes));
    if (!size) return std::nullopt;
    width = size->width;
    height = size->height;
    if (auto embedded = EmbeddedDescriptor(bytes)) {
      // Trouble with the embedded descriptor only resets desc; the picture then gets a single
      // sprite covering all of it.
      desc = ReadDescriptor(*embedded, where);
      if (desc && !desc->is_object()) desc.reset();
      if (desc && desc->contains(N::kSprites) && (*desc)[N::kSprites].size() > kMaxSprites) {
        detail::LogError(fmt::format("Resources: bad descriptor {}: too many sprites", where));
        desc.reset();
      }
      if (desc) ppu = Field(*desc, N::kPixelsPerUnit, 100.0f);
    }
  }
  ImageAssets out;
  out.texture = MakeAsset<Texture2D>(name, width, height);
  // The texture gets its own copy of the encoded file, so the caller's bytes may go away. An image
  // made from a descriptor has none.
  if (!IsDescriptor(file_name)) out.texture->set_encodedImage(std::make_shared<const std::string>(bytes));
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (desc && desc->contains(N::kSprites) && (*desc)[N::kSprites].is_array()) {
    // An empty array is taken at its word and gives a texture without sprites. The single
    // full-size sprite is for a list that is absent or not an array.
    for (const auto& s : (*desc)[N::kSprites]) {
      const Rect rect(Field(s, N::kX, 0.0f), Field(s, N::kY, 0.0f), Field(s, N::kWidth, w),
                      Field(s, N::kHeight, h));
      // The file gives the pivot as a fraction of the sprite, while Sprite is handed pixels: with
      // the default 0.5, a 64 by 32 sprite gets (32, 16).
      const Vector2 pivot(Field(s, N::kPivotX, 0.5f) * rect.width,
                          Field(s, N::kPivotY, 0.5f) * rect.height);
      out.sprites.push_back(
          MakeAsset<Sprite>(Field(s, N::kName, name), out.texture, rect, pivot, ppu));
      const auto border = Field(s, N::kBorder, std::vector<float>());
      // A border needs all four numbers; with any other count the sprite keeps the border it was
      // made with.
      if (border.size() == 4) {
        out.sprites.back()->set_border(Vector4(border[0], border[1], border[2], border[3]));
      }
    }
  } else {
    out.sprites.push_back(
        MakeAsset<Sprite>(name, out.texture, Rect(0, 0, w, h), Vector2(w * 0.5f, h * 0.5f), ppu));
  }
  return out;
}

Ref<AudioClip> MakeAudio(const std::string& name, std::string_view file_name,
                         std::string_view bytes, std::string_view where) {
  if (!IsDescriptor(file_name)) {
    auto format = media::ProbeAudio(AsBytes(bytes));
    if (!format) return nullptr;
    return MakeAsset<AudioClip>(name, format->samples, format->channels, format->frequency);
  }
  auto desc = ReadDescriptor(bytes, where);
  if (!desc) return nullptr;
  // The object test is needed because WholeField would give a non-object the default 44100 and let
  // it through.
  const auto frequency = desc->is_object() ? WholeField(*desc, N::kFrequency, 44100, 1, INT_MAX)
                                           : std::nullopt;
  const auto channels =
      desc->is_object() ? WholeField(*desc, N::kChannels, 1, 1, INT_MAX) : std::nullopt;
  // Adding 0.5 makes the cast below round to the nearest sample: 1.5 * 44100 + 0.5 = 66150.5
  // becomes 66150. Without a valid frequency, -1 makes the range check fail.
  const double samples =
      frequency ? Field(*desc, N::kLength, 0.0) * *frequency + 0.5 : -1.0;
  // The sample count is held to the range of int before it is cast. A missing length gives 0
  // samples, which is allowed.
  if (!frequency || !channels || !(samples >= 0.0 && samples <= INT_MAX)) {
    detail::LogError(fmt::format("Resources: bad descriptor {}: not a sound format", where));
    return nullptr;
  }
  return MakeAsset<AudioClip>(name, static_cast<int>(samples), *channels, *frequency);
}

Ref<Font> MakeFont(const std::string& name, std::string_view file_name, std::string_view bytes,
                   std::string_view where) {
  // A real font file is not parsed here; its font gets the fixed size 16 and no missing ranges.
  if (!IsDescriptor(file_name)) return MakeAsset<Font>(name, 16);
  std::string error;
  auto desc = FontDescriptor::Parse(bytes, &error);
  if (!desc) {
    detail::LogError(fmt::format("Resources: bad descriptor {}: {}", where, error));
    return nullptr;
  }
  auto font = MakeAsset<Font>(name, desc->size);
  font->SetMissingRanges(std::move(desc->missing));
  return font;
}

Ref<VideoClip> MakeVideo(const std::string& name, std::string_view file_name,
                         std::string_view bytes, std::string_view where) {
  double length = 0;
  int width = 0;
  int height = 0;
  double rate = 30.0;
  // Only a descriptor fills in these values. A real video file is not probed, so its clip keeps
  // length 0, size 0 by 0 and rate 30.
  if (IsDescriptor(file_name)) {
    // The video player's own descriptor reader, so both read the file alike.
    std::string error;
    auto desc = VideoDescriptor::Parse(bytes, &error);
    if (!desc) {
      detail::LogError(fmt::format("Resources: bad descriptor {}: {}", where, error));
      return nullptr;
    }
    length = desc->length;
    width = static_cast<int>(desc->width);
    height = static_cast<int>(desc->height);
    rate = desc->frameRate;
  }
  return MakeAsset<VideoClip>(name, length, width, height, rate);
}

}  // namespace engine::asset_files
