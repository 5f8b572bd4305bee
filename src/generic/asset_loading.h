#pragma once
// Typed, failure-tolerant entries to the game's assets and small JSON data:
//  - ResourceLoader: built-in resources by a path under the resource root, by folder and name,
//    or by a project asset path; JSON text to objects (generic/asset_loading_json.h; nlohmann's
//    from_json, so members a text lacks keep their defaults);
//  - ObjectExt::FirstOrFallback: the open content bundle first, the built-in resources second;
//  - DownloadExt: typed results of a finished download.
// Misses give null or the type's default without a log; JSON and file failures log one error
// line and give the default. Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/resource_paths.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace riposte {

class HttpDownload;

class ResourceLoader {
 public:
  // A project asset path holds its resource path after this marker.
  static constexpr std::string_view kResourcesMarker = "/Resources/";

  template <class T>
  static engine::Ref<T> Load(std::string_view path) {
    return engine::Resources::Load<T>(device::ResourcePaths::Rooted(path));
  }
  template <class T>
  static engine::Ref<T> LoadAt(std::string_view folder, std::string_view name) {
    return Load<T>(device::ResourcePaths::Join(folder, name));
  }
  template <class T>
  static std::vector<engine::Ref<T>> LoadAll(std::string_view path) {
    return engine::Resources::LoadAll<T>(device::ResourcePaths::Rooted(path));
  }
  template <class T>
  static std::vector<engine::Ref<T>> LoadAllAt(std::string_view folder, std::string_view name) {
    return LoadAll<T>(device::ResourcePaths::Join(folder, name));
  }
  // The first folder that has the name.
  template <class T>
  static engine::Ref<T> LoadFirst(const std::vector<std::string>& folders, std::string_view name) {
    for (const auto& folder : folders) {
      if (auto found = LoadAt<T>(folder, name)) return found;
    }
    return nullptr;
  }
  // "Assets/Resources/ui/icon.png" loads "ui/icon"; a path without the marker loads as it is.
  template <class T>
  static engine::Ref<T> LoadFromAssetPath(std::string_view assetPath) {
    const size_t at = assetPath.find(kResourcesMarker);
    if (at == std::string_view::npos) return engine::Resources::Load<T>(assetPath);
    std::string_view rest = assetPath.substr(at + kResourcesMarker.size());
    const size_t dot = rest.rfind('.');
    const size_t slash = rest.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
      rest = rest.substr(0, dot);
    return engine::Resources::Load<T>(rest);
  }
  // The first unless it is null; a reference to a destroyed object is not null here.
  template <class T>
  static engine::Ref<T> Or(const engine::Ref<T>& first, const engine::Ref<T>& second) {
    return first.identity() ? first : second;
  }

  // JSON text to T. Defined in generic/asset_loading_json.h, which a unit that reads JSON
  // includes: the JSON library is heavy and most units that see this header read none.
  template <class T>
  static T FromJson(const std::optional<std::string>& text);
  template <class T>
  static T LoadJson(std::string_view folder, std::string_view name);
  template <class T>
  static T LoadJson(std::string_view path);
  template <class T>
  static T LoadJsonFile(const std::string& path);

 private:
  static void LogError(const std::string& message);
};

// The name other code uses for the JSON file read.
struct JsonFile {
  template <class T>
  static T Load(const std::string& path) {
    return ResourceLoader::LoadJsonFile<T>(path);
  }
};

struct ObjectExt {
  // The open content's asset when it is live, else the built-in resource of that name.
  template <class T>
  static engine::Ref<T> FirstOrFallback(std::string_view name) {
    if (auto asset = BundleRegistry::LoadAsset<T>(name)) return asset;
    return ResourceLoader::Load<T>(name);
  }
  // The same, taking a destroyed content asset as found.
  template <class T>
  static engine::Ref<T> FirstOrFallbackPlain(std::string_view name) {
    auto asset = BundleRegistry::LoadAsset<T>(name);
    if (asset.identity()) return asset;
    return ResourceLoader::Load<T>(name);
  }
};

struct DownloadExt {
  // The finished download's text read into T; a failure logs one error line and gives T{}.
  // Defined in generic/asset_loading_json.h.
  template <class T>
  static T GetJson(const HttpDownload& download);

 private:
  static void LogError(const std::string& message);
};

}  // namespace riposte
