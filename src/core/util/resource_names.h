#pragma once
// Assets found from names written in data: known extensions stripped, the resolution suffix of
// the quality settings added, sheet-qualified names ("sheet.rest") looked up among the assets of
// their sheet, with fall-backs from the requested folder to the common folder and from the
// suffixed name to the plain one. Names from data never leave their folder: ".." parts and
// absolute paths are refused with an error. Main thread.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"
#include "generic/asset_loading.h"
#include "platform/engine/object.h"

namespace riposte {

struct ResourceNameTexts {
  static constexpr std::string_view kKnownExtensions[5] = {"png", "jpg", "prefab", "asset", "txt"};
  static constexpr std::string_view kKnownSuffixes[5] = {".png", ".jpg", ".jpeg", ".tga", ".psd"};
  // The high-resolution suffix, also the suffix of quality level 0.
  static constexpr std::string_view kHighResSuffix = "@2x";
  static constexpr std::string_view kCommonFolder = "ui/common/";
  static constexpr std::string_view kDisplayMarker = "#";
  static constexpr std::string_view kDefaultDisplayName = "res:item";
  static constexpr std::string_view kDisplayPrefix = "res:";
};

class PathUtil {
 public:
  // Drops ".ext" when the last '.' is past the first character and ext is a known extension.
  static std::string StripKnownExtension(std::string_view name);
};

// The quality table the two graphics quality levels fill; the resource loaders read it.
class QualityAssets {
 public:
  // Level 0: scale 2 and the high-resolution suffix; 1: scale 1; 2: scale 0.5; no suffix for
  // 1 and 2; other values leave both. Every call first empties the resource caches.
  static void ApplyLevel1(int level);
  static void ApplyLevel2(int level);
  static const std::string& GetSuffix1();
  static const std::string& GetSuffix2();
  static float GetScale1();
  static float GetScale2();

  // What applying a level clears, installed by the layers that own the caches
  // (`CoreHosts::qualityAssets`).
  struct Hooks {
    std::function<void()> clear_resource_cache;  // default: ResourceCache::Clear
    std::function<void()> clear_type_cache;      // the view name cache; default: nothing
    std::function<void()> unload_unused_assets;  // default: the engine's unload
    std::function<void(float)> set_sprite_scale;  // level 1's scale to the views; default: nothing
  };
  static void ResetForTests();
};

// One cached load of all assets per path, for the sheet-qualified look-ups.
class ResourceCache {
 public:
  using LoadAll = std::function<std::vector<engine::Ref<engine::Object>>(const std::string& path)>;
  static const std::vector<engine::Ref<engine::Object>>& Get(const std::string& path);
  static void Clear();
  // Loads through CoreHosts::resourceLoader; default: ResourceLoader::LoadAll (below the
  // resource root).
  static void ResetForTests();
};

class ResourceNames {
 public:
  enum class Suffix { None, First, Second };

  // False for names holding a ".." part or an absolute path.
  static bool IsSafeName(std::string_view name);

  template <class T>
  static engine::Ref<T> LoadExact(std::string_view folder, NullableText name) {
    return Find<T>(folder, name, true, Suffix::None);
  }
  template <class T>
  static engine::Ref<T> LoadForFirstQuality(std::string_view folder, NullableText name) {
    return Find<T>(folder, name, false, Suffix::First);
  }
  template <class T>
  static engine::Ref<T> Load(std::string_view folder, NullableText name) {
    return Find<T>(folder, name, false, Suffix::Second);
  }

  template <class T>
  static engine::Ref<T> Find(std::string_view folder, NullableText name, bool no_suffix,
                             Suffix suffix) {
    if (!name) return nullptr;
    std::string dir(folder);
    std::string plain;
    if (!Prepare(*name, dir, plain)) return nullptr;
    const std::string& chosen = no_suffix ? kEmpty : SuffixOf(suffix);
    if (plain.find('.') != std::string::npos) {
      return engine::RefCast<T>(FindByName(dir, plain, chosen));
    }
    return LoadPlainName<T>(dir, plain, chosen);
  }

  template <class T>
  static engine::Ref<T> LoadPlainName(const std::string& folder, const std::string& name,
                                      const std::string& suffix) {
    const std::string suffixed = name + suffix;
    if (auto asset = ObjectExt::FirstOrFallback<T>(folder + suffixed)) return asset;
    if (suffixed != name) return ObjectExt::FirstOrFallback<T>(folder + name);
    return nullptr;
  }

  // The sheet of "sheet.rest" in folder, then the common folder, suffixed, then plain.
  static engine::Ref<engine::Object> FindByName(const std::string& folder,
                                                const std::string& dotted,
                                                const std::string& suffix);

  static bool IsHighResName(NullableText name);
  static std::string NameAfterDot(std::string_view name);
  static std::string GetDisplayName(std::string_view record_name, std::string_view record_key);
  static std::string Empty(const engine::Ref<engine::Object>&) { return {}; }
  static bool HasKnownSuffix(std::string_view name);

  // Points an image component at folder + the path after its first '.'.
  using SetImagePath = std::function<void(const engine::Ref<engine::Object>& image,
                                          const std::string& path)>;
  static void SetSpriteFromPath(const engine::Ref<engine::Object>& image, std::string_view folder,
                                std::string_view path);
  // Through the UI framework (`CoreHosts::imagePath`, the resolution image's SetPath); without
  // it nothing happens.

 private:
  static inline const std::string kEmpty;
  static const std::string& SuffixOf(Suffix suffix);
  // Splits a directory off the name, strips the extension; false (logged) for unsafe names.
  static bool Prepare(std::string_view name, std::string& folder, std::string& plain);
};

// The name other code uses for the sheet look-up.
struct ResourceUtil {
  static engine::Ref<engine::Object> FindByName(const std::string& folder,
                                                const std::string& dotted,
                                                const std::string& suffix) {
    return ResourceNames::FindByName(folder, dotted, suffix);
  }
};

}  // namespace riposte
