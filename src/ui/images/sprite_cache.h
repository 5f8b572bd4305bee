#pragma once
// Sprites the interface loads by path, once per quality setting: whole sheets (with the quality
// suffix appended to the key) and single sprites by folder and name. Keys are lower-cased with
// the invariant (ASCII) mapping. A missing sheet is retried; a missing single sprite is kept as
// none until Clear. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"

namespace riposte::ui {

class SpriteCache {
 public:
  using Sprites = std::vector<engine::Ref<engine::Sprite>>;
  // The loaders: a sheet's sprites by resource path (none when it cannot be loaded), a single
  // sprite by path (`UiHosts::spriteSheets`, `UiHosts::sprites`). The defaults read the engine's
  // resources, the first path form first.
  using SheetLoader = std::function<std::optional<Sprites>(const std::string& path)>;
  using SpriteLoader = std::function<engine::Ref<engine::Sprite>(const std::string& path)>;

  // The sheet's sprites, or none.
  static const Sprites* LoadAll(std::string_view path, bool secondary);
  static engine::Ref<engine::Sprite> Load(std::string_view folder, std::string_view name);
  // The sprite named so in the named sheet, else the single sprite.
  static engine::Ref<engine::Sprite> Find(std::string_view folder, std::string_view name,
                                          std::string_view sheetName, bool secondary);
  // Empties both caches and tells `UiHosts::spritesCleared` (the higher asset cache empties on it).
  static void Clear();

  // The quality suffixes and size factors of the two quality settings.
  static void SetQuality(std::string primarySuffix, float primaryScale,
                         std::string secondarySuffix, float secondaryScale);
  static const std::string& PrimarySuffix();
  static const std::string& SecondarySuffix();
  static float PrimaryScale();
  static float SecondaryScale();

  static void ResetForTests();
  // folder "/" name.
  static std::string JoinPath(std::string_view folder, std::string_view name);
};

}  // namespace riposte::ui
