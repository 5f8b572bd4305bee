/*
 * Caches sprite sheets by folder and sheet name, and separately counts references to engine
 * objects so they can be unloaded later. A lookup loads a sheet on first use and answers from the
 * cache afterwards; a missing sprite becomes the fallback sprite. Objects whose count runs out
 * wait in a queue, which UnloadNext empties one entry per call. The two halves meet there:
 * unloading a texture also drops the sheet recorded under its name.
 */
#include "device/internal/sprite_cache.h"

#include <map>
#include <string>
#include <utility>

#include "device/resources.h"

namespace riposte {

namespace {

using SheetKey = std::pair<std::string, std::string>;  // folder key or path, sheet name

// An object is either counted (count of at least 1) or queued, never both. The queue holds
// references, so a waiting object can still be taken back by AddRef.
struct SpriteCacheCacheState {
  std::map<SheetKey, std::vector<engine::Ref<engine::Sprite>>> sheets;
  std::map<std::string, SheetKey> sheet_of_texture;
  std::map<int32_t, int32_t> ref_counts;
  std::vector<engine::Ref<engine::Object>> release_queue;
};

// Allocated once and never deleted, so no destructor drops engine references during program exit.
SpriteCacheCacheState& SpriteCacheState() {
  static auto* state = new SpriteCacheCacheState;
  return *state;
}

std::vector<engine::Ref<engine::Object>>::iterator Queued(const engine::Ref<engine::Object>& obj) {
  auto& q = SpriteCacheState().release_queue;
  return std::find_if(q.begin(), q.end(),
                      [&](const auto& r) { return r.identity() == obj.identity(); });
}

}  // namespace

std::vector<engine::Ref<engine::Sprite>> SpriteCache::GetSprites(std::string_view sheetKey,
                                                                 std::string_view sheetName) {
  auto& s = SpriteCacheState();
  SheetKey key{std::string(sheetKey), std::string(sheetName)};
  if (auto it = s.sheets.find(key); it != s.sheets.end()) return it->second;
  auto sprites = sheetName.empty()
                     ? device::Resources::LoadAll<engine::Sprite>(sheetKey)
                     : device::Resources::LoadAll<engine::Sprite>(sheetKey, sheetName);
  // An empty result is not cached, so the next request for the same sheet tries the load again.
  if (sprites.empty()) return sprites;
  // Only the first sprite's texture is recorded. This copies the key, so it must come before the
  // move below.
  if (auto texture = sprites.front()->texture()) s.sheet_of_texture[texture->name()] = key;
  s.sheets.emplace(std::move(key), sprites);
  return sprites;
}

engine::Ref<engine::Sprite> SpriteCache::FindSprite(
    const std::vector<engine::Ref<engine::Sprite>>& sprites, std::string_view spriteName) {
  for (const auto& sprite : sprites) {
    if (sprite && sprite->name() == spriteName) return sprite;
  }
  return device::Resources::GetFallbackSprite();
}

engine::Ref<engine::Sprite> SpriteCache::GetSprite(std::string_view sheetPath,
                                                   std::string_view spriteName) {
  return FindSprite(GetSprites(sheetPath, {}), spriteName);
}

engine::Ref<engine::Sprite> SpriteCache::GetSprite(std::string_view folderKey,
                                                   std::string_view sheetName,
                                                   std::string_view spriteName) {
  return FindSprite(GetSprites(folderKey, sheetName), spriteName);
}

// A positive count while referenced, 0 while waiting in the queue, -1 for null or an object not
// tracked here.
int32_t SpriteCache::GetRefCount(const engine::Ref<engine::Object>& obj) {
  if (!obj) return -1;
  auto& s = SpriteCacheState();
  if (auto it = s.ref_counts.find(obj->GetInstanceID()); it != s.ref_counts.end())
    return it->second;
  return Queued(obj) != s.release_queue.end() ? 0 : -1;
}

void SpriteCache::AddRef(const engine::Ref<engine::Object>& obj) {
  if (!obj) return;
  auto& s = SpriteCacheState();
  if (auto it = s.ref_counts.find(obj->GetInstanceID()); it != s.ref_counts.end()) {
    ++it->second;
    return;
  }
  // Taking the object out of the queue keeps a later UnloadNext from unloading something in use
  // again.
  if (auto q = Queued(obj); q != s.release_queue.end()) s.release_queue.erase(q);
  s.ref_counts[obj->GetInstanceID()] = 1;
}

void SpriteCache::Release(const engine::Ref<engine::Object>& obj) {
  if (!obj) return;
  auto& s = SpriteCacheState();
  auto it = s.ref_counts.find(obj->GetInstanceID());
  // Releasing an untracked or already queued object does nothing, so the queue gets no duplicates.
  if (it == s.ref_counts.end()) return;
  if (it->second > 1) {
    --it->second;
    return;
  }
  // After two AddRef calls, the first Release leaves 1 and the second one lands here.
  s.ref_counts.erase(it);
  s.release_queue.push_back(obj);
}

void SpriteCache::UnloadNext() {
  auto& s = SpriteCacheState();
  if (s.release_queue.empty()) return;
  // The local reference keeps the object available for the name lookup after its queue entry is
  // gone.
  engine::Ref<engine::Object> obj = s.release_queue.front();
  s.release_queue.erase(s.release_queue.begin());
  if (!obj) return;
  if (auto it = s.sheet_of_texture.find(obj->name()); it != s.sheet_of_texture.end()) {
    // The sheet goes first because its key is read from the entry erased next.
    s.sheets.erase(it->second);
    s.sheet_of_texture.erase(it);
  }
  device::Resources::Release(obj, true);
}

size_t SpriteCache::QueuedCount() {
  return SpriteCacheState().release_queue.size();
}

// Covers the whole texture with the pivot at its centre: 256 x 128 gives Rect(0, 0, 256, 128). The
// result is not put in the cache.
engine::Ref<engine::Sprite> SpriteCache::SpriteFromTexture(
    const engine::Ref<engine::Texture2D>& texture) {
  if (!texture) return nullptr;
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, engine::Rect(0, 0, w, h), engine::Vector2(0.5f, 0.5f));
}

bool SpriteCache::IsCached(std::string_view sheetKey, std::string_view sheetName) {
  return SpriteCacheState().sheets.count({std::string(sheetKey), std::string(sheetName)}) != 0;
}

void SpriteCache::ResetForTests() {
  auto& s = SpriteCacheState();
  s.sheets.clear();
  s.sheet_of_texture.clear();
  s.ref_counts.clear();
  s.release_queue.clear();
}

}  // namespace riposte
