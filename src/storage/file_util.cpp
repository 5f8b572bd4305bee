/*
 * Turns a path into text, bytes or an engine object by first settling the source and then reading
 * it. For text, the Locate* functions make that choice and return a TextSource that ReadSource
 * opens; an asset found on the way travels inside it, so it need not be loaded twice.
 * FilePaths::UseResources() decides between built-in resources and plain files for text, bytes and
 * audio, while video clips come from the resources and textures from files whatever the switch
 * says. Cached copies are considered for text alone.
 */
#include "storage/file_util.h"

#include <algorithm>
#include <exception>

#include "base/file_paths.h"
#include "device/file_utils.h"
#include "platform/engine/assets.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/image_conversion.h"
#include "platform/engine/resource_probes.h"
#include "platform/engine/resources.h"

namespace riposte {
namespace {

engine::Ref<engine::TextAsset> FindResource(const std::string& name) {
  return engine::Resources::Load<engine::TextAsset>(name);
}

// FileUtils::Exists, answered from the engine's kept listings during a probe scope (a cached
// copy is looked for beside every document the configuration load reads).
bool CopyExists(const std::string& path) {
  // all_of holds for an empty range, so the empty path counts as blank too and never reaches the
  // engine's listing.
  const bool blank = std::all_of(path.begin(), path.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
  return !blank && engine::ResourceFileExists(path);
}

// The views behind TrimLeadingSlashes and StripExtension, one pass from each end (the
// standard searches for "one of two characters" cost more than the rest of a document's lookup
// of its name).
std::string_view AfterLeadingSlashes(std::string_view path) {
  // Both kinds of slash are skipped in any mix, while separators further in stay: "//a/b" gives
  // "a/b". A path of slashes alone ends with start at its size, and substr then gives the empty
  // view.
  std::size_t start = 0;
  while (start < path.size() && (path[start] == '/' || path[start] == '\\')) ++start;
  return path.substr(start);
}

// The last dot counts only after the last separator, and not as the last character.
std::string_view WithoutExtension(std::string_view path) {
  // The test comes before the decrement, so the unsigned index cannot wrap and an empty path skips
  // the loop.
  for (std::size_t i = path.size(); i-- > 0;) {
    const char c = path[i];
    if (c == '/' || c == '\\') break;
    // "a/b.tar.gz" loses only ".gz", "a/b." stays whole, and "a.b/c" never gets this far because
    // its slash ends the search first.
    if (c == '.') return i + 1 == path.size() ? path : path.substr(0, i);
  }
  return path;
}

}  // namespace

TextSource FileUtil::LocateDataFile(std::string_view path) {
  const std::string data_path = FilePaths::GetDataPath();
  // A plain prefix test on the text: the path must be spelled with the data folder exactly as
  // GetDataPath gives it, or no cached copy is considered.
  if (path.starts_with(data_path)) {
    std::string copy = FilePaths::GetCachePath() + std::string(path.substr(data_path.size()));
    // Before the paths are set up the cache folder is the data folder itself.
    if (copy != path && CopyExists(copy)) {
      return {TextSource::Origin::File, std::move(copy), true, {}};
    }
  }
  if (FileUtils::Exists(path)) return {TextSource::Origin::File, std::string(path), false, {}};
  return {};
}

TextSource FileUtil::LocateWithCacheOverride(std::string_view path) {
  // Every document read looks for its cached copy: the path is put together in storage kept
  // from the thread's last look.
  thread_local std::string copy;
  FilePaths::ToCachePath(path, copy);
  if (CopyExists(copy)) {
    TextSource source = LocateDataFile(copy);
    // LocateDataFile judged the flag against the copy's own path. It is set again here against the
    // path the caller asked for, so it is false when ToCachePath gave that same path back.
    source.cache_copy = copy != path;
    return source;
  }
  std::string name = ResourceName(path);
  if (auto asset = FindResource(name)) {
    // The location is the finished resource name, not the path, so SourceAsset can look it up
    // again as it stands.
    return {TextSource::Origin::Resource, std::move(name), false, std::move(asset)};
  }
  return {};
}

TextSource FileUtil::LocateBuiltIn(std::string_view path) {
  // Exists is asked directly instead of going through LocateDataFile, which would let a cached
  // copy win.
  if (!FilePaths::UseResources()) {
    if (FileUtils::Exists(path)) return {TextSource::Origin::File, std::string(path), false, {}};
    return {};
  }
  std::string name = ResourceName(path);
  if (auto asset = FindResource(name)) {
    return {TextSource::Origin::Resource, std::move(name), false, std::move(asset)};
  }
  return {};
}

TextSource FileUtil::LocateText(std::string_view path, bool force_file) {
  if (!FilePaths::UseResources() || force_file) return LocateDataFile(path);
  return LocateWithCacheOverride(path);
}

std::optional<std::string> FileUtil::ReadSource(const TextSource& source) {
  switch (source.origin) {
    case TextSource::Origin::File:
      return FileUtils::ReadAllText(source.location);
    case TextSource::Origin::Resource: {
      // The asset may have been destroyed since it was located; SourceAsset then looks it up by
      // name, and only a failed second lookup gives nothing.
      auto asset = SourceAsset(source);
      if (!asset) return std::nullopt;
      return asset->text();
    }
    case TextSource::Origin::None:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> FileUtil::ReadDataFile(std::string_view path) {
  return ReadSource(LocateDataFile(path));
}

std::string FileUtil::ReadTextWithCacheOverride(std::string_view path) {
  // A missing source becomes the empty text here, so callers cannot tell it from a document that
  // is empty.
  return ReadSource(LocateWithCacheOverride(path)).value_or(std::string());
}

// Nothing comes back only from the data-file branch; the resource branch reports a missing text as
// an empty one.
std::optional<std::string> FileUtil::ReadText(std::string_view path, bool force_file) {
  if (!FilePaths::UseResources() || force_file) return ReadDataFile(path);
  return ReadTextWithCacheOverride(path);
}

engine::Ref<engine::TextAsset> FileUtil::SourceAsset(const TextSource& source) {
  return source.asset ? source.asset : FindResource(source.location);
}

// No cached copy is looked for in either branch, so the bytes can differ from what ReadText gives
// for the same path.
std::optional<std::vector<std::uint8_t>> FileUtil::ReadAllBytes(std::string_view path) {
  if (FilePaths::UseResources()) {
    auto asset = FindResource(ResourceName(path));
    if (!asset) return std::nullopt;
    return asset->bytes();
  }
  return FileUtils::ReadAllBytes(std::string(path));
}

engine::Ref<engine::VideoClip> FileUtil::LoadVideoClip(std::string_view name) {
  std::string path = FilePaths::GetVideoFolder();
  // Exactly one slash joins folder and name: "v" and "/a.mp4" make "v/a.mp4", which loads as
  // "v/a". An empty folder adds none, leaving the name alone.
  if (!path.empty() && path.back() != '/') path += '/';
  path += TrimLeadingSlashes(name);
  return engine::Resources::Load<engine::VideoClip>(ResourceName(path));
}

engine::Ref<engine::Texture2D> FileUtil::LoadTexture(std::string_view path) {
  auto bytes = FileUtils::ReadAllBytesIfExists(std::string(path));
  if (!bytes) return nullptr;
  auto texture = engine::Object::New<engine::Texture2D>(ResourceName(path), 2, 2);
  if (!engine::ImageConversion::LoadImage(*texture, *bytes)) {
    // The texture exists before decoding because LoadImage fills it in place. After a failed
    // decode the caller gets only null, so it has to be destroyed here.
    engine::Object::DestroyImmediate(texture, true);
    return nullptr;
  }
  return texture;
}

std::string FileUtil::ResourceName(std::string_view path) {
  // Both steps work on views, so only the result is copied. A name that is all extension ends up
  // empty: "/.x" becomes ".x" and then "".
  return std::string(WithoutExtension(AfterLeadingSlashes(path)));
}

std::string FileUtil::TrimLeadingSlashes(std::string_view path) {
  return std::string(AfterLeadingSlashes(path));
}

std::string FileUtil::StripExtension(std::string_view path) {
  return std::string(WithoutExtension(path));
}

engine::Ref<engine::AudioClip> FileUtil::LoadAudioClip(std::string_view path) {
  try {
    if (FilePaths::UseResources()) return engine::Resources::Load<engine::AudioClip>(path);
    const std::string file(path);
    auto bytes = FileUtils::ReadAllBytesIfExists(file);
    if (!bytes) return nullptr;
    // The view borrows the storage of bytes, which must stay alive until FromBytes returns.
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return engine::AudioClipData::FromBytes(ResourceName(file), view);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace riposte
