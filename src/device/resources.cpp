/*
 * Turns a path, or a folder key and a name, into an engine path, loads the asset and decides what
 * a miss gives. Textures and sprites pass through OrFallback, while prefabs, texts and bytes
 * report the miss as null or none. The key forms and the fallback image both depend on
 * ResourceSettings, so it should be loaded before they are used. The fallback sprite is the only
 * state kept here, in a static slot filled on first need.
 */
#include "device/resources.h"

#include <fmt/format.h>

#include "device/file_utils.h"
#include "device/resource_paths.h"
#include "device/resource_settings.h"
#include "device/internal/sprite_cache.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"

namespace riposte::device {

namespace {

// Never deleted, so static destruction at exit does not release an engine reference.
engine::Ref<engine::Sprite>& FallbackSlot() {
  static auto* slot = new engine::Ref<engine::Sprite>;
  return *slot;
}

// None means that there is no asset; an asset with empty text gives an empty string.
std::optional<std::string> TextOf(const engine::Ref<engine::TextAsset>& asset) {
  if (!asset) return std::nullopt;
  return asset->text();
}

std::optional<std::vector<std::uint8_t>> BytesOf(const engine::Ref<engine::TextAsset>& asset) {
  if (!asset) return std::nullopt;
  return asset->bytes();
}

// The result can still be null, when the fallback image itself is not available.
engine::Ref<engine::Texture2D> OrFallback(engine::Ref<engine::Texture2D> texture) {
  return texture ? texture : Resources::GetFallbackTexture();
}

engine::Ref<engine::Sprite> OrFallback(engine::Ref<engine::Sprite> sprite) {
  return sprite ? sprite : Resources::GetFallbackSprite();
}

}  // namespace

const std::string& Resources::Root() {
  // Built once, as "builtin/riposte".
  static const std::string root = std::string(kRootPrefix) + ToLowerText(kRootWord);
  return root;
}

// "fonts/Ui" gives "builtin/riposte/fonts/Ui"; only the root is lower-cased, not the path.
std::string Resources::RootedPath(std::string_view path) {
  return Root() + "/" + std::string(path);
}

// Nothing is put between the two parts: the folder "builtin/riposte/icons/" and "coin" give
// "builtin/riposte/icons/coin", but a folder without its last "/" would give
// "builtin/riposte/iconscoin".
std::string Resources::KeyedPath(std::string_view folderKey, std::string_view name) {
  return ResourceSettings::GetFolderPath(folderKey).value_or(std::string()) + std::string(name);
}

engine::Ref<engine::Texture2D> Resources::LoadTexture(std::string_view path) {
  return OrFallback(Load<engine::Texture2D>(path));
}

engine::Ref<engine::Texture2D> Resources::LoadTexture(std::string_view folderKey,
                                                      std::string_view name) {
  return OrFallback(Load<engine::Texture2D>(folderKey, name));
}

engine::Ref<engine::Sprite> Resources::LoadSprite(std::string_view path) {
  return OrFallback(Load<engine::Sprite>(path));
}

engine::Ref<engine::Sprite> Resources::LoadSprite(std::string_view folderKey,
                                                  std::string_view name) {
  return OrFallback(Load<engine::Sprite>(folderKey, name));
}

// The fallback is applied to the texture, before the sprite is made. A miss therefore yields a
// sprite made from the fallback's texture, not the fallback sprite itself.
engine::Ref<engine::Sprite> Resources::LoadTextureAsSprite(std::string_view path) {
  return SpriteCache::SpriteFromTexture(LoadTexture(path));
}

engine::Ref<engine::Sprite> Resources::LoadTextureAsSprite(std::string_view folderKey,
                                                           std::string_view name) {
  return SpriteCache::SpriteFromTexture(LoadTexture(folderKey, name));
}

// The cache's answer is returned as it is; no fallback is added at this level.
engine::Ref<engine::Sprite> Resources::GetSheetSprite(std::string_view sheetPath,
                                                      std::string_view spriteName) {
  return SpriteCache::GetSprite(sheetPath, spriteName);
}

engine::Ref<engine::Sprite> Resources::GetSheetSprite(std::string_view folderKey,
                                                      std::string_view sheetName,
                                                      std::string_view spriteName) {
  return SpriteCache::GetSprite(folderKey, sheetName, spriteName);
}

// A missing prefab stays null, and Instantiate passes that null on through InstantiateCopy.
engine::Ref<engine::GameObject> Resources::LoadPrefab(std::string_view path) {
  return Load<engine::GameObject>(path);
}

engine::Ref<engine::GameObject> Resources::LoadPrefab(std::string_view folderKey,
                                                      std::string_view name) {
  return Load<engine::GameObject>(folderKey, name);
}

engine::Ref<engine::GameObject> Resources::Instantiate(std::string_view path) {
  return InstantiateCopy(LoadPrefab(path));
}

engine::Ref<engine::GameObject> Resources::Instantiate(std::string_view folderKey,
                                                       std::string_view name) {
  return InstantiateCopy(LoadPrefab(folderKey, name));
}

engine::Ref<engine::GameObject> Resources::InstantiateCopy(
    const engine::Ref<engine::GameObject>& prefab) {
  if (!prefab) return nullptr;
  auto copy = engine::Object::Instantiate(prefab);
  if (!copy) return nullptr;
  static constexpr std::string_view kClone = "(Clone)";
  std::string name = copy->name();
  // The search resumes at the cut, where the next marker may now start: "Door(Clone)(Clone)" is
  // cut at 4 twice and ends as "Door".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  copy->set_name(std::move(name));
  return copy;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  return TextOf(Load<engine::TextAsset>(path));
}

std::optional<std::string> Resources::LoadText(std::string_view folderKey, std::string_view name) {
  return TextOf(Load<engine::TextAsset>(folderKey, name));
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  return BytesOf(Load<engine::TextAsset>(path));
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view folderKey,
                                                              std::string_view name) {
  return BytesOf(Load<engine::TextAsset>(folderKey, name));
}

std::optional<std::string> Resources::ReadTextWithOverride(const std::string& filePath,
                                                           std::string_view folderKey,
                                                           std::string_view name) {
  std::optional<std::string> text;
  try {
    text = FileUtils::ReadAllTextIfExists(filePath);
  } catch (const std::exception& e) {
    // An unreadable override counts as none; the built-in text still serves.
    Log::Warning(fmt::format("Resources: cannot read {}: {}", filePath, e.what()));
  }
  // An empty file counts as no override, so it cannot blank out the built-in text. The result is
  // none only when the built-in text is missing too.
  if (!text || text->empty()) return LoadText(folderKey, name);
  return text;
}

engine::Ref<engine::Sprite> Resources::GetFallbackSprite() {
  auto& slot = FallbackSlot();
  // The path is tested first because GetFallbackImagePath throws without a loaded table or a path.
  // A failed load leaves the slot empty, so the next call tries again.
  if (!slot && ResourceSettings::IsLoaded() && ResourceSettings::Settings().path) {
    // Load is used rather than LoadSprite, which would come back here for its own fallback and
    // recurse without end when the image is missing.
    slot = Load<engine::Sprite>(ResourceSettings::GetFallbackImagePath());
  }
  return slot;
}

engine::Ref<engine::Texture2D> Resources::GetFallbackTexture() {
  auto sprite = GetFallbackSprite();
  return sprite ? sprite->texture() : nullptr;
}

void Resources::Release(const engine::Ref<engine::Object>& obj, bool immediate) {
  if (!obj) return;
  // A game object is destroyed whatever its ID; for other objects an ID of zero or below marks one
  // made at run time. `immediate` matters only on this branch, as unloading ignores it.
  if (obj->GetInstanceID() <= 0 || engine::RefCast<engine::GameObject>(obj)) {
    DestroyObject(obj, immediate);
  } else {
    engine::Resources::UnloadAsset(obj);
  }
}

void Resources::DestroyObject(const engine::Ref<engine::Object>& obj, bool immediate) {
  try {
    if (immediate) {
      engine::Object::DestroyImmediate(obj);
    } else {
      engine::Object::Destroy(obj);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

std::shared_ptr<engine::AsyncOperation> Resources::UnloadUnused() {
  return engine::Resources::UnloadUnusedAssets();
}

// Looks for the last dot, where IndexOfOrLength takes the first: "a.b.png" with n = 1 gives 3 - 1
// = 2. Without a dot, "readme" with n = 0 gives its length, 6.
int32_t Resources::ExtensionIndex(std::string_view text, int32_t n) {
  const size_t dot = text.rfind('.');
  return static_cast<int32_t>(dot == std::string_view::npos ? text.size() : dot) - n;
}

void Resources::LogJsonError(const std::exception& e) {
  Log::Error(fmt::format("Resources: JSON text could not be read: {}", e.what()));
}

void Resources::ResetForTests() {
  // Empties the slot, so the next request loads the image named by the settings of that moment.
  FallbackSlot() = nullptr;
}

}  // namespace riposte::device
