/*
 * Finds a news picture by its bare name and decodes it into a texture. The name is checked before
 * it becomes part of a path; Load then tries the cache folder and, only if nothing is found there,
 * the shipped folder. Size limits apply both to the file and to the bytes decoded.
 */
#include "ui/windows/news_pictures.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/file_paths.h"
#include "foundation/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/image_conversion.h"
#include "platform/engine/resources.h"

namespace riposte {

bool NewsPictures::IsPlainName(std::string_view name) {
  // Refusing a leading dot also rules out "." and "..".
  if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.') return false;
  for (const char c : name) {
    // Without the cast, bytes above 0x7f would be negative where char is signed and be refused as
    // control characters; UTF-8 names need them.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::optional<std::string> NewsPictures::PathOf(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  return FilePaths::GetCachePath() + std::string(kFolder) + std::string(name);
}

bool NewsPictures::Decode(std::span<const std::uint8_t> bytes, engine::Texture2D& texture) {
  if (bytes.size() > kMaxBytes) return false;
  return engine::ImageConversion::LoadImage(texture, bytes);
}

std::optional<std::string> NewsPictures::ShippedPathOf(std::string_view name) {
  if (!IsPlainName(name)) return std::nullopt;
  // Without a data root the data set is the engine's resources.
  const std::string root = FilePaths::DataRoot().empty() ? engine::Resources::root() : FilePaths::DataRoot();
  return root + "/" + std::string(kShippedFolder) + std::string(name);
}

bool NewsPictures::Load(std::string_view name, engine::Texture2D& texture) {
  const std::optional<std::string> cached = PathOf(name);
  if (!cached) {
    Log::Warning("News picture refused: " + std::string(name.substr(0, kMaxNameBytes)));
    return false;
  }
  // The feed's cached copy first; without one, the copy the data set ships.
  for (const std::string& path : {*cached, *ShippedPathOf(name)}) {
    std::error_code error;
    // symlink_status does not follow links, so a link shows up as one and fails the regular file
    // test.
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) continue;
    // A link or anything but a file is refused, not passed over.
    if (!std::filesystem::is_regular_file(status)) return false;
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the buffer is allocated, so an oversized file is never read into memory.
    if (error || size > kMaxBytes) {
      if (!error) Log::Warning("News picture too large: " + std::string(name));
      return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    // A damaged cached copy ends the load; the shipped copy does not stand in for it.
    if (!Decode(bytes, texture)) {
      Log::Warning("News picture damaged: " + std::string(name));
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace riposte
