#pragma once
// The JSON reads of generic/asset_loading.h (ResourceLoader's FromJson, LoadJson and
// LoadJsonFile, DownloadExt::GetJson), apart from it so that only the units that read JSON
// compile the JSON library. Members a text lacks keep their defaults (nlohmann's from_json).
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "device/file_utils.h"
#include "device/resources.h"
#include "generic/asset_loading.h"
#include "net/http_download.h"

namespace riposte {

template <class T>
T ResourceLoader::FromJson(const std::optional<std::string>& text) {
  if (!text || text->empty()) return T{};
  try {
    return nlohmann::json::parse(*text).get<T>();
  } catch (const std::exception& e) {
    LogError(std::string("JSON could not be read: ") + e.what() + ".");
    return T{};
  }
}

template <class T>
T ResourceLoader::LoadJson(std::string_view folder, std::string_view name) {
  return FromJson<T>(device::Resources::LoadText(device::ResourcePaths::Join(folder, name)));
}

template <class T>
T ResourceLoader::LoadJson(std::string_view path) {
  return FromJson<T>(device::Resources::LoadText(path));
}

template <class T>
T ResourceLoader::LoadJsonFile(const std::string& path) {
  try {
    auto text = FileUtils::ReadAllTextIfExists(path);
    if (!text || text->empty()) return T{};
    return nlohmann::json::parse(*text).get<T>();
  } catch (const std::exception& e) {
    LogError("JSON file " + path + " could not be read: " + e.what() + ".");
    return T{};
  }
}

template <class T>
T DownloadExt::GetJson(const HttpDownload& download) {
  try {
    return nlohmann::json::parse(download.Text()).get<T>();
  } catch (const std::exception& e) {
    LogError(std::string("Download JSON could not be read: ") + e.what() + ".");
    return T{};
  }
}

}  // namespace riposte
