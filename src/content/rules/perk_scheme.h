#pragma once
// A perk scheme says how owned items of some categories receive random perks: how many an item
// of a category gets, which level entry of a track serves the player's level (its wait, its
// skip price and the resources it asks for) and which rules offer which perk references to an
// item at a level. The schemes are the recipes of the object registry. Main thread.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/rules/perk_reference.h"

namespace riposte {

class ItemDefinition;

struct SchemeCategory {
  std::string category;
  std::string trackName;
  int32_t perkCount = 0;
  // What the screens show of the category.
  std::string caption;
  int32_t value1 = 0;
  int32_t value2 = 0;
  explicit SchemeCategory(pugi::xml_node element);
};

// A resource the profile counts under the name, and how many of it an entry asks for.
struct Requirement {
  std::string resource;
  int32_t count = 0;
};

// The requirements summed per resource, so that two of one name ask for both; false when one
// asks for a negative count (it would pay the player).
bool SumRequirements(const std::vector<Requirement>& requirements, std::map<std::string, int64_t>& sums);

struct PerkLevelEntry {
  int32_t minLevel = 0;
  int32_t maxLevel = INT_MAX;
  int32_t duration = 0;
  int64_t skipPrice = 0;
  // Every attribute besides the level, duration and skip-price ones, in attribute order.
  std::vector<Requirement> costs;
  // The exact-level attribute sets both bounds.
  explicit PerkLevelEntry(pugi::xml_node element);
  // The costs that name one of the rules' resources (counter definitions, currencies, counters),
  // in attribute order; the others ask for nothing. Asked when needed, so the counter
  // definitions may be read after the schemes.
  std::vector<Requirement> GetRequirements() const;
  PerkLevelEntry() = default;
  bool MatchesPlayerLevel() const;
  bool Matches(int level) const { return minLevel <= level && level <= maxLevel; }
};

struct LevelTrack {
  std::string name;
  std::vector<PerkLevelEntry> entries;
  explicit LevelTrack(pugi::xml_node element);
  // The first entry whose range holds the player's level; the item is not looked at.
  const PerkLevelEntry* FindEntryForLevel(const RegistryItem* item) const;
};

class PerkRule {
 public:
  // Conditions from the conditions child (unknown elements skipped), references from the
  // references child, both in document order.
  explicit PerkRule(pugi::xml_node element);
  const std::vector<std::shared_ptr<PerkCondition>>& GetConditions() const { return conditions_; }
  const std::vector<PerkReference>& GetPerkReferences() const { return references_; }
  // Every condition holds; true without conditions.
  bool Matches(const RegistryItem* item, int level) const;

 private:
  std::vector<std::shared_ptr<PerkCondition>> conditions_;
  std::vector<PerkReference> references_;
};

class PerkScheme : public Recipe {
 public:
  // A scheme file is outside input: at most this many entries of each list are read.
  static constexpr std::size_t kMaxListEntries = 256;

  explicit PerkScheme(pugi::xml_node element);

  const std::string& GetId() const { return name; }
  const std::string& GetCaption() const { return caption_; }
  bool IsDisabled() const { return disabled_; }
  void SetDisabled(bool value) { disabled_ = value; }
  const std::vector<SchemeCategory>& GetCategories() const { return categories_; }
  const std::vector<LevelTrack>& GetTracks() const { return tracks_; }
  const std::vector<PerkRule>& GetRules() const { return rules_; }

  // The perk count of the first category entry of the item's catalogue category; 0 without.
  int GetPerkCount(const RegistryItem* item) const;
  bool AppliesToCategory(const std::string& category) const;
  // A category entry for the item and a rule matching it at its effective item's level.
  bool AppliesTo(const RegistryItem* item) const;
  bool HasMatchingRule(const RegistryItem* item, int level) const;
  // None when disabled or when no category, track or entry matches.
  const PerkLevelEntry* GetLevelEntry(const RegistryItem* item) const;
  // True without a level entry; else every requirement's count is held by the profile.
  bool CanAfford(const RegistryItem* item) const;
  // The references of every matching rule, in order (repeats stay); with requireCount and a
  // perk count of 0 or less, none.
  std::vector<PerkReference> CollectCandidates(const RegistryItem* item, int level, bool requireCount) const;
  bool HasSetPerkCandidate(const RegistryItem* item, int level) const;
  int CountUnlockedCandidates(const RegistryItem* item, int level) const;
  bool HasUnlockedCandidate(const RegistryItem* item, int level) const {
    return CountUnlockedCandidates(item, level) > 0;
  }
  std::string DescribeCandidates(const RegistryItem* item, int level) const;
  // Up to the perk count of different, available references the item does not carry yet, in
  // an order shuffled with the shared generator.
  std::vector<PerkReference> SelectPerks(const RegistryItem* item, int level) const;

  // A plain perk is available; a set perk when its set exists and is owned.
  static bool IsAvailable(const PerkReference& reference);
  static constexpr const char* kAvailableMark = "+";
  static constexpr const char* kLockedMark = "-";

 private:
  std::string caption_;
  bool disabled_ = false;
  std::vector<SchemeCategory> categories_;
  std::vector<LevelTrack> tracks_;
  std::vector<PerkRule> rules_;
};

using PerkSchemePtr = std::shared_ptr<PerkScheme>;

}  // namespace riposte
