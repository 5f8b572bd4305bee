#pragma once
// Level-dependent variant values of the hub screens. Read once, then only read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// Values the hub screens show for a set of player levels; an empty level list is the default
// variant, which applies at every level.
struct LevelVariant {
  int32_t ValueA = -1;
  int32_t ValueB = -1;
  std::vector<int32_t> Levels;
  float Factor = -1.0f;
  int32_t ValueC = -1;

  // Levels come from a '|'-separated text; parts that are not whole numbers are skipped.
  void Load(pugi::xml_node element);
  bool AppliesToAll() const { return Levels.empty(); }
  bool Lists(int32_t level) const;
};

struct LevelVariantList {
  // A list element is outside input: at most this many variants are read.
  static constexpr size_t kMaxVariants = 256;
  // Appends one variant per element child in document order.
  static void Load(pugi::xml_node element, std::vector<LevelVariant>& target);
  // The first variant listing the level, else the default variant, else none.
  static const LevelVariant* Select(const std::vector<LevelVariant>& variants, int32_t level);
  static const LevelVariant* FindDefault(const std::vector<LevelVariant>& variants);
};

namespace level_variant_names {
inline constexpr const char* kValueA = "a";
inline constexpr const char* kValueB = "b";
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kFactor = "factor";
inline constexpr const char* kValueC = "c";
}  // namespace level_variant_names

}  // namespace riposte
