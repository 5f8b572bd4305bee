#pragma once
// One preparation of a fight set-up: a child of the set-up's preparations element, kept with
// the set-up's level range. The set-up holds them in document order; their element stays with
// the definitions document the set-up was read from.
//
// A preparation is also a tier list: its `tier` children give, for a range of the player's
// level, the set-up's level-dependent values; `altTier` children replace them while the
// profile's alternate mode is on (when there are any). The first tier covering a level wins.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace preparation_names {
inline constexpr const char* kTierElement = "tier";
inline constexpr const char* kAltTierElement = "altTier";
// The level range is the pair reader's two attributes (min, max).
inline constexpr const char* kValueA = "a";
inline constexpr const char* kValueB = "b";
inline constexpr const char* kValueLevel = "level";
}  // namespace preparation_names

struct PreparationTier {
  std::uint32_t lower = 0;
  std::uint32_t upper = 0xFFFFFFFFu;
  std::int64_t valueA = 0;
  std::int64_t valueB = 0;
  std::int32_t level = 0;
  bool Covers(std::int64_t playerLevel) const { return lower <= playerLevel && playerLevel <= upper; }
};

class FightPreparation {
 public:
  // Tiers past this count are ignored (logged): the list comes from data files.
  static constexpr std::size_t kMaxTiers = 1024;

  FightPreparation(pugi::xml_node element, int32_t minLevel, int32_t maxLevel);

  pugi::xml_node GetElement() const { return element_; }
  // The element's name: the kind of preparation.
  const std::string& GetName() const { return name_; }
  int32_t GetMinLevel() const { return min_level_; }
  int32_t GetMaxLevel() const { return max_level_; }

  const std::vector<PreparationTier>& GetTiers() const { return tiers_; }
  const std::vector<PreparationTier>& GetAlternateTiers() const { return alt_tiers_; }
  bool HasTiers() const { return !tiers_.empty() || !alt_tiers_.empty(); }
  // The first tier covering the level, from the alternate tiers when asked for and there are
  // some; null when none covers it.
  const PreparationTier* FindTier(int64_t playerLevel, bool alternate) const;

 private:
  pugi::xml_node element_;
  std::string name_;
  int32_t min_level_ = 0;
  int32_t max_level_ = 0;
  std::vector<PreparationTier> tiers_;
  std::vector<PreparationTier> alt_tiers_;
};

using FightPreparationPtr = std::shared_ptr<const FightPreparation>;

}  // namespace riposte
