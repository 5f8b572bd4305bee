#pragma once
// The engine's built-in resources: assets addressed by a path below the resource root
// (the game's data set, assets/ of the repository by default), without extension.
//
// Files (see docs/engine.md):
// - Text assets: "<path>" as given, else "<path>" plus one of .txt .xml .json .bytes .yaml
//   .yml .csv .html .htm .fnt (first found). Text and bytes are the file's bytes.
// - Images (Texture2D, Sprite): "<path>.image.json" {"width": w, "height": h,
//   "pixelsPerUnit": 100, "sprites": [{"name", "x", "y", "width", "height", "pivotX",
//   "pivotY"}]} (sprites optional: then one sprite over the whole texture, named as it), or
//   "<path>.png" (size from its header; one sprite, or the sprites of the descriptor it carries
//   in a "riposte.descriptor" tEXt chunk). Sprites may give a nine-slice "border".
// - Audio: "<path>.audio.json" {"length": seconds, "frequency": 44100, "channels": 1} or a
//   PCM "<path>.wav" (length from its header).
// - Fonts: "<path>.font.json" {"size": 16}, or "<path>.ttf" / "<path>.otf".
// - Video: "<path>.video.json" {"length": seconds, "width", "height", "frameRate"}, or
//   "<path>.mp4" (length 0).
// - Prefabs: the builders registered with Prefabs (prefabs.h).
// Paths match case-insensitively when no exact file exists (the engine's resources ignore
// case). An asset is built once and cached per path: a second Load answers the same object
// (positive id). Missing assets answer null and log nothing. Code can also register assets.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace engine {

class Resources {
 public:
  // The folder resource paths are read below. Default: EngineSettings' data_path when that
  // folder exists, else the repository's assets/.
  static void SetRoot(std::string folder);
  static std::string root();

  // T may be an asset type, Object (the first kind found: registered, prefab, text, image,
  // audio, font, video), GameObject (a prefab template) or a component type (that
  // component of a prefab template's root).
  template <class T = Object>
  static Ref<T> Load(std::string_view path);
  // Every asset of type T at the path (all sprites of a sheet) or below it when it names a
  // folder (recursively, in path order); registered assets under it first.
  template <class T = Object>
  static std::vector<Ref<T>> LoadAll(std::string_view path);

  // An asset made by code, answered by Load before any file. Several objects of different
  // types may share a path.
  static void Register(std::string path, const Ref<Object>& asset);
  // Makes the asset as a loaded one (positive id) and registers it.
  template <class T, class... Args>
  static Ref<T> RegisterNew(std::string path, Args&&... args);

  // Destroys a loaded asset; the next Load makes a new one. Game objects and components are
  // refused with an error.
  static void UnloadAsset(const Ref<Object>& asset);
  // Completes in the next frame's scene phase: every file-loaded asset that no Ref holds
  // any more is destroyed (registered assets stay).
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  // The loop's hook for pending unloads.
  static void ProcessUnloads();
  static void ResetForTests();

 private:
  enum Kind : unsigned {
    kText = 1u << 0,
    kTexture = 1u << 1,
    kSprite = 1u << 2,
    kAudio = 1u << 3,
    kFont = 1u << 4,
    kVideo = 1u << 5,
    kPrefab = 1u << 6,
  };
  template <class T>
  static constexpr unsigned KindsFor() {
    unsigned k = 0;
    if constexpr (std::is_base_of_v<T, TextAsset>) k |= kText;
    if constexpr (std::is_base_of_v<T, Texture2D>) k |= kTexture;
    if constexpr (std::is_base_of_v<T, Sprite>) k |= kSprite;
    if constexpr (std::is_base_of_v<T, AudioClip>) k |= kAudio;
    if constexpr (std::is_base_of_v<T, Font>) k |= kFont;
    if constexpr (std::is_base_of_v<T, VideoClip>) k |= kVideo;
    if constexpr (std::is_base_of_v<T, GameObject> || std::is_base_of_v<Component, T>) {
      k |= kPrefab;
    }
    return k;
  }
  static std::vector<Ref<Object>> Registered(std::string_view path, bool below);
  static std::vector<Ref<Object>> LoadKinds(std::string_view path, unsigned kinds, bool all);
  // LoadKinds for text assets alone, without a list of what was found.
  static Ref<TextAsset> LoadTextAsset(std::string_view path);
  static std::vector<Ref<Object>> LoadFolder(std::string_view path, unsigned kinds);
};

template <class T>
Ref<T> Resources::Load(std::string_view path) {
  for (const auto& obj : Registered(path, false)) {
    if (auto t = AssetAs<T>(obj)) return t;
  }
  constexpr unsigned kinds = KindsFor<T>();
  if constexpr (std::is_same_v<T, TextAsset>) {
    return LoadTextAsset(path);
  } else if constexpr (kinds != 0) {
    for (const auto& obj : LoadKinds(path, kinds, false)) {
      if (auto t = AssetAs<T>(obj)) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> Resources::LoadAll(std::string_view path) {
  std::vector<Ref<T>> out;
  std::vector<const void*> seen;
  auto add = [&](const Ref<Object>& obj) {
    auto t = AssetAs<T>(obj);
    if (!t) return;
    for (const void* s : seen) {
      if (s == t.identity()) return;
    }
    seen.push_back(t.identity());
    out.push_back(std::move(t));
  };
  for (const auto& obj : Registered(path, true)) add(obj);
  constexpr unsigned kinds = KindsFor<T>();
  if constexpr (kinds != 0) {
    for (const auto& obj : LoadKinds(path, kinds, true)) add(obj);
    for (const auto& obj : LoadFolder(path, kinds)) add(obj);
  }
  return out;
}

template <class T, class... Args>
Ref<T> Resources::RegisterNew(std::string path, Args&&... args) {
  Ref<T> ref;
  {
    detail::AssetScope scope;
    ref = Object::New<T>(std::forward<Args>(args)...);
  }
  Register(std::move(path), ref);
  return ref;
}

}  // namespace engine
