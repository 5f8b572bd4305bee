#pragma once
// Sprites of sprite sheets from the built-in resources, cached per sheet and handed out by
// name, and reference counts of loaded objects (in practice the sheet textures) so that one
// nobody uses any more can be unloaded later, one per call, together with its cached sheet.
//
// A sheet is cached under its folder key (or path) and sheet name together, so two sheets of
// one folder do not collide. An object is counted, queued for release, or neither. Main thread.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"

namespace riposte {

class SpriteCache {
 public:
  // The sheet's sprites: by path when `sheetName` is empty, else in the folder-key form. A sheet
  // without sprites is not remembered (the next request loads again).
  static std::vector<engine::Ref<engine::Sprite>> GetSprites(std::string_view sheetKey,
                                                             std::string_view sheetName);
  // The first sprite named exactly so; the fallback sprite when none matches.
  static engine::Ref<engine::Sprite> FindSprite(
      const std::vector<engine::Ref<engine::Sprite>>& sprites, std::string_view spriteName);
  static engine::Ref<engine::Sprite> GetSprite(std::string_view sheetPath,
                                               std::string_view spriteName);
  static engine::Ref<engine::Sprite> GetSprite(std::string_view folderKey,
                                               std::string_view sheetName,
                                               std::string_view spriteName);

  // -1 for a missing or unknown object, 0 for a queued one, else its count.
  static int32_t GetRefCount(const engine::Ref<engine::Object>& obj);
  static void AddRef(const engine::Ref<engine::Object>& obj);
  static void Release(const engine::Ref<engine::Object>& obj);
  // Unloads the first queued object (with its cached sheet); at most one per call.
  static void UnloadNext();
  static size_t QueuedCount();

  // One sprite over the whole texture, pivot in the middle; null without a texture.
  static engine::Ref<engine::Sprite> SpriteFromTexture(
      const engine::Ref<engine::Texture2D>& texture);

  static bool IsCached(std::string_view sheetKey, std::string_view sheetName);
  static void ResetForTests();
};

}  // namespace riposte
