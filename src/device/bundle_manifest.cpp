#include "device/bundle_manifest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <nlohmann/json.hpp>

#include "device/internal/bundle_manifest_names.h"
#include "device/file_utils.h"
#include "device/resource_paths.h"
#include "foundation/log.h"

namespace riposte {

namespace {
using N = BundleManifestNames;

// A member that is no whole number in the int range reads as 0 (not available): the plain
// conversion of such a number is undefined.
int IntValue(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  if (!(v >= INT_MIN && v <= INT_MAX) || v != std::floor(v)) return 0;
  return static_cast<int>(v);
}
}  // namespace

std::string BundleEntry::ToString() const {
  return fmt::format("value={} hash={} deps=[{}]", value, hash, fmt::join(dependencies, ","));
}

std::string BundleManifest::NormalizeName(std::string_view path) {
  return device::ToLowerText(path.substr(0, static_cast<size_t>(device::IndexOfOrLength(path, 0))));
}

// The look-ups go through an index by name, so that reading a manifest of n entries costs n
// steps, not n squared (a manifest is a file on the device, and may be damaged).
void BundleManifest::AddBundle(std::string name, BundleEntry entry) {
  if (!bundle_index_.emplace(name, bundles_.size()).second) return;
  bundles_.emplace_back(std::move(name), std::move(entry));
}

void BundleManifest::AddAsset(std::string_view path, BundleAssetEntry entry) {
  std::string key = NormalizeName(path);
  if (!asset_index_.emplace(key, assets_.size()).second) return;
  assets_.emplace_back(std::move(key), std::move(entry));
}

void BundleManifest::SetBundleValue(std::string_view name, int value) {
  auto it = bundle_index_.find(name);
  if (it != bundle_index_.end()) bundles_[it->second].second.value = value;
}

const BundleAssetEntry* BundleManifest::FindAsset(std::string_view path) const {
  auto it = asset_index_.find(NormalizeName(path));
  return it == asset_index_.end() ? nullptr : &assets_[it->second].second;
}

const BundleEntry* BundleManifest::FindBundle(std::string_view name) const {
  auto it = bundle_index_.find(name);
  if (it != bundle_index_.end()) return &bundles_[it->second].second;
  return nullptr;
}

bool BundleManifest::HasBundleHash(std::string_view hash) const {
  for (const auto& [n, e] : bundles_) {
    if (e.hash == hash) return true;
  }
  return false;
}

bool BundleManifest::HasBundleHash(const engine::Hash128& hash) const {
  return HasBundleHash(hash.ToString());
}

std::vector<std::string> BundleManifest::GetDependencies() const {
  std::vector<std::string> out;
  std::set<std::string_view> seen;
  for (const auto& [n, e] : bundles_) {
    for (const auto& d : e.dependencies) {
      if (seen.insert(d).second) out.push_back(d);
    }
  }
  return out;
}

std::optional<std::string> BundleManifest::GetBundlePath(std::string_view name) const {
  const BundleEntry* e = FindBundle(name);
  if (!e || !e->available()) return std::nullopt;
  return base_path_ + std::string(name);
}

std::string BundleManifest::Describe() const {
  std::string out;
  for (const auto& [n, e] : bundles_) out += fmt::format("[{}, {}]\n", n, e.ToString());
  return out;
}

std::string BundleManifest::ToJson() const {
  nlohmann::ordered_json j;
  j[N::kBundles] = nlohmann::ordered_json::array();
  for (const auto& [n, e] : bundles_) {
    j[N::kBundles].push_back({{N::kBundleName, n},
                              {N::kValue, e.value},
                              {N::kHash, e.hash},
                              {N::kDependencies, e.dependencies}});
  }
  j[N::kAssets] = nlohmann::ordered_json::array();
  for (const auto& [k, e] : assets_) {
    j[N::kAssets].push_back(
        {{N::kAssetKey, k}, {N::kAssetName, e.assetName}, {N::kAssetBundle, e.bundleName}});
  }
  j[N::kBasePath] = base_path_;
  return j.dump(2) + "\n";
}

std::optional<BundleManifest> BundleManifest::FromJson(std::string_view text) {
  const auto j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::invalid_argument("the manifest is not a JSON object");
  BundleManifest m;
  for (const auto& b : j.value(N::kBundles, nlohmann::json::array())) {
    BundleEntry e(b.value(N::kHash, std::string()),
                  b.value(N::kDependencies, std::vector<std::string>()));
    e.value = IntValue(b, N::kValue);
    m.AddBundle(b.at(N::kBundleName).get<std::string>(), std::move(e));
  }
  for (const auto& a : j.value(N::kAssets, nlohmann::json::array())) {
    // Stored keys are already asset keys; normalising again keeps them as they are.
    m.AddAsset(a.at(N::kAssetKey).get<std::string>(),
               {a.at(N::kAssetName).get<std::string>(), a.at(N::kAssetBundle).get<std::string>()});
  }
  m.base_path_ = j.value(N::kBasePath, std::string());
  return m;
}

std::optional<BundleManifest> BundleManifest::Load(const std::string& path) {
  std::optional<std::string> text;
  try {
    text = FileUtils::ReadAllTextIfExists(path);
    if (!text || text->empty()) return std::nullopt;
    return FromJson(*text);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Bundle manifest {} could not be read: {}", path, e.what()));
    return std::nullopt;
  }
}

void BundleManifest::Save(const BundleManifest& manifest, const std::string& path) {
  FileUtils::SaveText(path, manifest.ToJson());
}

}  // namespace riposte
