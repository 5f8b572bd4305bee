#pragma once
// The process-wide rule state the definitions, the fight and the game state read: the fight
// tuning and game-flow values (the configured ones live in the master settings, read here by
// their rule names), the run-time values the fight and the flow write, and the pure formulas.
// The game rules above extend it. Nothing here is saved. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/named_values.h"
#include "content/rules/stat_table.h"
#include "data/keyed_value_table.h"

namespace riposte {

class RatingFactorTable;
class TrackedCounterRegistry;
class AchievementTracks;

// A stat's multiplier rule: the stat's name and its factor.
struct StatFactorRule {
  std::string stat;
  float factor = 0.0f;
};

struct SoftCapRecord {
  std::string stat;
  float base = 0.0f;       // B
  float factor = 0.0f;     // Q
  float threshold = 0.0f;  // T
  std::string mode;
};

// A level rule of a loadout: weight K (0..1), offset J, the level it applies at, and its mode
// (0: in the alternate mode, 1: outside it, 2: always, other: never; all while a raid runs).
struct LevelRule {
  float weight = 0.0f;
  float offset = 0.0f;
  int level = 0;
  int mode = 2;

  // At most this many rules per loadout; the rest are dropped with an error.
  static constexpr std::size_t kMaxRules = 256;
  // The level rule children of a loadout element, in document order; a weight outside 0..1 is
  // clamped, a level range repeats the rule for each level of it.
  static std::vector<LevelRule> ReadList(const pugi::xml_node& parent);
};

// One side of a level-power comparison, as the fight's loadouts answer it.
class LevelPowerSide {
 public:
  virtual ~LevelPowerSide() = default;
  // The stat's value through the side's stat table (0 when missing).
  virtual float StatValue(const std::string& stat) const = 0;
  virtual int GetLevel() const = 0;
  virtual const std::vector<LevelRule>& GetLevelRules() const = 0;
};

// The fight reward settings: the fallback ratio r, the component factors f1..f5 and the
// per-kind factor list of the side records.
struct FightRewardSettings {
  float fallbackRatio = 0.0f;
  float f1 = 0.0f;
  float f2 = 0.0f;
  float f3 = 0.0f;
  float f4 = 0.0f;
  float f5 = 0.0f;
  std::vector<float> perKind;
};

struct ConfigHolders;

struct RulesListPair;

class RuleState {
 public:
  // Configured fight tuning.
  static int GetSlowMotionDivisor();
  static float GetSlowMotionDuration();
  static float GetDamageExponent();
  static const std::string& GetDamageLevelStat();
  static float GetDamageLevelCap();
  // The step and base values' tables, as the loadouts read them.
  static const StatTable& GetPerLevelStatTable();
  static const StatTable& GetFlatStatTable();
  static float GetLevelScale();
  static void SetLevelScale(float value);
  static float GetRequirementScale();
  static int GetComboWindowTicks();
  static int GetComboMinHits();
  static int GetHudMessageTicks();
  static int GetHudMessageTicksKind4();
  static int GetComboResetHits();
  static float GetCloseWinHealthRatio();
  static int GetTargetFrameRate();
  static bool GetDevelopmentSwitch();
  static const std::string& GetDefaultHitEffect();
  static const std::string& GetDefaultSpecialHitEffect();
  static const std::string& GetDefaultLoadoutText();
  static const std::string& GetFighterDefaultText();
  // Configured game flow.
  static int GetMaxEnergy();
  static void SetMaxEnergy(int value);
  static int GetEnergyRefillSeconds();
  static void SetEnergyRefillSeconds(int value);
  static int GetNotificationDelaySeconds();
  static uint32_t GetValueCap();
  static int GetProfileRefreshSeconds();
  static bool GetBonusTimeFlag();
  static int64_t GetBonusTimeValue();
  static float GetPriceFactor();
  static const std::string& GetDefaultItemIcon();
  static const std::string& GetPlayerCatalogKey();

  // Run-time values.
  static int GetTimeDivisor();
  static void SetTimeDivisor(int value);
  static float GetArenaStart();
  static void SetArenaStart(float value);
  static float GetArenaLength();
  static void SetArenaLength(float value);
  static bool GetDoubleSpeed();
  static void SetDoubleSpeed(bool value);
  static int GetDoubleSpeedFrameDivisor();
  static void SetDoubleSpeedFrameDivisor(int value);
  // The frame rate during a double-speed fight; a divisor of 0 or less keeps the rate.
  static int GetDoubleSpeedFrameRate();
  static bool GetLowDetail();
  static void SetLowDetail(bool value);
  static bool GetLowestDetail();
  static void SetLowestDetail(bool value);
  static const std::string& GetPlayerDisplayName();
  static void SetPlayerDisplayName(std::string value);
  static bool GetNewsPending();
  static void SetNewsPending(bool value);
  static bool GetFirstStartDone();
  static void SetFirstStartDone(bool value);
  static bool GetProfileReady();
  static void SetProfileReady(bool value);
  static bool GetOfferPending();
  static void SetOfferPending(bool value);
  static const std::string& GetOfferKey();
  static void SetOfferKey(std::string value);

  // Held records.
  // Every fighter's stats add the base values, and the step values times the fighter's level.
  // The step values load first.
  static NamedValueTable& StatBaseValues();
  static NamedValueTable& StatStepValues();
  static bool HasStatBaseValue(const std::string& name);
  // 0 for a stat without a base value.
  static float GetStatBaseValue(const std::string& name);
  // The soft caps (first) and the value match rules (second), kept together.
  static RulesListPair& HeldLists();
  static std::vector<SoftCapRecord>& SoftCaps();
  static const SoftCapRecord* FindSoftCap(const std::string& stat);
  // Block damage, critical damage, passive health, life steal.
  static StatFactorRule& GetBlockDamageTable();
  static StatFactorRule& GetCriticalDamageTable();
  static StatFactorRule& GetPassiveHealthRule();
  static StatFactorRule& GetLifeStealRule();
  // (category, item id) pairs in document order.
  static std::vector<std::pair<std::string, std::string>>& DefaultItems();
  // The first pair's item of the category, else empty.
  static std::string GetDefaultItem(const std::string& category);
  static FightRewardSettings& GetFightRewardSettings();
  // The named values of the configuration, then one hidden definition per curved stat.
  static NamedValueRegistry& ValueRegistry();
  // Appends one definition per stat definition, all four flags on, to the list only.
  static void RegisterStatValues();
  // Stat definitions in document order; the first of a name wins. Set only through
  // SetStatDefinitions or the configuration read, which keep the name index with the list.
  static const std::vector<StatDef>& StatDefinitions();
  static void SetStatDefinitions(std::vector<StatDef> definitions);
  static const StatDef* FindStat(std::string_view name);
  static StatCurveSettings& GetStatCurveSettings();
  // The random fight generator's three parameters.
  static float (&GeneratorParameters())[3];
  // Names of the currency and counter definitions reward pieces may name.
  static std::vector<std::string>& CurrencyNames();
  static std::vector<std::string>& CounterNames();

  // The configured fight factors, achievement counters and achievement tracks.
  static RatingFactorTable& GetFightFactors();
  static TrackedCounterRegistry& GetTrackedCounters();
  static AchievementTracks& GetAchievementTracks();

  // The configuration's keyed values (the shop's upgrade gates by category), in order: each a
  // value and the keys it holds (its text split at every '|').
  using ValueMatchRule = KeyedValueEntry;
  static std::vector<ValueMatchRule>& ValueMatchRules();
  // KeyedValueTable::GetValue over them: the first entry holding the key, else the first
  // entry's value, else 0.
  static float MatchValue(std::string_view text);
  static void LoadValueMatchRules(pugi::xml_node section);

  // Pure formulas.
  static bool IsRuleInactive(const LevelRule& rule);
  // 2^(x / LevelScale); a scale of 0 or less gives 1 (logged once).
  static float LevelFactor(float x);
  // True when x > 1 without a draw; else one shared draw u passes when u < x (x = 1 always passes).
  static bool Chance(float x);
  // amount / 10^(price exponent - digits), rounded up, in double precision; non-finite or
  // out-of-range results are capped and logged.
  static int64_t RoundToPrecision(int64_t amount, int digits);
  // a when |a| < 6, else floor(a / 5 + 0.5) * 5 with the division in single precision.
  static int RoundToFive(int a);
  // b * floor(a / b + 0.5); b = 0 gives a.
  static int RoundToMultiple(int a, int b);

  // Section readers: the children named for the record, in document order.
  static void LoadStatDefinitions(pugi::xml_node section);
  static void LoadDefaultItems(pugi::xml_node section);
  static void LoadGeneratorParameters(pugi::xml_node element);
  static void LoadStatFactorRule(StatFactorRule& rule, pugi::xml_node element);
  // Registers the readers with the configuration sections.
  static void InstallSections();

  // Back to the initial values (the master settings are reset by their owner).
  static void ResetForTests();

  // configuration holders (content/config/config_holders.cpp)
  static ConfigHolders& Holders();
};

// Two held lists the rules read by name: the stat soft caps and the text match rules. The rules'
// state owns the one pair; RuleState::HeldLists reaches it.
struct RulesListPair {
  std::vector<SoftCapRecord> FirstList;
  std::vector<RuleState::ValueMatchRule> SecondList;
};

}  // namespace riposte
