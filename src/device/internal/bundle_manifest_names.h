#pragma once
// The names of the bundle manifest document (indented JSON): shared by its loader and writer,
// the tests and the data in assets/.
//   {"bundles": [{"name": "heroes", "value": 1, "hash": "<32 hex digits>",
//                 "dependencies": ["shared"]}, ...],
//    "assets": [{"key": "hero", "asset": "Hero", "bundle": "heroes"}, ...],
//    "basePath": "bundles/"}
// Lists keep the manifest's order (the order of dependencies and of Describe).
namespace riposte {

struct BundleManifestNames {
  static constexpr const char* kBundles = "bundles";
  static constexpr const char* kAssets = "assets";
  static constexpr const char* kBasePath = "basePath";
  static constexpr const char* kBundleName = "name";
  static constexpr const char* kValue = "value";
  static constexpr const char* kHash = "hash";
  static constexpr const char* kDependencies = "dependencies";
  static constexpr const char* kAssetKey = "key";
  static constexpr const char* kAssetName = "asset";
  static constexpr const char* kAssetBundle = "bundle";
  // The asset key is the part of an asset path before the first occurrence of this marker.
  static constexpr char kKeyMarker = '.';
};

}  // namespace riposte
