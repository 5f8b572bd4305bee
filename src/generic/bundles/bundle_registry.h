#pragma once
// The downloaded content bundles. Each registered bundle file is checked against the digest its
// listing gave (the salted file digest) before any of its assets is indexed; the index maps an
// asset's short name (lower case, no folders, no last extension) to the bundle that holds it,
// the bundle registered last winning. At most one bundle is open: loading an asset opens the
// bundle that holds it and closes the one open before (its loaded objects stay).
//
// Every text asset handed out is checked against the digest the bundle's own manifest lists
// (a text asset named as the bundle, lower case, enciphered XML). A failed check means the
// bundle is damaged: the error line, then `GenericHosts::bundleCorrupt` (the content list drops
// the bundle and the game restarts), and the caller gets nothing. Deciphering the manifest and
// digesting an asset go through `GenericHosts::bundleChecks`; without it no text asset passes.
// Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/asset_bundle.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"

namespace riposte {

// What the registry needs of the data cipher and the content hash (app/ installs both).
class BundleChecks {
 public:
  virtual ~BundleChecks() = default;
  // The manifest's plain bytes; nothing when they do not decipher.
  virtual std::optional<std::vector<std::uint8_t>> DecipherManifest(
      std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> key,
      std::span<const std::uint8_t> iv) = 0;
  // The asset digest: SpookyHash (64 bits, both seeds `seed`) of the bytes as 8 little-endian
  // bytes in upper-case hexadecimal.
  virtual std::string AssetDigest(std::span<const std::uint8_t> bytes, std::uint64_t seed) = 0;
};

// The manifest's layout, shared with the tool that writes it.
struct BundleManifestFormat {
  static constexpr const char* kRoot = "manifest";
  static constexpr const char* kContainer = "assets";
  static constexpr const char* kEntry = "asset";
  static constexpr const char* kNameAttribute = "name";
  static constexpr const char* kDigestAttribute = "digest";
  // A manifest is small: larger ones, or more entries, are refused.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxEntries = 4096;
};

class BundleRecord {
 public:
  // `filePath`: the bundle's file in the content folder (the caller's folder joined with the
  // name).
  BundleRecord(std::string name, std::string expectedDigest, std::string filePath)
      : name_(std::move(name)),
        expected_digest_(std::move(expectedDigest)),
        file_path_(std::move(filePath)) {}

  const std::string& name() const { return name_; }
  const std::string& expectedDigest() const { return expected_digest_; }
  const std::string& filePath() const { return file_path_; }
  const engine::Ref<engine::AssetBundle>& bundle() const { return bundle_; }
  bool IsOpen() const { return static_cast<bool>(bundle_); }
  // Registered after its file matched a listed digest: only such content may stand in for
  // built-in pictures (LoadCheckedAsset).
  bool hashChecked() const { return hash_checked_; }
  bool manifestRead() const { return manifest_read_; }
  const std::map<std::string, std::string>& manifest() const { return manifest_; }

  // The salted digest of the file; empty when it cannot be read.
  std::string GetFileDigest() const;
  bool IsValid() const { return expected_digest_ == GetFileDigest(); }

  // Opens the file when it exists and reads the manifest once; failures are logged and leave
  // the record as it was.
  void Open();
  void Close(bool unloadAllObjects);
  // The short names of the open bundle's assets, in the bundle's order; empty when closed.
  std::vector<std::string> GetAssetNames() const;

  // Null when closed, when the bundle has no such asset, or when the asset fails its check
  // (then the damaged-bundle steps run).
  template <class T>
  engine::Ref<T> LoadAsset(const std::string& shortName);
  template <class T>
  std::vector<engine::Ref<T>> LoadAssetWithSubAssets(const std::string& shortName);

  // True before the manifest was read and for assets that are not text; a text asset passes
  // only when the manifest lists its digest.
  bool CheckAsset(const engine::Ref<engine::Object>& asset, const std::string& shortName) const;
  bool VerifyAsset(const engine::Ref<engine::Object>& asset, const std::string& shortName) const {
    return CheckAsset(asset, shortName);
  }
  // Empty without the installed checks.
  static std::string GetAssetDigest(const engine::TextAsset& asset);

  // Reads manifest XML (already deciphered) into the entries; throws std::runtime_error for a
  // document that is not one, too large, or a child that is not an entry (what came before it
  // stays).
  static void ParseManifest(std::span<const std::uint8_t> plain,
                            std::map<std::string, std::string>& into);

 private:
  friend class BundleRegistry;
  void ReadManifest();
  template <class T>
  bool Passes(const engine::Ref<T>& asset, const std::string& shortName);

  std::string name_;
  std::string expected_digest_;
  std::string file_path_;
  bool hash_checked_ = false;
  bool manifest_read_ = false;
  engine::Ref<engine::AssetBundle> bundle_;
  std::map<std::string, std::string> manifest_;
  // Short name -> the engine's name of the asset, from the last listing of the open bundle.
  std::map<std::string, std::string> engine_names_;
  // Assets that passed their check while the bundle is open, by short name and type: a second
  // load is one look-up (the bytes cannot change while it is open).
  std::map<std::pair<std::string, std::type_index>, engine::Ref<engine::Object>, std::less<>> passed_;
  std::string EngineName(const std::string& shortName) const;
};

class BundleRegistry {
 public:
  using CorruptHandler = std::function<void(const std::string& bundle, const std::string& asset)>;
  static constexpr std::string_view kCorruptFormat = "Content {0}: asset {1} is damaged";
  static constexpr std::string_view kMismatchFormat =
      "Content bundle {0} does not match its listed digest; not used";

  // An asset path's short name: lower case, without folders and the last extension
  // ("Icons/Sword.png" -> "sword").
  static std::string KeyOf(std::string_view name);

  // Registers the bundle at `filePath` when its salted digest equals `expectedDigest`; else an
  // error line and null (the record stays listed, nothing of it indexed). An earlier record of
  // the same name is removed first: its file is this one now.
  static std::shared_ptr<BundleRecord> Load(std::string name, std::string expectedDigest,
                                            std::string filePath);
  // Registers without a digest check (an entry listed without one): the bundle serves no
  // pictures (LoadCheckedAsset); its text assets are still checked against its manifest.
  static std::shared_ptr<BundleRecord> LoadUnchecked(std::string name, std::string filePath);
  // Lists the record (once) and indexes the names of its assets; the bundle is closed after.
  static void Register(const std::shared_ptr<BundleRecord>& record);

  static std::shared_ptr<BundleRecord> Find(std::string_view name);
  static const std::vector<std::shared_ptr<BundleRecord>>& Records();
  // The record whose bundle holds the short name; null when none does.
  static std::shared_ptr<BundleRecord> Indexed(std::string_view shortName);
  static const std::shared_ptr<BundleRecord>& Current();
  // Makes the record's bundle the one open bundle (closing the current one first); when its
  // file is gone nothing stays open.
  static void Activate(const std::shared_ptr<BundleRecord>& record);
  static void MakeCurrent(const std::shared_ptr<BundleRecord>& record) { Activate(record); }

  // Forgets the record: closes its bundle with everything loaded from it and drops its names
  // from the index, so nothing is served from its file until it is registered again.
  static void Remove(const std::shared_ptr<BundleRecord>& record);
  static void Unload(std::string_view name);
  static void Release(std::string_view name) { Unload(name); }
  // Closes the open bundle (loaded objects stay) and forgets every record and name.
  static void Clear();

  template <class T>
  static engine::Ref<T> LoadAsset(std::string_view name);
  template <class T>
  static std::vector<engine::Ref<T>> LoadAssetWithSubAssets(std::string_view name);
  // The same, from bundles registered with a digest check only (else null / empty).
  template <class T>
  static engine::Ref<T> LoadCheckedAsset(std::string_view name);
  template <class T>
  static std::vector<engine::Ref<T>> LoadCheckedAssetWithSubAssets(std::string_view name);

  // The two halves of the salt from the secrets file, joined; never logged.
  static std::string GetSalt();
  // FNV-1a of the salt, computed once.
  static std::uint64_t GetAssetSeed();

  // The error line, then `GenericHosts::bundleCorrupt`.
  static void ReportCorrupt(const std::string& bundle, const std::string& asset);

  static void ResetForTests();

 private:
  static std::shared_ptr<BundleRecord> Prepare(std::string_view name, bool checkedOnly);
};

template <class T>
bool BundleRecord::Passes(const engine::Ref<T>& asset, const std::string& shortName) {
  if (!asset) return true;
  if (CheckAsset(engine::RefCast<engine::Object>(asset), shortName)) return true;
  BundleRegistry::ReportCorrupt(name_, shortName);
  return false;
}

template <class T>
engine::Ref<T> BundleRecord::LoadAsset(const std::string& shortName) {
  if (!bundle_) return nullptr;
  const std::pair<std::string, std::type_index> key(shortName, std::type_index(typeid(T)));
  if (manifest_read_) {
    if (auto it = passed_.find(key); it != passed_.end()) {
      if (auto known = engine::RefCast<T>(it->second)) return known;
    }
  }
  auto asset = bundle_->LoadAsset<T>(EngineName(shortName));
  if (!Passes(asset, shortName)) return nullptr;
  if (asset && manifest_read_) passed_[key] = engine::RefCast<engine::Object>(asset);
  return asset;
}

template <class T>
std::vector<engine::Ref<T>> BundleRecord::LoadAssetWithSubAssets(const std::string& shortName) {
  if (!bundle_) return {};
  auto assets = bundle_->LoadAssetWithSubAssets<T>(EngineName(shortName));
  for (const auto& asset : assets) {
    if (!Passes(asset, shortName)) return {};
  }
  return assets;
}

template <class T>
engine::Ref<T> BundleRegistry::LoadAsset(std::string_view name) {
  auto record = Prepare(name, false);
  return record ? record->LoadAsset<T>(KeyOf(name)) : nullptr;
}

template <class T>
std::vector<engine::Ref<T>> BundleRegistry::LoadAssetWithSubAssets(std::string_view name) {
  auto record = Prepare(name, false);
  return record ? record->LoadAssetWithSubAssets<T>(KeyOf(name)) : std::vector<engine::Ref<T>>{};
}

template <class T>
engine::Ref<T> BundleRegistry::LoadCheckedAsset(std::string_view name) {
  auto record = Prepare(name, true);
  return record ? record->LoadAsset<T>(KeyOf(name)) : nullptr;
}

template <class T>
std::vector<engine::Ref<T>> BundleRegistry::LoadCheckedAssetWithSubAssets(std::string_view name) {
  auto record = Prepare(name, true);
  return record ? record->LoadAssetWithSubAssets<T>(KeyOf(name)) : std::vector<engine::Ref<T>>{};
}

}  // namespace riposte
