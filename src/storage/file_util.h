#pragma once
// The data-file readers: they turn a path under the data folder into text or bytes from the
// right source. A downloaded copy under the cache folder wins over the built-in data of the same
// relative path; the built-in data set is the engine's resources (assets/ on this platform).
//
// The choice of source is one resolver (the Locate* functions), so the XML loaders, the cipher
// and the tests all see the same rule. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class AudioClip;
class TextAsset;
class Texture2D;
class VideoClip;
}

namespace riposte {

// Where a text would be read from.
struct TextSource {
  enum class Origin { None, File, Resource };
  Origin origin = Origin::None;
  std::string location;     // the file path, or the resource name
  bool cache_copy = false;  // the file is the cached downloaded copy of the path asked for
  // The built-in text the lookup found, so that its reader does not look it up again (null
  // when it was destroyed since; no part of where the text is read from).
  engine::Ref<engine::TextAsset> asset;

  friend bool operator==(const TextSource& a, const TextSource& b) {
    return a.origin == b.origin && a.location == b.location && a.cache_copy == b.cache_copy;
  }
};

class FileUtil {
 public:
  // Where ReadDataFile reads: for a path under the data folder its cache copy when that
  // exists, else the path itself when it exists, else nothing.
  static TextSource LocateDataFile(std::string_view path);
  // Where ReadTextWithCacheOverride reads: the cache copy (FilePaths::ToCachePath) when it
  // exists, else the built-in resource named by ResourceName, else nothing.
  static TextSource LocateWithCacheOverride(std::string_view path);
  // The built-in text alone, never a cache copy standing for it: the resource named by
  // ResourceName with the resources switch, else the file itself; nothing when neither is there.
  static TextSource LocateBuiltIn(std::string_view path);
  // ReadText's choice: LocateDataFile without the resources switch or with force_file, else
  // LocateWithCacheOverride.
  static TextSource LocateText(std::string_view path, bool force_file);
  // The text at a located source; nothing for Origin::None. Read failures throw.
  static std::optional<std::string> ReadSource(const TextSource& source);
  // The text asset of a resource source: the one found when it was located, else looked up.
  static engine::Ref<engine::TextAsset> SourceAsset(const TextSource& source);

  static std::optional<std::string> ReadDataFile(std::string_view path);
  // The empty text when there is neither a cache copy nor a resource.
  static std::string ReadTextWithCacheOverride(std::string_view path);
  static std::optional<std::string> ReadText(std::string_view path, bool force_file);
  // With the resources switch: the resource's bytes or nothing; otherwise the whole file (a
  // missing file throws std::filesystem::filesystem_error).
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view path);

  // The audio clip at the path: from the built-in resources with the resources switch (a path
  // without extension), else from the file. Null when there is none or it is no audio.
  static engine::Ref<engine::AudioClip> LoadAudioClip(std::string_view path);
  // The built-in video clip `name` of the video folder; null when there is none.
  static engine::Ref<engine::VideoClip> LoadVideoClip(std::string_view name);
  // A new texture of the image file at the path (PNG or JPEG), created at 2 x 2 and sized by
  // the decoder; null when the file is missing or no image.
  static engine::Ref<engine::Texture2D> LoadTexture(std::string_view path);
  // "/folder/name.ext" -> "folder/name".
  static std::string ResourceName(std::string_view path);
  static std::string TrimLeadingSlashes(std::string_view path);
  // Cuts the last '.' after the last folder separator and what follows, unless that dot is
  // the last character.
  static std::string StripExtension(std::string_view path);

  // The names the XML framework's description uses for the same readers.
  static std::optional<std::string> ReadTextPreferCache(std::string_view path) {
    return ReadDataFile(path);
  }
  static std::string ReadResourceText(std::string_view path) {
    return ReadTextWithCacheOverride(path);
  }
};

}  // namespace riposte
