#pragma once
// The stand-in assets a file stands for, by the suffix of its name: shared by the resource
// folder (resources.h) and asset bundles (asset_bundle.h), so that a file means the same in
// both. Everything made here is a loaded asset (positive id).
//
//   text   "" .txt .xml .json .bytes .yaml .yml .csv .html .htm .fnt   TextAsset (raw bytes)
//   image  .image.json (descriptor, names below) or .png                Texture2D + Sprites
//   audio  .audio.json (descriptor) or .wav                              AudioClip
//   font   .font.json (descriptor) or .ttf / .otf                        Font
//   video  .video.json (descriptor) or .mp4                              VideoClip
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"

namespace engine::asset_files {

// Member names of the descriptor files.
struct DescriptorNames {
  static constexpr const char* kWidth = "width";
  static constexpr const char* kHeight = "height";
  static constexpr const char* kPixelsPerUnit = "pixelsPerUnit";
  static constexpr const char* kSprites = "sprites";
  static constexpr const char* kName = "name";
  static constexpr const char* kX = "x";
  static constexpr const char* kY = "y";
  static constexpr const char* kPivotX = "pivotX";
  static constexpr const char* kPivotY = "pivotY";
  static constexpr const char* kBorder = "border";  // [left, bottom, right, top] pixels
  static constexpr const char* kLength = "length";
  static constexpr const char* kFrequency = "frequency";
  static constexpr const char* kChannels = "channels";
  static constexpr const char* kSize = "size";
  static constexpr const char* kFrameRate = "frameRate";
};

enum class FileKind { Text, Image, Audio, Font, Video };

// The suffixes of a kind, in the order a lookup tries them (text: "" first).
std::span<const std::string_view> Suffixes(FileKind kind);

// The kind a file name stands for and the asset name (the file name without that suffix).
// Any name without a known suffix is a text asset under its whole name.
struct Classified {
  std::string stem;
  FileKind kind;
};
Classified Classify(std::string_view file_name);

struct ImageAssets {
  Ref<Texture2D> texture;
  std::vector<Ref<Sprite>> sprites;  // one over the whole texture unless the descriptor lists some
};

// `file_name` (with its suffix) says which form the bytes are in; `where` names the file in
// error lines. Unreadable content gives nothing (a bad descriptor also logs an error).
Ref<TextAsset> MakeText(std::string name, std::string bytes);
std::optional<ImageAssets> MakeImage(const std::string& name, std::string_view file_name,
                                     std::string_view bytes, std::string_view where);
Ref<AudioClip> MakeAudio(const std::string& name, std::string_view file_name,
                         std::string_view bytes, std::string_view where);
Ref<Font> MakeFont(const std::string& name, std::string_view file_name, std::string_view bytes,
                   std::string_view where);
Ref<VideoClip> MakeVideo(const std::string& name, std::string_view file_name,
                         std::string_view bytes, std::string_view where);

// Lower-case ASCII, and a case-insensitive suffix test (file names match ignoring case).
std::string Lower(std::string_view s);
bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix);

}  // namespace engine::asset_files
