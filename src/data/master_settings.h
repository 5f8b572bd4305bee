#pragma once
// The single values of the master configuration document, where the game rules read them, and
// the small records its own list loaders build: level entries, named factors, the knockdown
// rules' name. Each value starts at the rules' initial value and receives the document's value
// or the loader's default when the document is read.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "data/keyed_value_table.h"
#include "data/lookup_tables.h"

namespace riposte {

// Knockdown and collapse tuning of the fight, held by the game rules. The collapse item id is also
// what the binary AI preload leaves out of the fighter names.
struct KnockdownTuning {
  float staggerThreshold = 0.0f;
  float staggerDecay = 0.0f;
  int collapseDelay = 0;
  std::string collapseItemId;
  std::string collapseStatKey;
  int collapseStatValue = 0;
  float criticalCoefficient = 0.0f;
  std::string criticalStatKey;
  float headCoefficient = 0.0f;
  std::string headStatKey;
  float collapseImpulse[3] = {0.0f, 0.0f, 0.0f};  // x, y, z
  // Throws ConfigError naming a missing child (or the missing section); what was read before
  // stays.
  void Load(pugi::xml_node section);
};

// A level entry of the master configuration: the level its id names, and the quality level
// names (the ids of its children) under which it applies.
struct LevelEntry {
  explicit LevelEntry(pugi::xml_node element);
  int level = 0;
  std::vector<std::string> qualityNames;
};

// The three quality levels (1, 2, 3) by name, the three level texts of the level setting by
// rank (0 lowest .. 2), and the level in force (the player settings set it).
class LevelName {
 public:
  static const char* const kTexts[3];

  // 1, 2 or 3; an unknown name logs an error and gives 0.
  static int Parse(std::string_view name);
  // 0, 1 or 2 for the level texts, 3 for any other text.
  static int ToRank(std::string_view text);
  // rank 0 -> 1 -> 2 -> 0; any other text gives the rank-2 text.
  static std::string NextOfThree(std::string_view text);
  // rank 0 -> 1 -> 0; any other text gives the rank-1 text.
  static std::string NextOfTwo(std::string_view text);
  // The next level for a device whose highest level is `highest`: the cycle of three under a
  // rank 2 (or unknown) cap, of two under a rank-1 cap, the rank-0 text under a rank-0 cap.
  static std::string Select(std::string_view current, std::string_view highest);
  // b ranks below a.
  static bool IsLower(std::string_view a, std::string_view b);

  static const std::string& Current();
  static void SetCurrent(std::string name);

  // Applies the entry when one of its quality names is the current one.
  static void FilterEntries(const LevelEntry& entry);
  // Level 1 changes nothing, 2 and 3 set their flag of the game rules, another level logs an
  // error.
  static void ApplyEntry(const LevelEntry& entry);
};

// The configured values of the game rules, under the rules' names. Each starts at the rules'
// initial value; a document read sets the document's value or the loader's default.
struct MasterSettings {
  int SlowMotionDivisor = 10;
  float SlowMotionDuration = 100.0f;
  std::string DefaultHitEffect;
  std::string DefaultItemIcon;
  std::string PlayerCatalogKey;
  std::string DefaultLoadoutText;
  std::string FighterDefaultText;
  float PriceFactor = 1.0f;
  int ComboMinHits = 0;
  int ComboWindowTicks = 0;
  int HudMessageTicks = 0;
  int HudMessageTicksKind4 = 0;
  float CloseWinHealthRatio = 0.0f;
  float DamageExponent = 0.0f;
  float DamageLevelCap = 20000.0f;
  std::string DamageLevelStat;
  std::string DefaultSpecialHitEffect;
  float LevelScale = 0.0f;
  float RequirementScale = 0.0f;
  std::optional<std::string> OptionalStatKey;
  int MaxEnergy = 5;
  int EnergyRefillSeconds = 0;
  float SpareFloat = 0.0f;
  int NotificationDelaySeconds = 172800;
  int ComboResetHits = 0;
  int ProfileRefreshSeconds = 0;
  bool DevelopmentSwitch = false;
  bool BonusTimeFlag = false;
  int64_t BonusTimeValue = 0;
  uint32_t ValueCap = 30000000;
  uint32_t CountU = 3;
  // Not configured: the frame rate handed to the platform after the configuration load.
  int TargetFrameRate = 60;
  // Set by the level entries that apply.
  bool LowDetail = false;
  bool LowestDetail = false;

  std::vector<NamedFactor> factorTable;
  std::vector<std::string> tagList;
  // The groups of the group list by name: each child element's name attribute to its position
  // (the first of a repeated name wins; elements without a name are not indexed).
  std::map<std::string, int, std::less<>> groupIndex;
  KnockdownTuning knockdownRules;
  LookupTableList lookupTables;
  // Entry L-1: the experience level L needs to reach level L+1. Empty: nobody levels up.
  std::vector<int32_t> levelThresholds;

  // Derives groupIndex from the group list section (absent: an empty index). The master
  // configuration builds it right after the group list was handed on.
  void BuildGroupIndex(pugi::xml_node groups);
  // Run right after the group list was handed on and indexed (DataHosts::groupListRead); none:
  // nothing runs.
  static void RunGroupListHook();
  // The group's position in the group list, or -1.
  int GroupPosition(std::string_view name) const;

  static MasterSettings& Current();
  static void ResetForTests() { Current() = MasterSettings(); }
};

}  // namespace riposte
