#pragma once
// The single values of the master configuration document, where the game rules read them, and
// the small records its own list loaders build: level entries, named factors, the knockdown
// rules' name. Each value starts at its default and receives the document's value or that
// default again when the document is read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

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
using KnockdownRules = KnockdownTuning;

// A level entry of the master configuration: the level its id names, and the quality level
// names (the ids of its children) under which it applies.
struct LevelEntry {
  explicit LevelEntry(pugi::xml_node element);
  int level = 0;
  std::vector<std::string> qualityNames;
};

// The three quality levels (1, 2, 3) by name, and the current quality level name.
class LevelName {
 public:
  // 1, 2 or 3; an unknown name logs an error and gives 0.
  static int Parse(std::string_view name);
  static const std::string& Current();
  static void SetCurrent(std::string name);

  // Applies the entry when one of its quality names is the current one: level 1 changes
  // nothing, 2 and 3 set their flag of the game rules, another level logs an error.
  static void FilterEntries(const LevelEntry& entry);
};

// A factor and the names it is found under.
struct NamedFactor {
  float factor = 0.0f;
  std::vector<std::string> names;
  // The factor from the value attribute (default 0), the names split at '|'.
  static void Load(NamedFactor& record, pugi::xml_node element);
};

struct MasterSettings {
  int SlowMotionDivisor = 10;
  float SlowMotionDuration = 100.0f;
  std::string FighterStatKeyA;
  std::string RulesTextA;
  std::string RulesTextB;
  std::string DefaultRecordText;
  std::string FightText;
  float OfferPriceFactor = 0.5f;
  int CountSettingA = 3;
  int LimitSettingA = 90;
  int LimitSettingB = 60;
  int LimitSettingC = 90;
  float FightThreshold = 0.3f;
  float DamageExponent = 0.0f;
  float DamageLevelCap = 20000.0f;
  std::string DamageLevelStat;
  std::string FighterStatKeyB;
  float LevelDiffScale = 0.0f;
  float SetupFactor = 0.0f;
  std::optional<std::string> OptionalStatKey;
  int RegenCap = 10;
  int RegenInterval = 600;
  float SpareFloat = 0.0f;
  int ReminderDelay = 172800;
  int ComboTrigger = 2;
  int ProfileMinInterval = 0;
  bool DebugFlag = false;
  bool FlagB = false;
  int64_t IntSetting = 0;
  uint32_t LimitU = 30000000;
  uint32_t CountU = 3;
  // Set by the level entries that apply.
  bool LevelTwoFlag = false;
  bool LevelThreeFlag = false;

  std::vector<NamedFactor> factorTable;
  std::vector<std::string> tagList;
  // The groups of the group list by name: each child element's name attribute to its position
  // (the first of a repeated name wins; elements without a name are not indexed).
  std::map<std::string, int, std::less<>> groupIndex;
  KnockdownRules knockdownRules;
  LookupTableList lookupTables;

  // Derives groupIndex from the group list section (absent: an empty index). The master
  // configuration builds it right after the group list was handed on.
  void BuildGroupIndex(pugi::xml_node groups);
  // The group's position in the group list, or -1.
  int GroupPosition(std::string_view name) const;

  static MasterSettings& Current();
  static void ResetForTests() { Current() = MasterSettings(); }
};

}  // namespace riposte
