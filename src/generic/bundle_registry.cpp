/*
 * Holds the registry of content bundles and switches which one is open. A lookup by name goes
 * through Prepare, which finds the record by key and lets MakeCurrent close the open bundle before
 * opening the next from its file. Load and LoadChecked register a new record and open it at once.
 * All methods share one process-wide state without a lock.
 */
#include "generic/bundle_registry.h"

#include <fmt/format.h>

#include "device/bundle_cache.h"
#include "device/file_utils.h"
#include "device/resource_paths.h"
#include "foundation/log.h"
#include "generic/generic_hosts.h"
#include "platform/engine/debug.h"

namespace riposte {

namespace {

struct RegistryState {
  std::map<std::string, std::shared_ptr<BundleRecord>, std::less<>> records;
  std::shared_ptr<BundleRecord> current;
};

// Never deleted, so the registry stays usable while other static objects are destroyed at exit.
RegistryState& State() {
  static auto* state = new RegistryState;
  return *state;
}

}  // namespace

bool BundleRecord::VerifyAsset(const engine::Ref<engine::TextAsset>& asset,
                               const std::string& assetName) {
  if (!check_assets_ || !asset || verified_.count(assetName)) return true;
  auto it = digests_.find(assetName);
  if (it == digests_.end()) return false;
  if (engine::Hash128::Compute(asset->text()) != engine::Hash128::Parse(it->second)) return false;
  // Only a pass is remembered: a failed asset is hashed again at its next load, while a passed
  // name is skipped for the record's lifetime, even after its bundle is closed and reopened.
  verified_.insert(assetName);
  return true;
}

std::string BundleRegistry::KeyOf(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  // Folders go first, so a dot in a folder name is not taken for an extension. Only the last
  // extension is cut: "v1.2/Sword.tar.gz" gives "sword.tar".
  std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (const size_t dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
  return device::ToLowerText(file);
}

void BundleRegistry::Register(std::shared_ptr<BundleRecord> record) {
  if (!record) return;
  auto key = KeyOf(record->name());
  State().records[std::move(key)] = std::move(record);
}

std::shared_ptr<BundleRecord> BundleRegistry::Find(std::string_view key) {
  auto& records = State().records;
  auto it = records.find(key);
  return it == records.end() ? nullptr : it->second;
}

// Refers to the shared slot itself, so a kept reference changes with the next switch; copy the
// pointer to hold on to one record.
const std::shared_ptr<BundleRecord>& BundleRegistry::Current() {
  return State().current;
}

void BundleRegistry::MakeCurrent(const std::shared_ptr<BundleRecord>& record) {
  auto& s = State();
  if (!record || record == s.current) return;
  if (s.current) {
    // Assets already taken from it stay.
    if (s.current->bundle_) s.current->bundle_->Unload(false);
    s.current->bundle_ = nullptr;
    s.current = nullptr;
  }
  if (!record->bundle_ && FileUtils::Exists(record->file_path_)) {
    record->bundle_ = engine::AssetBundle::LoadFromFile(record->file_path_);
    if (!record->bundle_)
      Log::Error(fmt::format("Content bundle {} could not be opened", record->file_path_));
  }
  // If the file is missing or fails to open, nothing is current, because the previous bundle is
  // already closed.
  if (record->bundle_) s.current = record;
}

std::shared_ptr<BundleRecord> BundleRegistry::Load(std::string name, std::string filePath) {
  auto record = std::make_shared<BundleRecord>(std::move(name), std::move(filePath));
  // Closes an older record of the same key; Register alone would just replace the map entry.
  Release(record->name());
  Register(record);
  MakeCurrent(record);
  if (record->IsOpen()) return record;
  Release(record->name());
  return nullptr;
}

std::shared_ptr<BundleRecord> BundleRegistry::LoadChecked(std::string name, std::string filePath,
                                                          std::string_view expectedHash) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = FileUtils::ReadAllBytesIfExists(filePath);
  } catch (const std::exception&) {
    bytes.reset();
  }
  // An empty expected hash is refused too, and a read that threw ends here like a missing file.
  if (!bytes || expectedHash.empty() || !BundleCache::MatchesHash(*bytes, expectedHash)) {
    Log::Error(fmt::format("Content bundle {} does not match its hash; not opened", name));
    return nullptr;
  }
  auto record = Load(std::move(name), std::move(filePath));
  // Load made a new record, so the mark never carries over from an earlier file of the same name.
  if (record) record->MarkHashChecked();
  return record;
}

void BundleRegistry::Release(std::string_view name) {
  auto& s = State();
  auto it = s.records.find(KeyOf(name));
  if (it == s.records.end()) return;
  // This copy keeps the record alive past the erase, which may drop the last other owner.
  const std::shared_ptr<BundleRecord> record = it->second;
  s.records.erase(it);
  if (record->bundle_) record->bundle_->Unload(false);
  record->bundle_ = nullptr;
  if (s.current == record) s.current = nullptr;
}

// Opens a registered bundle only when something is asked of it. After a failed open the record
// stays registered, so the next call tries again.
std::shared_ptr<BundleRecord> BundleRegistry::Prepare(std::string_view name) {
  auto record = Find(KeyOf(name));
  if (!record) return nullptr;
  MakeCurrent(record);
  return record->IsOpen() ? record : nullptr;
}

void BundleRegistry::ReportCorrupt(const std::string& bundle, const std::string& asset) {
  engine::Debug::LogError(fmt::format(fmt::runtime(kCorruptFormat), bundle, asset));
  // A copy: the handler may install another while it runs.
  if (auto handler = GenericHosts::Current().bundleCorrupt) handler(bundle, asset);
}

void BundleRegistry::ResetForTests() {
  auto& s = State();
  s.records.clear();
  s.current = nullptr;
  GenericHosts::Modify([](GenericHosts& hosts) { hosts.bundleCorrupt = nullptr; });
}

}  // namespace riposte
