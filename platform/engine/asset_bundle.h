#pragma once
// Asset bundles: named assets packed into one file, loaded at run time from a file or from
// memory. The engine's own bundle format is left to the platform; ours is a zip archive (see
// AssetBundleFormat and docs/engine.md):
//   bundle.json        {"version": 1, "name": "<bundle>", "mainAsset": "<asset name>",
//                       "assets": [{"name": "Hero", "file": "assets/hero.image.json"},
//                                  {"name": "Arena", "prefab": "bundles/arena"}]}
//   assets/<file>      the bytes of each file asset; its suffix says what it is, exactly as in
//                      the resource folder (asset_files.h): text, image (texture and sprites),
//                      audio, font, video.
// A prefab asset names a prefab registered with Prefabs (there are no prefab files): loading it
// answers that prefab's template.
//
// Loading reads the whole archive; assets are made on first LoadAsset and cached, so a second
// load answers the same object (a loaded asset, positive id). Unload(true) destroys the bundle
// together with every object made from it; Unload(false) only the bundle. An unloaded bundle is
// destroyed: every Ref to it compares equal to null.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {

// The names of the bundle file format, for its reader, its writer and the data.
struct AssetBundleFormat {
  static constexpr const char* kManifestEntry = "bundle.json";
  static constexpr const char* kFileFolder = "assets/";  // where file assets sit in the archive
  static constexpr int kVersion = 1;
  // Members of bundle.json.
  static constexpr const char* kVersionKey = "version";
  static constexpr const char* kNameKey = "name";
  static constexpr const char* kMainAssetKey = "mainAsset";
  static constexpr const char* kAssetsKey = "assets";
  // Members of one asset.
  static constexpr const char* kAssetNameKey = "name";
  static constexpr const char* kFileKey = "file";
  static constexpr const char* kPrefabKey = "prefab";
};

// The engine's 128-bit content hash. Here it is the MD5 digest of a bundle file's bytes; its
// text form is 32 lower-case hexadecimal digits.
class Hash128 {
 public:
  Hash128() = default;
  static Hash128 Compute(std::span<const std::uint8_t> bytes);
  static Hash128 Compute(std::string_view bytes);
  // 32 hexadecimal digits (any case); anything else gives the invalid (all-zero) hash.
  static Hash128 Parse(std::string_view text);

  bool isValid() const;
  std::string ToString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  friend bool operator==(const Hash128&, const Hash128&) = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

class AssetBundle final : public Object {
 public:
  // Null (with the engine's error line) for a missing, unreadable or damaged file, a CRC that
  // does not match (crc 0: no check; the CRC-32 of the bundle's bytes otherwise), or a bundle of
  // the same name that is already loaded. `offset` skips that many bytes of the file first.
  static Ref<AssetBundle> LoadFromFile(const std::string& path, std::uint32_t crc = 0,
                                       std::uint64_t offset = 0);
  static Ref<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> binary,
                                         std::uint32_t crc = 0);
  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  // name() is the name the bundle was built with.
  bool isStreamedSceneAssetBundle() const { return false; }
  // The asset named as the bundle's main asset (null when it names none).
  Ref<Object> mainAsset();
  // Asset names compare without regard to letter case; an asset is found by its name, by its
  // file's name or by the tail of its entry path ("icons/sword.png").
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;

  // T may be an asset type, Object (the asset's first object: the texture of an image),
  // GameObject (a prefab's template) or a component type (that component of the template).
  // Null when the bundle holds no such asset of that type.
  template <class T = Object>
  Ref<T> LoadAsset(std::string_view name);
  // The asset's objects of type T: an image's texture and all of its sprites.
  template <class T = Object>
  std::vector<Ref<T>> LoadAssetWithSubAssets(std::string_view name);
  // Every object of type T in the bundle, in the order of its manifest.
  template <class T = Object>
  std::vector<Ref<T>> LoadAllAssets();

  void Unload(bool unloadAllLoadedObjects);

  // The archive's content, kept by the bundle object (public for the engine's own use).
  struct Content;
  explicit AssetBundle(std::shared_ptr<Content> content);
  ~AssetBundle() override;

 private:
  static Ref<AssetBundle> Open(std::span<const std::uint8_t> bytes, std::uint32_t crc,
                               const std::string& where);
  int Find(std::string_view name) const;
  // The objects of asset `index`, made on first use.
  std::vector<Ref<Object>> Objects(int index);
  int AssetCount() const;


  std::shared_ptr<Content> content_;
};

// Writes bundle files in the format above: for tools, tests and the data set.
class AssetBundleBuilder {
 public:
  explicit AssetBundleBuilder(std::string bundleName);

  // A file asset; `fileName` (its suffix says the kind) is kept under AssetBundleFormat's
  // file folder.
  AssetBundleBuilder& AddFile(std::string assetName, std::string fileName, std::string bytes);
  AssetBundleBuilder& AddPrefab(std::string assetName, std::string prefabPath);
  AssetBundleBuilder& SetMainAsset(std::string assetName);

  // The same input always gives the same bytes (fixed entry times), so a bundle's hash only
  // changes with its content.
  std::vector<std::uint8_t> Build() const;

  const std::string& bundleName() const { return name_; }
  // (asset name, bytes) of every file asset, in the order added.
  std::vector<std::pair<std::string, std::string>> FileAssets() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Asset& a : assets_) {
      if (!a.file.empty()) out.emplace_back(a.name, a.bytes);
    }
    return out;
  }

  // A folder holding a bundle.json and the files it names (paths relative to the folder); the
  // file entries keep their names. Throws std::runtime_error for a missing or bad bundle.json
  // or a missing file.
  static AssetBundleBuilder FromFolder(const std::string& folder);

 private:
  struct Asset {
    std::string name;
    std::string file;  // entry name in the archive; empty for a prefab
    std::string prefab;
    std::string bytes;
  };
  std::string name_;
  std::string main_asset_;
  std::vector<Asset> assets_;
};

template <class T>
Ref<T> AssetBundle::LoadAsset(std::string_view name) {
  const int index = Find(name);
  if (index < 0) return nullptr;
  for (const auto& obj : Objects(index)) {
    if (auto t = AssetAs<T>(obj)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> AssetBundle::LoadAssetWithSubAssets(std::string_view name) {
  std::vector<Ref<T>> out;
  const int index = Find(name);
  if (index < 0) return out;
  for (const auto& obj : Objects(index)) {
    if (auto t = AssetAs<T>(obj)) out.push_back(std::move(t));
  }
  return out;
}

template <class T>
std::vector<Ref<T>> AssetBundle::LoadAllAssets() {
  std::vector<Ref<T>> out;
  for (int i = 0; i < AssetCount(); ++i) {
    for (const auto& obj : Objects(i)) {
      if (auto t = AssetAs<T>(obj)) out.push_back(std::move(t));
    }
  }
  return out;
}

}  // namespace engine
