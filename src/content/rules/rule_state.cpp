/*
 * Keeps one process-wide state object and serves it through static accessors, while the configured
 * scalars are passed through from the current master settings. InstallSections registers a reader
 * per configuration section; when a section is read, its reader fills the same object that the
 * getters hand out by reference, so a fresh read shows through references taken earlier. Pointers
 * into the lists do not survive such a read. The formulas near the end ask RuleHooks::Current() or
 * the shared random source at call time, so equal arguments can give different results.
 */
#include "content/rules/rule_state.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

#include "content/content_hosts.h"
#include "content/rules/achievements.h"
#include "content/rules/amount_math.h"
#include "content/rules/fight_factor_table.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_names.h"
#include "content/rules/settings_sections.h"
#include "data/config_sections.h"
#include "data/master_settings.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/text_key_hash.h"
#include "platform/engine/mathf.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace {

// The run-time values and held records; the configured values are the master settings'.
struct RuleStateState {
  int timeDivisor = 1;
  float arenaStart = 0.0f;
  float arenaLength = 0.0f;
  bool doubleSpeed = false;
  int doubleSpeedFrameDivisor = 2;
  std::string playerDisplayName;
  // Starts true, unlike the other flow flags, so news counts as pending until SetNewsPending
  // clears it.
  bool newsPending = true;
  bool firstStartDone = false;
  bool profileReady = false;
  bool offerPending = false;
  std::string offerKey;
  NamedValueTable statBaseValues;
  NamedValueTable statStepValues;
  RulesListPair heldLists;
  StatFactorRule blockDamage;
  StatFactorRule criticalDamage;
  StatFactorRule passiveHealth;
  StatFactorRule lifeSteal;
  std::vector<std::pair<std::string, std::string>> defaultItems;
  FightRewardSettings rewardSettings;
  std::vector<std::string> currencyNames;
  std::vector<std::string> counterNames;
  NamedValueRegistry valueRegistry;
  std::vector<StatDef> statDefinitions;
  // Place of the first definition of each name; rebuilt with the list.
  std::unordered_map<std::string, std::size_t, TextKeyHash, std::equal_to<>> statPlaces;
  StatCurveSettings curve;
  float generator[3] = {0.0f, 0.0f, 0.0f};
  // Set by the first LevelFactor call that meets an unusable scale, so that a warning which could
  // come with each hit is logged once.
  bool scaleWarned = false;
  RatingFactorTable fightFactors;
  TrackedCounterRegistry trackedCounters;
  AchievementTracks achievementTracks;
};

// Held record lists are read from data: at most this many entries each.
constexpr std::size_t kMaxHeldRecords = 4096;

// The state is built on first use, so static initialisers elsewhere may call in safely in any
// order. The object keeps its address for the life of the process, which is what lets the getters
// return references.
RuleStateState& SharedRuleStateState() {
  static RuleStateState state;
  return state;
}

// Looked up anew for each access instead of being held, so the getters follow whatever Current
// returns at that moment.
MasterSettings& M() { return MasterSettings::Current(); }

}  // namespace

int RuleState::GetSlowMotionDivisor() { return M().SlowMotionDivisor; }
float RuleState::GetSlowMotionDuration() { return M().SlowMotionDuration; }
float RuleState::GetDamageExponent() { return M().DamageExponent; }
const std::string& RuleState::GetDamageLevelStat() { return M().DamageLevelStat; }

// The same storage that StatStepValues opens for writing, seen read-only. A later read of the step
// section shows through a reference kept from here.
const StatTable& RuleState::GetPerLevelStatTable() {
  return SharedRuleStateState().statStepValues.Values;
}
const StatTable& RuleState::GetFlatStatTable() {
  return SharedRuleStateState().statBaseValues.Values;
}
float RuleState::GetDamageLevelCap() { return M().DamageLevelCap; }
float RuleState::GetLevelScale() { return M().LevelScale; }
// Writes into the master settings, not into the state object, so ResetForTests does not undo it.
// The same holds for the energy and detail setters.
void RuleState::SetLevelScale(float value) { M().LevelScale = value; }
float RuleState::GetRequirementScale() { return M().RequirementScale; }
int RuleState::GetComboWindowTicks() { return M().ComboWindowTicks; }
int RuleState::GetComboMinHits() { return M().ComboMinHits; }
int RuleState::GetHudMessageTicks() { return M().HudMessageTicks; }
int RuleState::GetHudMessageTicksKind4() { return M().HudMessageTicksKind4; }
int RuleState::GetComboResetHits() { return M().ComboResetHits; }
float RuleState::GetCloseWinHealthRatio() { return M().CloseWinHealthRatio; }
int RuleState::GetTargetFrameRate() { return M().TargetFrameRate; }
bool RuleState::GetDevelopmentSwitch() { return M().DevelopmentSwitch; }
const std::string& RuleState::GetDefaultHitEffect() { return M().DefaultHitEffect; }
const std::string& RuleState::GetDefaultSpecialHitEffect() { return M().DefaultSpecialHitEffect; }
const std::string& RuleState::GetDefaultLoadoutText() { return M().DefaultLoadoutText; }
const std::string& RuleState::GetFighterDefaultText() { return M().FighterDefaultText; }
int RuleState::GetMaxEnergy() { return M().MaxEnergy; }
void RuleState::SetMaxEnergy(int value) { M().MaxEnergy = value; }
int RuleState::GetEnergyRefillSeconds() { return M().EnergyRefillSeconds; }
void RuleState::SetEnergyRefillSeconds(int value) { M().EnergyRefillSeconds = value; }
int RuleState::GetNotificationDelaySeconds() { return M().NotificationDelaySeconds; }
uint32_t RuleState::GetValueCap() { return M().ValueCap; }
int RuleState::GetProfileRefreshSeconds() { return M().ProfileRefreshSeconds; }
bool RuleState::GetBonusTimeFlag() { return M().BonusTimeFlag; }
int64_t RuleState::GetBonusTimeValue() { return M().BonusTimeValue; }
float RuleState::GetPriceFactor() { return M().PriceFactor; }
const std::string& RuleState::GetDefaultItemIcon() { return M().DefaultItemIcon; }
const std::string& RuleState::GetPlayerCatalogKey() { return M().PlayerCatalogKey; }

int RuleState::GetTimeDivisor() {
  return SharedRuleStateState().timeDivisor;
}
void RuleState::SetTimeDivisor(int value) {
  SharedRuleStateState().timeDivisor = value;
}
float RuleState::GetArenaStart() {
  return SharedRuleStateState().arenaStart;
}
void RuleState::SetArenaStart(float value) {
  SharedRuleStateState().arenaStart = value;
}
float RuleState::GetArenaLength() {
  return SharedRuleStateState().arenaLength;
}
void RuleState::SetArenaLength(float value) {
  SharedRuleStateState().arenaLength = value;
}
bool RuleState::GetDoubleSpeed() {
  return SharedRuleStateState().doubleSpeed;
}
void RuleState::SetDoubleSpeed(bool value) {
  SharedRuleStateState().doubleSpeed = value;
}
int RuleState::GetDoubleSpeedFrameDivisor() {
  return SharedRuleStateState().doubleSpeedFrameDivisor;
}
void RuleState::SetDoubleSpeedFrameDivisor(int value) {
  SharedRuleStateState().doubleSpeedFrameDivisor = value;
}

int RuleState::GetDoubleSpeedFrameRate() {
  const int rate = GetTargetFrameRate();
  const int divisor = SharedRuleStateState().doubleSpeedFrameDivisor;
  // A divisor of 0 would stop the frames and a negative one ask for a negative rate.
  if (divisor <= 0) return rate;
  // Whole-number division drops the remainder: a rate of 60 with the initial divisor of 2 gives
  // 30, and 50 with a divisor of 4 gives 12.
  return rate / divisor;
}

bool RuleState::GetLowDetail() { return M().LowDetail; }
void RuleState::SetLowDetail(bool value) { M().LowDetail = value; }
bool RuleState::GetLowestDetail() { return M().LowestDetail; }
void RuleState::SetLowestDetail(bool value) { M().LowestDetail = value; }
const std::string& RuleState::GetPlayerDisplayName() {
  return SharedRuleStateState().playerDisplayName;
}
void RuleState::SetPlayerDisplayName(std::string value) {
  SharedRuleStateState().playerDisplayName = std::move(value);
}
bool RuleState::GetNewsPending() {
  return SharedRuleStateState().newsPending;
}
void RuleState::SetNewsPending(bool value) {
  SharedRuleStateState().newsPending = value;
}
bool RuleState::GetFirstStartDone() {
  return SharedRuleStateState().firstStartDone;
}
void RuleState::SetFirstStartDone(bool value) {
  SharedRuleStateState().firstStartDone = value;
}
bool RuleState::GetProfileReady() {
  return SharedRuleStateState().profileReady;
}
void RuleState::SetProfileReady(bool value) {
  SharedRuleStateState().profileReady = value;
}
bool RuleState::GetOfferPending() {
  return SharedRuleStateState().offerPending;
}
void RuleState::SetOfferPending(bool value) {
  SharedRuleStateState().offerPending = value;
}
const std::string& RuleState::GetOfferKey() {
  return SharedRuleStateState().offerKey;
}
void RuleState::SetOfferKey(std::string value) {
  SharedRuleStateState().offerKey = std::move(value);
}

NamedValueTable& RuleState::StatBaseValues() {
  return SharedRuleStateState().statBaseValues;
}
NamedValueTable& RuleState::StatStepValues() {
  return SharedRuleStateState().statStepValues;
}

// The value read is thrown away; the answer is the found flag that Apply returns. This tells a
// stat stored as 0 from one that is absent, which GetStatBaseValue cannot do.
bool RuleState::HasStatBaseValue(const std::string& name) {
  int32_t value = 0;
  return SharedRuleStateState().statBaseValues.Values.Apply(name, value, false, false);
}

// The found flag is ignored: the local starts at 0 and keeps that when the name is absent. Base
// values are whole numbers in the table and become float on return.
float RuleState::GetStatBaseValue(const std::string& name) {
  int32_t value = 0;
  SharedRuleStateState().statBaseValues.Values.Apply(name, value, false, false);
  return static_cast<float>(value);
}

RulesListPair& RuleState::HeldLists() {
  return SharedRuleStateState().heldLists;
}
std::vector<SoftCapRecord>& RuleState::SoftCaps() {
  return SharedRuleStateState().heldLists.FirstList;
}

// Scans in list order, so the first record of a stat hides later ones. The pointer leads into the
// vector itself: adding to, clearing or replacing the list makes it invalid, so use it at once and
// do not keep it.
const SoftCapRecord* RuleState::FindSoftCap(const std::string& stat) {
  for (const SoftCapRecord& record : SharedRuleStateState().heldLists.FirstList) {
    if (record.stat == stat) return &record;
  }
  return nullptr;
}

StatFactorRule& RuleState::GetBlockDamageTable() {
  return SharedRuleStateState().blockDamage;
}
StatFactorRule& RuleState::GetCriticalDamageTable() {
  return SharedRuleStateState().criticalDamage;
}
StatFactorRule& RuleState::GetPassiveHealthRule() {
  return SharedRuleStateState().passiveHealth;
}
StatFactorRule& RuleState::GetLifeStealRule() {
  return SharedRuleStateState().lifeSteal;
}
std::vector<std::pair<std::string, std::string>>& RuleState::DefaultItems() {
  return SharedRuleStateState().defaultItems;
}

// Returns a copy, which stays good after the list is read again. An empty result can mean either
// an unknown category or a pair whose item attribute was missing.
std::string RuleState::GetDefaultItem(const std::string& category) {
  for (const auto& pair : SharedRuleStateState().defaultItems) {
    if (pair.first == category) return pair.second;
  }
  return {};
}

NamedValueRegistry& RuleState::ValueRegistry() {
  return SharedRuleStateState().valueRegistry;
}

// Works from the stat definitions as they stand now, so it has to run after they are loaded, and
// again after they change. The new entries go behind the named values already in the list.
void RuleState::RegisterStatValues() {
  // A second configuration read replaces the stats' entries rather than adding them again.
  auto& all = SharedRuleStateState().valueRegistry.All;
  // FourthFlag is the mark by which stat entries are recognised here. Another definition carrying
  // that flag would be removed too, and a stat entry without it would pile up on each call.
  std::erase_if(all, [](const NamedValuePtr& def) { return def->FourthFlag; });
  for (const StatDef& stat : SharedRuleStateState().statDefinitions) {
    auto def = std::make_shared<NamedValueDef>();
    def->Name = stat.Name;
    def->Hidden = def->SecondFlag = def->ThirdFlag = def->FourthFlag = true;
    SharedRuleStateState().valueRegistry.All.push_back(std::move(def));
  }
}

const std::vector<StatDef>& RuleState::StatDefinitions() {
  return SharedRuleStateState().statDefinitions;
}

// Replaces the list and its name index together; changing one without the other would make
// FindStat return the wrong record or read past the end. Pointers returned earlier by FindStat are
// invalid afterwards.
void RuleState::SetStatDefinitions(std::vector<StatDef> definitions) {
  RuleStateState& s = SharedRuleStateState();
  s.statDefinitions = std::move(definitions);
  s.statPlaces.clear();
  s.statPlaces.reserve(s.statDefinitions.size());
  // emplace leaves an existing key alone, which is how the first definition of a name wins: with
  // the same name at places 0 and 2, the index keeps 0. Assigning through operator[] would make
  // the last one win.
  for (std::size_t i = 0; i < s.statDefinitions.size(); ++i) s.statPlaces.emplace(s.statDefinitions[i].Name, i);
}

// The transparent hash and comparison let the view be looked up without building a string. The
// index stores places, not pointers, and the result stays valid until the next SetStatDefinitions.
const StatDef* RuleState::FindStat(std::string_view name) {
  const RuleStateState& s = SharedRuleStateState();
  const auto it = s.statPlaces.find(name);
  return it == s.statPlaces.end() ? nullptr : &s.statDefinitions[it->second];
}

StatCurveSettings& RuleState::GetStatCurveSettings() {
  return SharedRuleStateState().curve;
}
// Returns a reference to the array itself, so its length of 3 stays part of the type and writes
// through it change the shared state.
float (&RuleState::GeneratorParameters())[3] {
  return SharedRuleStateState().generator;
}

namespace {
// The type is checked first because a processing instruction also has a name in pugixml and could
// otherwise pass for an element.
bool RuleStateNamed(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}
}  // namespace

// Collects into a local list and hands it over in one step, so the old list and index stay whole
// until the new ones are ready. Repeated names stay in the list, though FindStat reaches just the
// first.
void RuleState::LoadStatDefinitions(pugi::xml_node section) {
  std::vector<StatDef> definitions;
  for (pugi::xml_node child : section.children()) {
    if (!RuleStateNamed(child, rule_names::StatElement)) continue;
    StatDef def;
    def.Load(child);
    definitions.push_back(std::move(def));
  }
  SetStatDefinitions(std::move(definitions));
}

// Clears first, so a second read replaces the pairs. An element lacking an attribute still adds a
// pair, with empty text in that place.
void RuleState::LoadDefaultItems(pugi::xml_node section) {
  SharedRuleStateState().defaultItems.clear();
  for (pugi::xml_node child : section.children()) {
    if (!RuleStateNamed(child, rule_names::DefaultItemElement)) continue;
    SharedRuleStateState().defaultItems.emplace_back(
        XmlUtils::GetString(child.attribute(rule_names::CategoryAttribute), ""),
        XmlUtils::GetString(child.attribute(rule_names::ItemAttribute), ""));
  }
}

// A missing attribute sets its parameter to 0; it does not keep the value of an earlier read.
void RuleState::LoadGeneratorParameters(pugi::xml_node element) {
  SharedRuleStateState().generator[0] =
      XmlUtils::GetFloat(element.attribute(rule_names::GeneratorAAttribute), 0.0f);
  SharedRuleStateState().generator[1] =
      XmlUtils::GetFloat(element.attribute(rule_names::GeneratorBAttribute), 0.0f);
  SharedRuleStateState().generator[2] =
      XmlUtils::GetFloat(element.attribute(rule_names::GeneratorCAttribute), 0.0f);
}

// Overwrites both fields, so the four rules that share this reader carry nothing over from an
// earlier configuration.
void RuleState::LoadStatFactorRule(StatFactorRule& rule, pugi::xml_node element) {
  rule.stat = XmlUtils::GetString(element.attribute(rule_names::RuleStatAttribute), "");
  rule.factor = XmlUtils::GetFloat(element.attribute(rule_names::RuleFactorAttribute), 0.0f);
}

// The readers capture nothing and look up the shared state when they run, so registering them
// needs no loaded configuration.
void RuleState::InstallSections() {
  using K = ConfigSection;
  ConfigSections::Register(K::DefaultItems, [](pugi::xml_node s) { LoadDefaultItems(s); });
  ConfigSections::Register(K::GroupList, [](pugi::xml_node s) { LoadStatDefinitions(s); });
  ConfigSections::Register(K::Triple, [](pugi::xml_node s) { LoadGeneratorParameters(s); });
  ConfigSections::Register(K::StatStepValues,
                           [](pugi::xml_node s) { SharedRuleStateState().statStepValues.Load(s); });
  ConfigSections::Register(K::StatBaseValues,
                           [](pugi::xml_node s) { SharedRuleStateState().statBaseValues.Load(s); });
  ConfigSections::Register(K::BlockDamageTable, [](pugi::xml_node s) {
    LoadStatFactorRule(SharedRuleStateState().blockDamage, s);
  });
  ConfigSections::Register(K::CriticalDamageTable, [](pugi::xml_node s) {
    LoadStatFactorRule(SharedRuleStateState().criticalDamage, s);
  });
  ConfigSections::Register(K::PassiveHealthRule, [](pugi::xml_node s) {
    LoadStatFactorRule(SharedRuleStateState().passiveHealth, s);
  });
  ConfigSections::Register(K::LifeStealRule, [](pugi::xml_node s) {
    LoadStatFactorRule(SharedRuleStateState().lifeSteal, s);
  });
  ConfigSections::Register(K::TrackedCounters, [](pugi::xml_node s) {
    SharedRuleStateState().trackedCounters.Load(s);
    // Runs after the load so that the hook sees the new counters; with no hook installed the step
    // is skipped.
    if (const auto& hook = ContentHosts::Current().counterSectionRead) hook();
  });
  ConfigSections::Register(K::AchievementTracks, [](pugi::xml_node s) {
    SharedRuleStateState().achievementTracks.Load(s);
    // Has to follow Load, so that the reset works on the tracks just read and not on those they
    // replace.
    SharedRuleStateState().achievementTracks.ResetAll();
  });
  ConfigSections::Register(K::FightFactors,
                           [](pugi::xml_node s) { SharedRuleStateState().fightFactors.Load(s); });
  ConfigSections::Register(K::ValueMatchRules, [](pugi::xml_node s) { LoadValueMatchRules(s); });
  InstallSettingsSections();
}

FightRewardSettings& RuleState::GetFightRewardSettings() {
  return SharedRuleStateState().rewardSettings;
}
std::vector<std::string>& RuleState::CurrencyNames() {
  return SharedRuleStateState().currencyNames;
}
std::vector<std::string>& RuleState::CounterNames() {
  return SharedRuleStateState().counterNames;
}

// Turns each element into one rule per level of its range. An element with level 3 and toLevel 5
// gives three rules, at 3, 4 and 5, that share weight, offset and mode.
std::vector<LevelRule> LevelRule::ReadList(const pugi::xml_node& parent) {
  namespace rn = rule_names;
  std::vector<LevelRule> rules;
  for (pugi::xml_node element : parent.children(rn::LevelRuleElement)) {
    LevelRule rule;
    rule.weight = XmlUtils::GetFloat(element.attribute(rn::LevelRuleWeightAttribute), 0.0f);
    // Written as a negated range test so that NaN is caught as well, since it fails both
    // comparisons. In the clamp below, 1.5 becomes 1, while -0.2 and NaN become 0.
    if (!(rule.weight >= 0.0f && rule.weight <= 1.0f)) {
      Log::Error("A level rule's weight lies outside 0..1; clamped");
      rule.weight = rule.weight > 1.0f ? 1.0f : 0.0f;
    }
    rule.offset = XmlUtils::GetFloat(element.attribute(rn::LevelRuleOffsetAttribute), 0.0f);
    // An infinite or NaN offset would spread through any sum it enters, so it counts as no offset.
    if (!std::isfinite(rule.offset)) rule.offset = 0.0f;
    rule.mode = XmlUtils::GetInt(element.attribute(rn::LevelRuleModeAttribute), 2);
    const int from = XmlUtils::GetInt(element.attribute(rn::LevelRuleLevelAttribute), 0);
    // The end is never below the start, so an element yields at least its own level: level 4 with
    // toLevel 2 gives one rule, at 4.
    const int to =
        std::max(from, XmlUtils::GetInt(element.attribute(rn::LevelRuleToLevelAttribute), from));
    // The counter is wider than int because toLevel may be the largest int; an int counter would
    // overflow on the last step and the loop would not end properly.
    for (std::int64_t level = from; level <= to; ++level) {
      // The count runs over all elements of the loadout, not per element. Returning here drops the
      // rest of this range and the elements after it, so a huge toLevel costs at most kMaxRules
      // entries.
      if (rules.size() == kMaxRules) {
        Log::Error("A loadout has more level rules than allowed; the rest are dropped");
        return rules;
      }
      rule.level = static_cast<int>(level);
      rules.push_back(rule);
    }
  }
  return rules;
}

// A running raid makes the result false for any mode, so no rule is inactive then. Without a raid,
// mode 0 is inactive while the alternate switch is off, mode 1 while it is on, mode 2 never, and
// any other number, such as 5, is inactive either way.
bool RuleState::IsRuleInactive(const LevelRule& rule) {
  const bool f = RuleHooks::Current().IsAlternateMode();
  const bool r = RuleHooks::Current().IsRaidActive();
  return !(rule.mode == 0 && f) && rule.mode != 2 && (f || rule.mode != 1) && !r;
}

// The scale is the distance in x that doubles the factor: with a scale of 10, x = 20 gives 4, x =
// 0 gives 1 and x = -10 gives 0.5.
float RuleState::LevelFactor(float x) {
  const float scale = GetLevelScale();
  // The negated form sends a NaN scale down this path too, which a plain test for 0 or less would
  // let through.
  if (!(scale > 0.0f)) {
    // Dividing by a missing scale gives infinities and NaN to every hit.
    if (!SharedRuleStateState().scaleWarned) {
      SharedRuleStateState().scaleWarned = true;
      Log::Warning("The level scale is not above 0: level factors are 1");
    }
    return 1.0f;
  }
  return engine::Mathf::Pow(2.0f, x / scale);
}

bool RuleState::Chance(float x) {
  if (x * 100.0f > 100.0f) return true;
  // Drawn before the test for 1, so a chance of exactly 1 advances the shared random sequence just
  // as a smaller one does. Moving the draw below that test would shift the results of later draws.
  const float u = FightRandom::GameValue();
  // The shared draw may be exactly 1: a certain chance still passes.
  if (x >= 1.0f) return true;
  return u * 100.0f < x * 100.0f;
}

// With a price exponent of 3 and digits 1, the divisor is 10^2, so 1234 becomes 12.34 and rounds
// up to 13. When digits exceeds the exponent, the power is negative, the divisor falls below 1 and
// the amount grows.
int64_t RuleState::RoundToPrecision(int64_t amount, int digits) {
  const int e = RuleHooks::Current().GetPriceExponent() - digits;
  const double divisor = std::pow(10.0, static_cast<double>(e));
  return amounts::Ceiling(static_cast<double>(amount) / divisor, "rounded amount");
}

// Values from -5 to 5 are kept, so a small amount is not rounded away to 0. Beyond that the
// nearest multiple is taken: 12 gives 10, 13 gives 15, -7 gives -5 and -8 gives -10.
int RuleState::RoundToFive(int a) {
  if (a > -6 && a < 6) return a;
  return static_cast<int>(std::floor(static_cast<float>(a) / 5.0f + 0.5f)) * 5;
}

// Halves go up, towards positive infinity: 10 by 4 gives 12, and -10 by 4 gives -8. Unlike
// RoundToFive it has no band of small values left alone, so 1 by 4 gives 0.
int RuleState::RoundToMultiple(int a, int b) {
  if (b == 0) return a;
  return b * static_cast<int>(std::floor(static_cast<float>(a) / static_cast<float>(b) + 0.5f));
}

std::vector<RuleState::ValueMatchRule>& RuleState::ValueMatchRules() {
  return SharedRuleStateState().heldLists.SecondList;
}
RatingFactorTable& RuleState::GetFightFactors() {
  return SharedRuleStateState().fightFactors;
}
TrackedCounterRegistry& RuleState::GetTrackedCounters() {
  return SharedRuleStateState().trackedCounters;
}
AchievementTracks& RuleState::GetAchievementTracks() {
  return SharedRuleStateState().achievementTracks;
}

// Order in the list matters twice: the first entry holding the key wins, and the first entry of
// all supplies the value for an unknown key.
float RuleState::MatchValue(std::string_view text) {
  return KeyedValueTable::GetValue(SharedRuleStateState().heldLists.SecondList, text);
}

void RuleState::LoadValueMatchRules(pugi::xml_node section) {
  auto& rules = SharedRuleStateState().heldLists.SecondList;
  rules.clear();
  for (pugi::xml_node element : section.children(rule_names::ValueMatchElement)) {
    // Checked before an entry is built, so the first kMaxHeldRecords rules are kept and the
    // message is logged once per read.
    if (rules.size() >= kMaxHeldRecords) {
      Log::ErrorFormat("More than {0} value match rules; the rest is ignored", kMaxHeldRecords);
      break;
    }
    KeyedValueEntry entry;
    entry.factor = XmlUtils::GetFloat(element.attribute(rule_names::ValueMatchValueAttribute), 0.0f);
    // Every part is a key, empty ones too.
    const std::string_view keys = element.attribute(rule_names::ValueMatchTextAttribute).value();
    std::size_t start = 0;
    // Each pass takes the text between start and the next bar. For "a|b" it adds "a" and moves
    // start to 2; no further bar is found, and "b" is left for the line after the loop.
    for (std::size_t bar = keys.find('|'); bar != std::string_view::npos; bar = keys.find('|', start)) {
      entry.names.emplace_back(keys.substr(start, bar - start));
      start = bar + 1;
    }
    // Adds what follows the last bar, or the whole text when it has none. An entry therefore holds
    // at least one key, the empty one when the attribute is missing.
    entry.names.emplace_back(keys.substr(start));
    rules.push_back(std::move(entry));
  }
}

// Assigns a fresh value over the state in place: references from the getters still name the same
// object, but pointers to its list elements are lost. The timings, links and offer list keep their
// data outside that object and need their own resets.
void RuleState::ResetForTests() {
  SharedRuleStateState() = RuleStateState();
  UiTimings::Reset();
  LinksSection::Reset();
  OfferLinkList::Instance().Clear();
}


}  // namespace riposte
