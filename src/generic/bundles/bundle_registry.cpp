/*
 * Keeps one process-wide list of bundle records, an index from short asset name to record, and the
 * record now open. Load and LoadUnchecked create a record, and Register opens it to index its
 * names. Asset requests then pass through Prepare, which finds the record in the index and
 * activates it. A record reads its manifest once, when first opened, and CheckAsset compares text
 * assets with it from then on. The salt feeds both the file digest and the seed of the asset
 * digests.
 */
#include "generic/bundles/bundle_registry.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "device/file_utils.h"
#include "device/resource_paths.h"
#include "foundation/crypto/salted_digest.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "foundation/text/string_utils.h"
#include "generic/generic_hosts.h"
#include "platform/engine/debug.h"

namespace riposte {

namespace {

struct RegistryState {
  std::vector<std::shared_ptr<BundleRecord>> records;
  std::map<std::string, std::shared_ptr<BundleRecord>, std::less<>> assetIndex;
  std::shared_ptr<BundleRecord> current;
  std::optional<std::uint64_t> assetSeed;
};

// Allocated on first use and never deleted, so no record or engine reference is destroyed during
// static teardown at exit.
RegistryState& State() {
  static auto* state = new RegistryState;
  return *state;
}

void CloseCurrent() {
  auto& s = State();
  if (!s.current) return;
  s.current->Close(false);
  s.current = nullptr;
}

}  // namespace

std::string BundleRecord::GetFileDigest() const {
  if (!FileUtils::Exists(file_path_)) return {};
  return SaltedDigest::OfFile(file_path_, BundleRegistry::GetSalt());
}

void BundleRecord::Open() {
  if (bundle_) return;
  try {
    if (!FileUtils::Exists(file_path_)) return;
    bundle_ = engine::AssetBundle::LoadFromFile(file_path_);
    if (!bundle_) {
      Log::Error(fmt::format("Content bundle {} could not be opened", name_));
      return;
    }
    engine_names_.clear();
    for (const std::string& name : bundle_->GetAllAssetNames()) {
      // emplace keeps the first of two names that share a key: with a/icon.png listed before
      // b/icon.txt, "icon" stands for a/icon.png.
      engine_names_.emplace(BundleRegistry::KeyOf(name), name);
    }
    // Needs engine_names_ filled, as the manifest is itself loaded by short name. If deciphering
    // or parsing throws, bundle_ stays set: the record counts as open, and its text assets without
    // an entry are refused.
    ReadManifest();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Content bundle {}: {}", name_, e.what()));
  }
}

void BundleRecord::Close(bool unloadAllObjects) {
  // Results hold only while the bundle stays open, so they go first, even if it is already closed.
  // The manifest and its flag are kept, so reopening does not read it again.
  passed_.clear();
  if (!bundle_) return;
  bundle_->Unload(unloadAllObjects);
  bundle_ = nullptr;
}

std::vector<std::string> BundleRecord::GetAssetNames() const {
  std::vector<std::string> names;
  if (!bundle_) return names;
  for (const std::string& name : bundle_->GetAllAssetNames()) {
    names.push_back(BundleRegistry::KeyOf(name));
  }
  return names;
}

std::string BundleRecord::EngineName(const std::string& shortName) const {
  auto it = engine_names_.find(shortName);
  return it == engine_names_.end() ? shortName : it->second;
}

void BundleRecord::ReadManifest() {
  if (manifest_read_ || !bundle_) return;
  // Read before the flag is set: the manifest itself is not checked.
  auto text = LoadAsset<engine::TextAsset>(device::ToLowerText(name_));
  // Set ahead of the steps below that return early or throw, so a later open does not repeat them.
  // From here on CheckAsset refuses a text asset that has no entry.
  manifest_read_ = true;
  if (!text) return;
  const auto checks = GenericHosts::Current().bundleChecks;
  if (!checks) {
    Log::Error(fmt::format("Content bundle {}: no manifest checks installed", name_));
    return;
  }
  if (text->dataSize() > BundleManifestFormat::kMaxBytes) {
    throw std::runtime_error(fmt::format("the manifest holds {} bytes, more than {}",
                                         text->dataSize(), BundleManifestFormat::kMaxBytes));
  }
  const std::vector<std::uint8_t> key = SecretsFile::Bytes("bundle_manifest_key");
  const std::vector<std::uint8_t> iv = SecretsFile::Bytes("bundle_manifest_iv");
  const auto plain = checks->DecipherManifest(text->bytes(), key, iv);
  if (!plain) throw std::runtime_error("the manifest does not decipher");
  ParseManifest(*plain, manifest_);
}

bool BundleRecord::CheckAsset(const engine::Ref<engine::Object>& asset,
                              const std::string& shortName) const {
  if (!manifest_read_) return true;
  const auto text = engine::RefCast<engine::TextAsset>(asset);
  if (!text) return true;
  auto it = manifest_.find(shortName);
  // An empty entry must be refused before the comparison: without installed checks GetAssetDigest
  // returns an empty string, and the two would match.
  if (it == manifest_.end() || it->second.empty()) return false;
  return it->second == GetAssetDigest(*text);
}

std::string BundleRecord::GetAssetDigest(const engine::TextAsset& asset) {
  const auto checks = GenericHosts::Current().bundleChecks;
  if (!checks) return {};
  const std::string& text = asset.text();
  return checks->AssetDigest(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
      BundleRegistry::GetAssetSeed());
}

// Folders are cut before the extension, so a dot in a folder name does not count:
// "UI.v1/Hero.v2.PNG" becomes "Hero.v2.PNG", then "Hero.v2", then "hero.v2".
std::string BundleRegistry::KeyOf(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (const size_t dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
  return device::ToLowerText(file);
}

void BundleRegistry::Register(const std::shared_ptr<BundleRecord>& record) {
  if (!record) return;
  auto& s = State();
  if (std::find(s.records.begin(), s.records.end(), record) == s.records.end()) {
    s.records.push_back(record);
  }
  const bool wasOpen = record->IsOpen();
  record->Open();
  // Overwrites the earlier owner of a name, so registering an older record again gives it its
  // names back. A bundle that did not open lists no names and leaves the index alone.
  for (const std::string& name : record->GetAssetNames()) s.assetIndex[name] = record;
  // A bundle already open on entry stays open for whoever opened it; LoadUnchecked closes its own
  // afterwards.
  if (!wasOpen && record != s.current) record->Close(false);
}

std::shared_ptr<BundleRecord> BundleRegistry::Load(std::string name, std::string expectedDigest,
                                                   std::string filePath) {
  CloseCurrent();
  Unload(name);
  auto record = std::make_shared<BundleRecord>(std::move(name), std::move(expectedDigest),
                                               std::move(filePath));
  State().records.push_back(record);
  if (!record->IsValid()) {
    Log::Error(fmt::format(fmt::runtime(kMismatchFormat), record->name()));
    return nullptr;
  }
  // A missing file has an empty digest, which equals an empty expected one in IsValid. Such a
  // record gets this far with nothing compared, so it is not marked as checked.
  record->hash_checked_ = !record->expectedDigest().empty();
  Register(record);
  return record;
}

std::shared_ptr<BundleRecord> BundleRegistry::LoadUnchecked(std::string name, std::string filePath) {
  CloseCurrent();
  Unload(name);
  auto record = std::make_shared<BundleRecord>(std::move(name), std::string(), std::move(filePath));
  // Opened before Register, so that a bundle that does not open is never listed.
  record->Open();
  if (!record->IsOpen()) {
    Log::Error(fmt::format("Content bundle {} did not open", record->name()));
    return nullptr;
  }
  Register(record);
  record->Close(false);
  return record;
}

std::shared_ptr<BundleRecord> BundleRegistry::Find(std::string_view name) {
  for (const auto& record : State().records) {
    if (record->name() == name) return record;
  }
  return nullptr;
}

const std::vector<std::shared_ptr<BundleRecord>>& BundleRegistry::Records() {
  return State().records;
}

std::shared_ptr<BundleRecord> BundleRegistry::Indexed(std::string_view shortName) {
  auto& index = State().assetIndex;
  auto it = index.find(shortName);
  return it == index.end() ? nullptr : it->second;
}

const std::shared_ptr<BundleRecord>& BundleRegistry::Current() {
  return State().current;
}

void BundleRegistry::Activate(const std::shared_ptr<BundleRecord>& record) {
  auto& s = State();
  if (!record || record == s.current) return;
  CloseCurrent();
  record->Open();
  if (record->IsOpen()) s.current = record;
}

void BundleRegistry::Remove(const std::shared_ptr<BundleRecord>& record) {
  if (!record) return;
  auto& s = State();
  if (s.current == record) s.current = nullptr;
  std::erase(s.records, record);
  // Names this bundle took over from another are erased, not handed back; the other record has to
  // be registered again to serve them.
  std::erase_if(s.assetIndex, [&record](const auto& entry) { return entry.second == record; });
  record->Close(true);
}

void BundleRegistry::Unload(std::string_view name) {
  // Find returns its own shared pointer, which keeps the record alive until Remove has closed it,
  // after the list and the index have let go.
  Remove(Find(name));
}

void BundleRegistry::Clear() {
  CloseCurrent();
  auto& s = State();
  s.records.clear();
  s.assetIndex.clear();
}

std::string BundleRegistry::GetSalt() {
  return SecretsFile::Text("bundle_salt_first") + SecretsFile::Text("bundle_salt_second");
}

std::uint64_t BundleRegistry::GetAssetSeed() {
  auto& seed = State().assetSeed;
  // Kept in the shared state and untouched by Clear, so a changed salt has no effect on the seed
  // until ResetForTests.
  if (!seed) seed = StringUtils::Fnv1a32(GetSalt());
  return *seed;
}

// Null for an unknown name, for an unchecked record when checkedOnly is set, and for a bundle that
// does not open. The caller holds the returned pointer while loading, so the record outlives a
// bundleCorrupt handler that removes it.
std::shared_ptr<BundleRecord> BundleRegistry::Prepare(std::string_view name, bool checkedOnly) {
  auto record = Indexed(KeyOf(name));
  if (!record || (checkedOnly && !record->hashChecked())) return nullptr;
  Activate(record);
  return record->IsOpen() ? record : nullptr;
}

void BundleRegistry::ReportCorrupt(const std::string& bundle, const std::string& asset) {
  engine::Debug::LogError(fmt::format(fmt::runtime(kCorruptFormat), bundle, asset));
  // A copy: the handler may install another while it runs.
  if (auto handler = GenericHosts::Current().bundleCorrupt) handler(bundle, asset);
}

void BundleRegistry::ResetForTests() {
  auto& s = State();
  // Unloads the loaded objects too, which Clear leaves in place.
  for (const auto& record : s.records) record->Close(true);
  s.records.clear();
  s.assetIndex.clear();
  s.current = nullptr;
  s.assetSeed.reset();
  GenericHosts::Modify([](GenericHosts& hosts) {
    hosts.bundleCorrupt = nullptr;
    hosts.bundleChecks = nullptr;
  });
}

}  // namespace riposte
