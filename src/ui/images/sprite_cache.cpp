/*
 * Looks up sprites for the interface and remembers the results in one process-wide state that also
 * holds the quality suffixes and factors. A request becomes a lower-cased key. On a miss the path
 * goes, in its original case, to a host loader if one is set, else through the bundle cache, the
 * checked registry and the built-in resources in that order. Find tries a sheet first and then the
 * single sprite. Entries whose sprites were destroyed are dropped and read again.
 */
#include "ui/images/sprite_cache.h"

#include <algorithm>
#include <unordered_map>

#include "device/bundle_cache.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/ascii.h"
#include "platform/engine/resources.h"
#include "ui/ui_hosts.h"

namespace riposte::ui {

namespace {

struct State {
  std::unordered_map<std::string, SpriteCache::Sprites> sheets;
  std::unordered_map<std::string, engine::Ref<engine::Sprite>> singles;
  std::string primarySuffix;
  std::string secondarySuffix;
  float primaryScale = 1.0f;
  float secondaryScale = 1.0f;
};

State& S() {
  // Built on first use, so callers running during static initialization still find a constructed
  // state.
  static State state;
  return state;
}

// Downloaded pictures count only from content whose file passed its hash check: the
// manifest's bundles (checked when opened) and content bundles marked checked; anything else
// falls through to the built-in resources.
std::optional<SpriteCache::Sprites> LoadSheet(const std::string& path) {
  // A host loader replaces the whole chain: its answer is final, even when it is none or an empty
  // list.
  if (const SpriteCache::SheetLoader& loader = UiHosts::Current().spriteSheets) return loader(path);
  // Resolve works on a copy, so the lookups further down still use the path as it was passed.
  std::string inner = path;
  if (auto bundle = BundleCache::Resolve(inner)) {
    SpriteCache::Sprites sprites = bundle->LoadAssetWithSubAssets<engine::Sprite>(inner);
    // A bundle that yields no sprites does not end the search.
    if (!sprites.empty()) return sprites;
  }
  SpriteCache::Sprites sprites = BundleRegistry::LoadCheckedAssetWithSubAssets<engine::Sprite>(path);
  if (!sprites.empty()) return sprites;
  sprites = engine::Resources::LoadAll<engine::Sprite>(path);
  if (sprites.empty()) return std::nullopt;
  return sprites;
}

engine::Ref<engine::Sprite> LoadSprite(const std::string& path) {
  if (const SpriteCache::SpriteLoader& loader = UiHosts::Current().sprites) return loader(path);
  if (auto sprite = BundleCache::LoadAsset<engine::Sprite>(path)) return sprite;
  if (auto sprite = BundleRegistry::LoadCheckedAsset<engine::Sprite>(path)) return sprite;
  return engine::Resources::Load<engine::Sprite>(path);
}

// A sprite the cache held that was destroyed since (an unload, an engine reset): the entry no
// longer stands for the file, which is read again. A miss stays a miss.
bool Gone(const engine::Ref<engine::Sprite>& sprite) { return sprite.identity() != nullptr && !sprite; }

}  // namespace

std::string SpriteCache::JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path.push_back('/');
  path.append(name);
  return path;
}

const SpriteCache::Sprites* SpriteCache::LoadAll(std::string_view path, bool secondary) {
  std::string key = engine::ToLowerAscii(path);
  const std::string& suffix = secondary ? S().secondarySuffix : S().primarySuffix;
  // The suffix joins after lower-casing and keeps its own case. With suffix "_HD", "UI/Icons" is
  // stored as "ui/icons_HD" and loaded as "UI/Icons_HD". Two settings with the same suffix share
  // one entry.
  key.append(suffix);
  auto& sheets = S().sheets;
  if (const auto it = sheets.find(key); it != sheets.end()) {
    // One destroyed sprite is enough to drop the whole sheet.
    if (std::none_of(it->second.begin(), it->second.end(), Gone)) return &it->second;
    sheets.erase(it);
  }
  std::optional<Sprites> loaded = LoadSheet(std::string(path) + suffix);
  if (!loaded) return nullptr;  // retried on the next call
  // The map keeps its elements in place when it grows, so the returned pointer stays valid until
  // this entry is erased or Clear runs. Callers should not hold it longer.
  return &sheets.emplace(std::move(key), std::move(*loaded)).first->second;
}

// No quality suffix takes part here: "Icons" and "Sword" give the key "icons/sword" under either
// setting.
engine::Ref<engine::Sprite> SpriteCache::Load(std::string_view folder, std::string_view name) {
  const std::string path = JoinPath(folder, name);
  std::string key = engine::ToLowerAscii(path);
  auto& singles = S().singles;
  if (const auto it = singles.find(key); it != singles.end()) {
    if (!Gone(it->second)) return it->second;
    singles.erase(it);
  }
  engine::Ref<engine::Sprite> sprite = LoadSprite(path);
  singles.emplace(std::move(key), sprite);  // a miss is kept as none until Clear
  return sprite;
}

engine::Ref<engine::Sprite> SpriteCache::Find(std::string_view folder, std::string_view name,
                                              std::string_view sheetName, bool secondary) {
  if (!sheetName.empty()) {
    if (const Sprites* sheet = LoadAll(JoinPath(folder, sheetName), secondary)) {
      for (const engine::Ref<engine::Sprite>& sprite : *sheet) {
        // The name must match exactly, including case, unlike the cache keys. Empty or destroyed
        // entries are skipped.
        if (sprite && sprite->name() == name) return sprite;
      }
    }
  }
  // Reached without a sheet name, when the sheet fails to load, and when it lacks the sprite.
  return Load(folder, name);
}

void SpriteCache::Clear() {
  S().sheets.clear();
  S().singles.clear();
  // Called after both maps are empty, so a listener that asks for a sprite again causes a fresh
  // load.
  if (const auto& cleared = UiHosts::Current().spritesCleared) cleared();
}

// Cached sheets stay under their old suffix, so switching back finds them again.
void SpriteCache::SetQuality(std::string primarySuffix, float primaryScale,
                             std::string secondarySuffix, float secondaryScale) {
  S().primarySuffix = std::move(primarySuffix);
  S().primaryScale = primaryScale;
  S().secondarySuffix = std::move(secondarySuffix);
  S().secondaryScale = secondaryScale;
}

const std::string& SpriteCache::PrimarySuffix() { return S().primarySuffix; }
const std::string& SpriteCache::SecondarySuffix() { return S().secondarySuffix; }
float SpriteCache::PrimaryScale() { return S().primaryScale; }
float SpriteCache::SecondaryScale() { return S().secondaryScale; }

void SpriteCache::ResetForTests() {
  // Unlike Clear, this also resets suffixes and factors, and does not call the cleared hook.
  S() = State{};
  UiHosts::Modify([](UiHosts& hosts) {
    hosts.spriteSheets = nullptr;
    hosts.sprites = nullptr;
  });
}

}  // namespace riposte::ui
