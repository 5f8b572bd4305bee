#pragma once
// The process-wide keeper of asset bundles opened from the local bundle files a bundle manifest
// lists: each bundle is opened at most once and handed out again, asset names resolve to their
// bundle and inner name, and the manifest's dependency bundles are kept open while that
// manifest is installed.
//
// A bundle file is read and checked against the hash its manifest entry carries before it is
// opened; a mismatch is refused with an error line. Installing another manifest unloads the
// kept bundles with their objects and forgets them, so a later request opens the file again.
// Lookups never throw; misses give null and log nothing. Main thread.
#include <memory>
#include <string>
#include <string_view>

#include "device/bundle_manifest.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/object.h"

namespace riposte {

class BundleCache {
 public:
  // The bundle of that name, opened on first request. A failed open is not remembered.
  static engine::Ref<engine::AssetBundle> Get(std::string_view name);
  // The bundle that holds the asset; on a manifest hit `name` becomes the asset's name inside
  // that bundle (also when the bundle could not be opened).
  static engine::Ref<engine::AssetBundle> Resolve(std::string& name);
  static engine::Ref<engine::AssetBundle> Find(std::string& name) { return Resolve(name); }
  template <class T>
  static engine::Ref<T> LoadAsset(std::string_view name);

  // Installs the manifest, then UnloadAll, then Preload.
  static void SetManifest(std::shared_ptr<const BundleManifest> manifest);
  static const std::shared_ptr<const BundleManifest>& Manifest();
  // Opens and keeps every dependency bundle of the manifest.
  static void Preload();
  // Unloads the kept bundles and the objects loaded from them.
  static void UnloadAll();
  // Game objects are destroyed at once; other assets unloaded. Their bundle stays open.
  static void UnloadObject(const engine::Ref<engine::Object>& asset);

  // True when the bytes hash to the manifest's text for the bundle (the check every bundle
  // from the bundle server passes before it is cached or opened).
  static bool MatchesHash(std::span<const std::uint8_t> bytes, std::string_view expected);

  static size_t KeptCount();
  static bool IsOpen(std::string_view name);
  static void ResetForTests();
};

template <class T>
engine::Ref<T> BundleCache::LoadAsset(std::string_view name) {
  std::string inner(name);
  auto bundle = Resolve(inner);
  if (!bundle) return nullptr;
  return bundle->LoadAsset<T>(inner);
}

}  // namespace riposte
