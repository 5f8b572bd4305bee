#include "device/bundle_cache.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "device/file_utils.h"
#include "device/resources.h"
#include "foundation/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

namespace riposte {

namespace {

struct CacheState {
  std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>> open;
  std::vector<engine::Ref<engine::AssetBundle>> kept;
  std::shared_ptr<const BundleManifest> manifest;
};

CacheState& State() {
  static auto* state = new CacheState;
  return *state;
}

}  // namespace

bool BundleCache::MatchesHash(std::span<const std::uint8_t> bytes, std::string_view expected) {
  const auto want = engine::Hash128::Parse(expected);
  return want.isValid() && engine::Hash128::Compute(bytes) == want;
}

engine::Ref<engine::AssetBundle> BundleCache::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& s = State();
  if (auto it = s.open.find(name); it != s.open.end()) {
    if (it->second) return it->second;
    s.open.erase(it);  // unloaded elsewhere: open the file again
  }
  if (!s.manifest) return nullptr;
  auto path = s.manifest->GetBundlePath(name);
  if (!path || path->empty()) return nullptr;
  std::optional<Bytes> bytes;
  try {
    bytes = FileUtils::ReadAllBytesIfExists(*path);
  } catch (const std::exception&) {
    return nullptr;  // unreadable: like a missing file, tried again next time
  }
  if (!bytes) return nullptr;
  const BundleEntry* entry = s.manifest->FindBundle(name);
  if (!MatchesHash(*bytes, entry->hash)) {
    Log::Error(
        fmt::format("Bundle {} at {} does not match its manifest hash; not opened", name, *path));
    return nullptr;
  }
  auto bundle = engine::AssetBundle::LoadFromMemory(*bytes);
  if (!bundle) return bundle;
  s.open.emplace(std::string(name), bundle);
  return bundle;
}

engine::Ref<engine::AssetBundle> BundleCache::Resolve(std::string& name) {
  auto& s = State();
  if (!s.manifest || name.empty()) return nullptr;
  const BundleAssetEntry* entry = s.manifest->FindAsset(name);
  if (!entry) return nullptr;
  // Copy before Get: the entry lives in the manifest, which Get may not change, but keep the
  // caller's name update independent of it.
  const std::string bundle_name = entry->bundleName;
  name = entry->assetName;
  return Get(bundle_name);
}

void BundleCache::SetManifest(std::shared_ptr<const BundleManifest> manifest) {
  State().manifest = std::move(manifest);
  UnloadAll();
  Preload();
}

const std::shared_ptr<const BundleManifest>& BundleCache::Manifest() {
  return State().manifest;
}

void BundleCache::Preload() {
  auto& s = State();
  if (!s.manifest) return;
  for (const auto& name : s.manifest->GetDependencyBundles()) {
    if (auto bundle = Get(name)) {
      bool kept = false;
      for (const auto& k : s.kept) kept = kept || k == bundle;
      if (!kept) s.kept.push_back(bundle);
    }
  }
}

void BundleCache::UnloadAll() {
  auto& s = State();
  for (auto& bundle : s.kept) {
    std::erase_if(s.open, [&](const auto& e) { return e.second.identity() == bundle.identity(); });
    if (bundle) bundle->Unload(true);
  }
  s.kept.clear();
}

void BundleCache::UnloadObject(const engine::Ref<engine::Object>& asset) {
  if (!asset) return;
  if (auto go = engine::RefCast<engine::GameObject>(asset)) {
    device::Resources::DestroyObject(asset, true);
  } else {
    engine::Resources::UnloadAsset(asset);
  }
}

size_t BundleCache::KeptCount() {
  return State().kept.size();
}

bool BundleCache::IsOpen(std::string_view name) {
  auto& s = State();
  auto it = s.open.find(name);
  return it != s.open.end() && it->second;
}

void BundleCache::ResetForTests() {
  auto& s = State();
  s.open.clear();
  s.kept.clear();
  s.manifest.reset();
}

}  // namespace riposte
