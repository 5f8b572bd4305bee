#pragma once
// The bundle manifest: which asset bundle holds each asset, which bundles others depend on, and
// where the bundle files lie (a base path put directly in front of a bundle name). Saved as
// indented JSON (bundle_manifest_names.h) and loaded back.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/asset_bundle.h"

namespace riposte {

struct BundleEntry {
  BundleEntry() = default;
  // Not available until the manifest sets its value (SetBundleValue).
  BundleEntry(std::string hash, std::vector<std::string> dependencies)
      : hash(std::move(hash)), dependencies(std::move(dependencies)) {}

  // The available flag: only bundles with a value other than 0 are opened.
  bool available() const { return value != 0; }
  // "value=<v> hash=<h> deps=[a,b]".
  std::string ToString() const;

  int value = 0;
  std::string hash;  // Hash128 text of the bundle file (engine/asset_bundle.h)
  std::vector<std::string> dependencies;
};

struct BundleAssetEntry {
  std::string assetName;   // the asset's name inside its bundle
  std::string bundleName;  // the bundle that holds it
};

class BundleManifest {
 public:
  // The manifest at `path`: none for a missing or empty file, and none (with one error line
  // naming the path) for a text that does not map.
  static std::optional<BundleManifest> Load(const std::string& path);
  // Indented JSON, written whole; the folder is created when missing. File errors are thrown.
  static void Save(const BundleManifest& manifest, const std::string& path);
  static std::optional<BundleManifest> FromJson(std::string_view text);  // throws on bad text
  std::string ToJson() const;

  // The asset key of a path: the text before the first ".", lower-cased ("Hero.Png.meta" gives
  // "hero").
  static std::string NormalizeName(std::string_view path);

  // Adders keep an existing entry.
  void AddBundle(std::string name, BundleEntry entry);
  void AddAsset(std::string_view path, BundleAssetEntry entry);
  // Nothing for an unknown bundle.
  void SetBundleValue(std::string_view name, int value);

  const BundleAssetEntry* FindAsset(std::string_view path) const;
  const BundleEntry* FindBundle(std::string_view name) const;
  bool HasBundleHash(std::string_view hash) const;
  bool HasBundleHash(const engine::Hash128& hash) const;
  // Every dependency name of every bundle, each once, in the order first met.
  std::vector<std::string> GetDependencies() const;
  std::vector<std::string> GetDependencyBundles() const { return GetDependencies(); }

  const std::string& basePath() const { return base_path_; }
  void set_basePath(std::string path) { base_path_ = std::move(path); }
  // Base path followed directly by the name, for a known bundle that is available.
  std::optional<std::string> GetBundlePath(std::string_view name) const;
  // One "[name, entry]" line per bundle, in the manifest's order.
  std::string Describe() const;

  const std::vector<std::pair<std::string, BundleEntry>>& bundles() const { return bundles_; }
  const std::vector<std::pair<std::string, BundleAssetEntry>>& assets() const { return assets_; }

 private:
  std::vector<std::pair<std::string, BundleEntry>> bundles_;      // in the order added
  std::vector<std::pair<std::string, BundleAssetEntry>> assets_;  // key -> entry
  std::map<std::string, std::size_t, std::less<>> bundle_index_;  // name -> place in bundles_
  std::map<std::string, std::size_t, std::less<>> asset_index_;   // key -> place in assets_
  std::string base_path_;
};

// The names other code uses.
using AssetCatalogue = BundleManifest;
using AssetEntry = BundleAssetEntry;

}  // namespace riposte
