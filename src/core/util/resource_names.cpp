/*
 * Resolves asset names found in data to loaded assets. The Find template calls Prepare to check
 * and split the name, takes a suffix from SuffixOf, and sends names that still hold a dot to
 * FindByName, which searches whole sheets through ResourceCache. The quality state and the sheet
 * cache are process-wide; applying a level empties the caches, then sets the suffix that later
 * look-ups use. Loader and hooks are read from CoreHosts at each use, with defaults where none is
 * installed.
 */
#include "core/util/resource_names.h"

#include <algorithm>

#include "core/core_hosts.h"
#include "foundation/log.h"
#include "platform/engine/ascii.h"
#include "platform/engine/resources.h"

namespace riposte {
namespace {

using Texts = ResourceNameTexts;

// A fresh state equals quality level 1, scale 1 and no suffix, which is what look-ups see before a
// level has been applied.
struct QualityState {
  std::string suffix1;
  std::string suffix2;
  float scale1 = 1.0f;
  float scale2 = 1.0f;
};

QualityAssets::Hooks DefaultHooks() {
  QualityAssets::Hooks hooks;
  hooks.clear_resource_cache = [] { ResourceCache::Clear(); };
  hooks.clear_type_cache = [] {};
  hooks.unload_unused_assets = [] { engine::Resources::UnloadUnusedAssets(); };
  hooks.set_sprite_scale = [](float) {};
  return hooks;
}

QualityState& Quality() {
  static QualityState state;
  return state;
}

// The installed parts, the defaults where none is.
QualityAssets::Hooks InstalledQualityHooks() {
  // Works on a copy and fills each empty slot separately, so a host may install one hook and keep
  // the defaults for the rest. Because this runs at every use, a hook installed later takes effect
  // at the next level change.
  QualityAssets::Hooks hooks = CoreHosts::Current().qualityAssets;
  const QualityAssets::Hooks defaults = DefaultHooks();
  if (!hooks.clear_resource_cache) hooks.clear_resource_cache = defaults.clear_resource_cache;
  if (!hooks.clear_type_cache) hooks.clear_type_cache = defaults.clear_type_cache;
  if (!hooks.unload_unused_assets) hooks.unload_unused_assets = defaults.unload_unused_assets;
  if (!hooks.set_sprite_scale) hooks.set_sprite_scale = defaults.set_sprite_scale;
  return hooks;
}

void ClearCaches() {
  const QualityAssets::Hooks hooks = InstalledQualityHooks();
  if (hooks.clear_resource_cache) hooks.clear_resource_cache();
  if (hooks.clear_type_cache) hooks.clear_type_cache();
  if (hooks.unload_unused_assets) hooks.unload_unused_assets();
}

// Level -> (scale, suffix); false for values outside 0..2.
bool LevelValues(int level, float& scale, std::string& suffix) {
  switch (level) {
    case 0:
      scale = 2.0f;
      suffix = Texts::kHighResSuffix;
      return true;
    case 1:
      scale = 1.0f;
      suffix.clear();
      return true;
    case 2:
      scale = 0.5f;
      suffix.clear();
      return true;
    default:
      return false;
  }
}

struct CacheState {
  std::map<std::string, std::vector<engine::Ref<engine::Object>>, std::less<>> entries;
};

CacheState& Cache() {
  static CacheState state;
  return state;
}

}  // namespace

std::string PathUtil::StripKnownExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  const std::string_view ext = name.substr(dot + 1);
  for (std::string_view known : Texts::kKnownExtensions) {
    // The comparison is exact and at most one extension is dropped: "coin.png" gives "coin", while
    // "coin.PNG" and "icons.coin" come back whole. Find takes a dot left in the name as a sheet
    // separator, so an extension that stays changes the kind of look-up.
    if (ext == known) return std::string(name.substr(0, dot));
  }
  return std::string(name);
}

void QualityAssets::ApplyLevel1(int level) {
  ClearCaches();
  QualityState& q = Quality();
  LevelValues(level, q.scale1, q.suffix1);
  if (const auto scale = InstalledQualityHooks().set_sprite_scale) scale(q.scale1);
}

void QualityAssets::ApplyLevel2(int level) {
  ClearCaches();
  QualityState& q = Quality();
  LevelValues(level, q.scale2, q.suffix2);
}

const std::string& QualityAssets::GetSuffix1() { return Quality().suffix1; }
const std::string& QualityAssets::GetSuffix2() { return Quality().suffix2; }
float QualityAssets::GetScale1() { return Quality().scale1; }
float QualityAssets::GetScale2() { return Quality().scale2; }

void QualityAssets::ResetForTests() {
  Quality() = QualityState{};
  CoreHosts::Modify([](CoreHosts& hosts) { hosts.qualityAssets = {}; });
}

// The returned reference lasts until Clear, ResetForTests or a reload of the same path. Loading
// other paths leaves it valid, since map nodes do not move.
const std::vector<engine::Ref<engine::Object>>& ResourceCache::Get(const std::string& path) {
  CacheState& cache = Cache();
  auto it = cache.entries.find(path);
  // The references turn null when the assets are unloaded or destroyed: such a sheet is read
  // again rather than answering nothing (its pictures would draw as blank plates).
  const auto dead = [](const auto& assets) {
    return std::any_of(assets.begin(), assets.end(), [](const engine::Ref<engine::Object>& a) { return !a; });
  };
  // An empty list counts as a hit, so a path without assets is not loaded again until the cache is
  // cleared, whereas a single null reference makes the whole path reload.
  if (it != cache.entries.end() && !dead(it->second)) return it->second;
  std::vector<engine::Ref<engine::Object>> assets =
      CoreHosts::Current().resourceLoader ? CoreHosts::Current().resourceLoader(path)
                                          : ResourceLoader::LoadAll<engine::Object>(path);
  if (it != cache.entries.end()) {
    it->second = std::move(assets);
    return it->second;
  }
  return cache.entries.emplace(path, std::move(assets)).first->second;
}

void ResourceCache::Clear() { Cache().entries.clear(); }

void ResourceCache::ResetForTests() {
  Cache() = CacheState{};
  CoreHosts::Modify([](CoreHosts& hosts) { hosts.resourceLoader = nullptr; });
}

bool ResourceNames::IsSafeName(std::string_view name) {
  if (name.empty()) return true;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
  size_t from = 0;
  while (from <= name.size()) {
    const size_t sep = name.find_first_of("/\\", from);
    const std::string_view part =
        name.substr(from, sep == std::string_view::npos ? name.npos : sep - from);
    // Whole parts are compared, with both kinds of slash as separators: "a/../b" is refused,
    // "a..b" passes.
    if (part == "..") return false;
    if (sep == std::string_view::npos) break;
    from = sep + 1;
  }
  return true;
}

const std::string& ResourceNames::SuffixOf(Suffix suffix) {
  switch (suffix) {
    case Suffix::First:
      return QualityAssets::GetSuffix1();
    case Suffix::Second:
      return QualityAssets::GetSuffix2();
    case Suffix::None:
      break;
  }
  return kEmpty;
}

bool ResourceNames::Prepare(std::string_view name, std::string& folder, std::string& plain) {
  if (!IsSafeName(name)) {
    Log::Error("Resource name refused: " + std::string(name));
    return false;
  }
  std::string_view rest = name;
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) {
    // A directory in the name replaces the folder passed in and is not appended to it: with folder
    // "ui/shop/", the name "hud/icons.coin.png" gives folder "hud/" and plain "icons.coin".
    folder = std::string(name.substr(0, slash + 1));
    rest = name.substr(slash + 1);
  }
  plain = PathUtil::StripKnownExtension(rest);
  return true;
}

engine::Ref<engine::Object> ResourceNames::FindByName(const std::string& folder,
                                                      const std::string& dotted,
                                                      const std::string& suffix) {
  const std::string sheet = dotted.substr(0, dotted.find('.'));
  const std::string suffixed = sheet + suffix;
  const std::string common(Texts::kCommonFolder);
  // For "icons.coin" with suffix "@2x" in "ui/shop/" the order is ui/shop/icons@2x,
  // ui/common/icons@2x, ui/shop/icons, ui/common/icons. The suffixed common sheet thus comes
  // before the plain sheet of the requested folder; with an empty suffix just two paths remain.
  std::vector<std::string> paths = {folder + suffixed, common + suffixed};
  if (suffixed != sheet) {
    paths.push_back(folder + sheet);
    paths.push_back(common + sheet);
  }
  for (const std::string& path : paths) {
    for (const engine::Ref<engine::Object>& asset : ResourceCache::Get(path)) {
      // The full "icons.coin" is compared, sheet part included and without the suffix, even inside
      // an "@2x" sheet.
      if (asset && asset->name() == dotted) return asset;
    }
  }
  return nullptr;
}

bool ResourceNames::IsHighResName(NullableText name) {
  if (!name || name->empty()) return false;
  return engine::EndsWithIgnoreCaseAscii(PathUtil::StripKnownExtension(*name),
                                         Texts::kHighResSuffix);
}

std::string ResourceNames::NameAfterDot(std::string_view name) {
  // The extension has to go first: "icons.coin.png" becomes "icons.coin" and then "coin", and
  // "coin.png" gives "coin" instead of "png".
  std::string stripped = PathUtil::StripKnownExtension(name);
  const size_t dot = stripped.find('.');
  return dot == std::string::npos ? stripped : stripped.substr(dot + 1);
}

std::string ResourceNames::GetDisplayName(std::string_view record_name,
                                          std::string_view record_key) {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"gold", "res:gold"}, {"gems", "res:gems"}, {"energy", "res:energy"}};
  std::string name = NameAfterDot(record_name);
  // The cut at the first '_' comes before the marker test: "items.gold_3" gives "gold" and then
  // "res:gold". For "items.#_3" the record key decides: "gems" gives "res:gems", an unlisted key
  // "res:item".
  name = name.substr(0, name.find('_'));
  if (name.find(Texts::kDisplayMarker) != std::string::npos) {
    const auto it = table.find(record_key);
    name = it == table.end() ? std::string(Texts::kDefaultDisplayName) : it->second;
  }
  if (name.starts_with(Texts::kDisplayPrefix)) return name;
  return std::string(Texts::kDisplayPrefix) + name;
}

bool ResourceNames::HasKnownSuffix(std::string_view name) {
  // Searching from index 1 keeps a name that is nothing but an extension, such as ".png", from
  // counting. For an empty name find returns npos.
  const size_t dot = name.find('.', 1);
  if (name.empty() || dot == std::string_view::npos) return false;
  return std::any_of(
      std::begin(Texts::kKnownSuffixes), std::end(Texts::kKnownSuffixes),
      [name](std::string_view s) { return engine::EndsWithIgnoreCaseAscii(name, s); });
}

void ResourceNames::SetSpriteFromPath(const engine::Ref<engine::Object>& image,
                                      std::string_view folder, std::string_view path) {
  const size_t dot = path.find('.');
  const std::string_view rest = dot == std::string_view::npos ? path : path.substr(dot + 1);
  if (const auto& hook = CoreHosts::Current().imagePath) hook(image, std::string(folder) + std::string(rest));
}


}  // namespace riposte
