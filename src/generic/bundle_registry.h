#pragma once
// The content bundles of downloaded content, by key (the lower-cased file name without folders
// and extension): at most one is open at a time, and loading an asset by name switches to the
// bundle that holds it. Assets of the checked type (text assets) are verified against the
// digests the content lists before they are handed out; a failed check means the content is
// corrupt: the handler the content service installs forgets the bundle and restarts the game.
//
// The content service fills the registry; this is the part the asset lookups need. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset_bundle.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"

namespace riposte {

class BundleRecord {
 public:
  BundleRecord(std::string name, std::string filePath, bool checkAssets = false)
      : name_(std::move(name)), file_path_(std::move(filePath)), check_assets_(checkAssets) {}

  const std::string& name() const { return name_; }
  const std::string& filePath() const { return file_path_; }
  const engine::Ref<engine::AssetBundle>& bundle() const { return bundle_; }
  bool IsOpen() const { return static_cast<bool>(bundle_); }
  // The bundle file matched the hash its content listed when it was opened. Only such content
  // may stand in for built-in pictures (LoadCheckedAsset).
  bool hashChecked() const { return hash_checked_; }
  void MarkHashChecked() { hash_checked_ = true; }

  // The Hash128 text of an asset's bytes, by asset name.
  void SetDigest(std::string assetName, std::string digest) {
    digests_[std::move(assetName)] = std::move(digest);
  }
  // True when checking is off, the asset is missing or already verified; else its digest must
  // match the stored one (none stored: false).
  bool VerifyAsset(const engine::Ref<engine::TextAsset>& asset, const std::string& assetName);

  // Null when the bundle is not open, has no such asset, or the asset fails its check (then the
  // corrupt-content steps run).
  template <class T>
  engine::Ref<T> LoadAsset(const std::string& name);
  template <class T>
  std::vector<engine::Ref<T>> LoadAssetWithSubAssets(const std::string& name);

 private:
  friend class BundleRegistry;
  template <class T>
  bool Check(const engine::Ref<T>& asset, const std::string& name);

  std::string name_;
  std::string file_path_;
  bool check_assets_;
  bool hash_checked_ = false;
  engine::Ref<engine::AssetBundle> bundle_;
  std::map<std::string, std::string> digests_;
  std::set<std::string> verified_;
};

class BundleRegistry {
 public:
  using CorruptHandler = std::function<void(const std::string& bundle, const std::string& asset)>;
  static constexpr std::string_view kCorruptFormat = "Content {0}: asset {1} is damaged";

  // The key of a name: lower case, without folders and extension ("Icons/Sword.png" -> "sword").
  static std::string KeyOf(std::string_view name);

  static void Register(std::shared_ptr<BundleRecord> record);
  static std::shared_ptr<BundleRecord> Find(std::string_view key);
  static const std::shared_ptr<BundleRecord>& Current();
  // Closes the current bundle (its assets stay) and opens the record's from its file when it
  // exists; the record becomes current when its bundle is open.
  static void MakeCurrent(const std::shared_ptr<BundleRecord>& record);
  // Registers the bundle file under name and opens it (it becomes current); null, with the
  // record forgotten again, when it does not open.
  static std::shared_ptr<BundleRecord> Load(std::string name, std::string filePath);
  // Load, after the file's bytes matched the expected hash (the bundle manifest's text); a
  // mismatch or an unreadable file is refused with an error line and nothing is registered.
  static std::shared_ptr<BundleRecord> LoadChecked(std::string name, std::string filePath,
                                                   std::string_view expectedHash);
  // Closes the bundle of that name, when registered, and forgets it.
  static void Release(std::string_view name);

  template <class T>
  static engine::Ref<T> LoadAsset(std::string_view name);
  template <class T>
  static std::vector<engine::Ref<T>> LoadAssetWithSubAssets(std::string_view name);
  // The same, from content that passed its hash check only (else null / empty).
  template <class T>
  static engine::Ref<T> LoadCheckedAsset(std::string_view name);
  template <class T>
  static std::vector<engine::Ref<T>> LoadCheckedAssetWithSubAssets(std::string_view name);

  // The error line, then `GenericHosts::bundleCorrupt` (the content service's forgets the
  // bundle's content and restarts the game).
  static void ReportCorrupt(const std::string& bundle, const std::string& asset);

  static void ResetForTests();

 private:
  static std::shared_ptr<BundleRecord> Prepare(std::string_view name);
};

template <class T>
bool BundleRecord::Check(const engine::Ref<T>& asset, const std::string& name) {
  engine::Ref<engine::TextAsset> text;
  if constexpr (std::is_base_of_v<engine::TextAsset, T> || std::is_base_of_v<T, engine::TextAsset>)
    text = engine::RefCast<engine::TextAsset>(asset);
  if (VerifyAsset(text, name)) return true;
  BundleRegistry::ReportCorrupt(name_, name);
  return false;
}

template <class T>
engine::Ref<T> BundleRecord::LoadAsset(const std::string& name) {
  if (!bundle_) return nullptr;
  auto asset = bundle_->LoadAsset<T>(name);
  return Check(asset, name) ? asset : nullptr;
}

template <class T>
std::vector<engine::Ref<T>> BundleRecord::LoadAssetWithSubAssets(const std::string& name) {
  if (!bundle_) return {};
  auto assets = bundle_->LoadAssetWithSubAssets<T>(name);
  for (const auto& asset : assets) {
    if (!Check(asset, name)) return {};
  }
  return assets;
}

template <class T>
engine::Ref<T> BundleRegistry::LoadAsset(std::string_view name) {
  auto record = Prepare(name);
  return record ? record->LoadAsset<T>(std::string(name)) : nullptr;
}

template <class T>
std::vector<engine::Ref<T>> BundleRegistry::LoadAssetWithSubAssets(std::string_view name) {
  auto record = Prepare(name);
  return record ? record->LoadAssetWithSubAssets<T>(std::string(name))
                : std::vector<engine::Ref<T>>{};
}

template <class T>
engine::Ref<T> BundleRegistry::LoadCheckedAsset(std::string_view name) {
  auto known = Find(KeyOf(name));
  if (!known || !known->hashChecked()) return nullptr;
  return LoadAsset<T>(name);
}

template <class T>
std::vector<engine::Ref<T>> BundleRegistry::LoadCheckedAssetWithSubAssets(std::string_view name) {
  auto known = Find(KeyOf(name));
  if (!known || !known->hashChecked()) return {};
  return LoadAssetWithSubAssets<T>(name);
}

}  // namespace riposte
