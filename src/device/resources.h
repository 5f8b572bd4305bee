#pragma once
// The game's facade over the built-in resources (engine::Resources). An asset is addressed
//  - by path: the resource root, "/", then the path;
//  - by folder key and name: the key's folder from the resource settings followed directly by
//    the name (the folder paths carry their own separator); an unknown key, or no settings,
//    gives the name alone. The root is not added in this form.
// Nothing here throws to the caller: a missing asset gives null (or none for texts), and
// textures and sprites give the fallback image instead. Main thread.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/bundle_cache.h"
#include "platform/engine/assets.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace riposte::device {

class Resources {
 public:
  // The root: a fixed prefix and a lower-cased word, below the engine's resource folder.
  static constexpr std::string_view kRootPrefix = "builtin/";
  static constexpr std::string_view kRootWord = "Riposte";
  // The interface's font, by path: the screens' texts and the drawn native alert use it.
  static constexpr const char* kInterfaceFontPath = "fonts/Ui";
  static const std::string& Root();
  static std::string RootedPath(std::string_view path);
  static std::string KeyedPath(std::string_view folderKey, std::string_view name);

  template <class T>
  static engine::Ref<T> Load(std::string_view path) {
    return engine::Resources::Load<T>(RootedPath(path));
  }
  template <class T>
  static engine::Ref<T> Load(std::string_view folderKey, std::string_view name) {
    return engine::Resources::Load<T>(KeyedPath(folderKey, name));
  }
  template <class T>
  static std::vector<engine::Ref<T>> LoadAll(std::string_view path) {
    return engine::Resources::LoadAll<T>(RootedPath(path));
  }
  template <class T>
  static std::vector<engine::Ref<T>> LoadAll(std::string_view folderKey, std::string_view name) {
    return engine::Resources::LoadAll<T>(KeyedPath(folderKey, name));
  }

  static engine::Ref<engine::Texture2D> LoadTexture(std::string_view path);
  static engine::Ref<engine::Texture2D> LoadTexture(std::string_view folderKey,
                                                    std::string_view name);
  static engine::Ref<engine::Sprite> LoadSprite(std::string_view path);
  static engine::Ref<engine::Sprite> LoadSprite(std::string_view folderKey, std::string_view name);
  static engine::Ref<engine::Sprite> LoadTextureAsSprite(std::string_view path);
  static engine::Ref<engine::Sprite> LoadTextureAsSprite(std::string_view folderKey,
                                                         std::string_view name);
  static engine::Ref<engine::Sprite> GetSheetSprite(std::string_view sheetPath,
                                                    std::string_view spriteName);
  static engine::Ref<engine::Sprite> GetSheetSprite(std::string_view folderKey,
                                                    std::string_view sheetName,
                                                    std::string_view spriteName);
  static engine::Ref<engine::GameObject> LoadPrefab(std::string_view path);
  static engine::Ref<engine::GameObject> LoadPrefab(std::string_view folderKey,
                                                    std::string_view name);
  static engine::Ref<engine::GameObject> Instantiate(std::string_view path);
  static engine::Ref<engine::GameObject> Instantiate(std::string_view folderKey,
                                                     std::string_view name);
  // A copy named like the prefab (every "(Clone)" removed).
  static engine::Ref<engine::GameObject> InstantiateCopy(
      const engine::Ref<engine::GameObject>& prefab);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view folderKey, std::string_view name);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view folderKey,
                                                            std::string_view name);
  // The file's text when it exists and is not empty, else the built-in text (key, name).
  static std::optional<std::string> ReadTextWithOverride(const std::string& filePath,
                                                         std::string_view folderKey,
                                                         std::string_view name);
  // The name other code uses for the path form.
  static std::optional<std::string> LoadRootText(std::string_view name) { return LoadText(name); }

  // Empty or missing text gives none silently; text that does not map into T logs one error
  // line with the reason and gives none. T needs nlohmann's from_json. Defined in
  // device/resources_json.h, which a unit that reads JSON includes: the JSON library is heavy
  // and most units that see this header read none.
  template <class T>
  static std::optional<T> ParseJson(const std::optional<std::string>& text);
  template <class T>
  static std::optional<T> LoadJson(std::string_view path) {
    return ParseJson<T>(LoadText(path));
  }
  template <class T>
  static std::optional<T> LoadJson(std::string_view folderKey, std::string_view name) {
    return ParseJson<T>(LoadText(folderKey, name));
  }

  // From the asset bundles of the bundle cache (bundle_cache.h).
  template <class T>
  static engine::Ref<T> LoadFromBundle(std::string_view assetName);

  // The fallback sprite, loaded by path from the settings' fallback image path on first need
  // and again whenever its slot is empty or dead; none while there is no such image.
  static engine::Ref<engine::Sprite> GetFallbackSprite();
  static engine::Ref<engine::Texture2D> GetFallbackTexture();

  // Runtime objects and game objects are destroyed, other assets unloaded.
  static void Release(const engine::Ref<engine::Object>& obj, bool immediate);
  // Destroy or DestroyImmediate; an engine failure is logged as an exception, never thrown.
  static void DestroyObject(const engine::Ref<engine::Object>& obj, bool immediate);
  static std::shared_ptr<engine::AsyncOperation> UnloadUnused();
  // A managed heap would be collected here; native code has none, so this does nothing.
  static void CollectGarbage() {}

  // The position of the last "." of the text (or its length without one), minus n.
  static int32_t ExtensionIndex(std::string_view text, int32_t n);

  static void ResetForTests();

 private:
  static void LogJsonError(const std::exception& e);
};

// The names other code uses for the resource root and its join.
struct ResourceFolder {
  static const std::string& Root() { return Resources::Root(); }
  static std::string Combine(std::string_view path) { return Resources::RootedPath(path); }
};

template <class T>
engine::Ref<T> Resources::LoadFromBundle(std::string_view assetName) {
  return BundleCache::LoadAsset<T>(assetName);
}

}  // namespace riposte::device
