#pragma once
// Everything one fighter brings into a duel: equipment slots, effect lists, named stats, health
// and the flags and tuning values of its definition. The game rules build one for the player and
// one per opponent, the fight setup adjusts copies, and the fight reads and changes its health.
//
// Item definitions (`ShopItem`), effect definitions (`ItemDefinition`), the named stat table
// (`StatTable`) and the control profile (`ControlProfile`) belong to their owners; the loadout
// holds them by shared reference only.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/rule_state.h"
#include "base/points.h"
#include "generic/pair.h"

namespace riposte {

class ShopItem;
class ItemDefinition;
class StatTable;
class ControlProfile;

using StatPair = ValueWithFloat<std::string>;
using ShopItemPtr = std::shared_ptr<ShopItem>;
using EffectPtr = std::shared_ptr<ItemDefinition>;

struct LoadoutTag {
  std::string id;
  bool first = false;
  bool second = false;
};

struct CurvePoint {
  float slope = 0.0f;
  float offset = 0.0f;
  int32_t amount = 0;
  int32_t mode = 2;  // 2 absent, 0 present and non-zero, 1 present and zero
};
using LoadoutFlagEntry = LoadoutTag;
using LoadoutValueEntry = CurvePoint;

// The slot contents of a loadout: A to F, the variant's two extra slots, then the seventh slot.
struct SlotRecord {
  ShopItemPtr slotA, slotB, slotC, slotD, slotE, slotF;
  ShopItemPtr variant1, variant2;
  ShopItemPtr slotExtra;
  bool operator==(const SlotRecord& other) const = default;
};

// One weighted term of a rating rule.
struct RatingTerm {
  std::string id;
  float weight = 0.0f;
  std::string excludedItem;
  std::vector<StatPair> pairs;
};

struct RatingRule {
  std::string name;
  std::string id;
  std::string excludedItem;
  float valueA = 0.0f;
  float weight = 0.0f;
  float valueC = 0.0f;
  float scale = 0.0f;
  std::vector<StatPair> basePairs;
  std::vector<RatingTerm> terms;
};

// An entry of an effect definition that scales a rating term.
struct RatingModifier {
  std::string tag;
  std::string ruleName;
  std::string termName;
  float factor = 1.0f;
  std::string statKey;
};

// A named record a loadout carries (team, kind, AI parameters).
struct LoadoutRecord {
  std::string name;
};
// The team a fight's data gives a loadout, and the kind that marks a special fighter.
struct LoadoutTeamRecord : LoadoutRecord {
  explicit LoadoutTeamRecord(std::string team) : LoadoutRecord{std::move(team)} {}
};
struct LoadoutKindRecord : LoadoutRecord {
  explicit LoadoutKindRecord(std::string kind) : LoadoutRecord{std::move(kind)} {}
};

// An item-grant entry of a fight setup as the loadout equips it.
class ItemGrantSource {
 public:
  virtual ~ItemGrantSource() = default;
  virtual bool AppliesAtLevel(int level) const = 0;
  virtual bool IsActiveNow() const = 0;
  // The id of the owned-item record's definition; nullopt when the entry has no record.
  virtual const std::string* OwnedItemId() const = 0;
  virtual bool UseUnowned() const = 0;
  virtual bool SkipWhenFlagged() const = 0;
  virtual int Side() const = 0;
  virtual int RecordValue() const { return 0; }
};
using ItemGrantPtr = std::shared_ptr<ItemGrantSource>;

class FighterLoadout {
 public:
  static constexpr float kLowestFloat = -3.4028235e38f;

  FighterLoadout() = default;
  virtual ~FighterLoadout() = default;
  FighterLoadout(const FighterLoadout&) = delete;
  FighterLoadout& operator=(const FighterLoadout&) = delete;

  // The copy of CopyFrom: fields not copied keep their defaults.
  void CopyFrom(const FighterLoadout& source);
  virtual std::shared_ptr<FighterLoadout> Clone() const;

  // Health (float32).
  float GetHealth() const { return health; }
  void SetHealth(float x);
  void AddHealth(float x);
  void AddHealthClamped(float x);
  bool ApplyHealthChange(float x);
  bool IsDead() const { return health <= 0.0f; }
  void ResetHealth();
  // 0 when maxHealth is not positive (no division by zero).
  float GetHealthFraction() const;
  float SnapshotHealth();
  bool GetGodMode() const { return godMode; }
  void SetGodMode(bool on) { godMode = on; }

  // Stats and effects.
  float GetStat(const std::string& key) const;
  float GetMaxStat(const std::vector<std::string>& keys) const;
  static float GetMaxWeightedStat(const std::vector<StatPair>& pairs, const FighterLoadout& loadout);
  void RefreshItems();
  virtual void RefreshStats();
  std::vector<EffectPtr> CollectEffects() const;
  void RebuildEffects();
  int32_t SumItemStat(const std::string& key, bool& found) const;
  static int32_t SumItemStat(const std::string& key, const std::vector<ShopItemPtr>& items, bool& found);
  int32_t SumEffectStat(const std::string& key, bool& found) const;
  static void RemoveExcludedEffects(std::vector<EffectPtr>& effects, const std::vector<std::string>& names);
  static bool MatchesName(const ItemDefinition& effect, const std::string& name);
  void AddStatBonuses(const std::vector<StatPair>& pairs);
  bool HasItemWithId(const std::string& id) const;
  // The effective stat value for key (scaled lookup), nullopt-like: found false when absent.
  bool TryGetStatValue(const std::string& key, int32_t& value) const;
  void SetStatValue(const std::string& key, int32_t value);

  // Slots.
  virtual std::vector<ShopItemPtr> GetItems() const;
  virtual ShopItemPtr GetSlotItem(const std::string& slotKey, const std::string& subKey) const;
  virtual void SetSlotItem(const std::string& slotKey, ShopItemPtr item);
  virtual void SaveSlots(SlotRecord& record) const;
  virtual void RestoreSlots(const SlotRecord& record);
  std::vector<ShopItemPtr> GetNamedSlotItems() const;
  ShopItemPtr GetSlotForStat(const std::string& statKey) const;
  std::string GetSlotIdForStat(const std::string& statKey) const;
  void AddGrantedItem(ShopItemPtr item);
  void AddEffectB(EffectPtr effect);
  void EquipFromEntries(const std::vector<ItemGrantPtr>& entries, bool skipFlagged, int level);
  bool IsSlotENonDefault() const;
  bool IsSlotFNonDefault() const;
  static std::string MakeModelName(const std::string& resourceName);

  // Small queries.
  bool HasTags() const { return !tags.empty(); }
  bool IsCounterAtLimit() const { return counter >= counterLimit; }
  bool HasBanner() const { return !bannerText.empty(); }
  float ApplyTaggedDamageFactor(const std::vector<std::string>* moveTags, float x) const;
  void ShareStatsFrom(const FighterLoadout& other) { stats = other.stats; }
  void DisableSpecialEffects();
  void EnableEffects();
  // Clears the active flag of every active item entry (kept apart from DisableSpecialEffects).
  void DeactivateEntries();

  // Rating against an opponent, with the static rating rules.
  float SumOpponentStats(FighterLoadout& opponent, const std::vector<StatPair>& adjustments);
  static void LoadRatingRules(pugi::xml_node element);
  static void ClearRatingRules();
  static float GetRatingScale();
  static float GetRatingOffset();
  static const std::vector<RatingRule>& GetRatingRules();
  // The numeric value of effect definitions the rating reads; empty for none.
  static const std::string& GetRatingValueKey();
  static int CollectRulePairKeys(const std::string& ruleName, std::vector<std::string>& keys);
  static int CollectRuleTermKeys(const std::string& ruleName, std::vector<std::string>& keys);
  // Registers LoadRatingRules for its configuration section.
  static void InstallSectionLoader();

  void DescribeStats() const;
  virtual std::string ToString() const;

  // Names by meaning for the opaque fields.
  bool IsRoundDecided() const { return flagD; }
  bool WonLastRound() const { return flagC; }
  int LastRoundReason() const { return auxInt4; }

  // --- fields, in declared order ---
  std::vector<LoadoutTag> tags;
  int32_t auxInt = 0;  // the type code; the controller sets 10 for a created fighter
  std::vector<CurvePoint> curvePoints;
  std::vector<std::string> modelNames;
  std::vector<ShopItemPtr> extraItems;
  std::vector<ShopItemPtr> grantedItems;
  std::vector<std::string> auxNames;
  std::vector<std::string> excludedEffects;
  int32_t auxCount = 1;
  float auxFloat = 0.0f;
  bool flagA = false;
  bool isPlayer = false;
  bool autoControl = true;
  bool inputControl = false;
  bool flagB = false;
  std::vector<std::pair<std::string, std::string>> auxTable;
  Point3 homePoint{-100.0f, -100.0f, -100.0f};
  std::string auxText;
  int32_t auxInt2 = 0;
  int32_t auxInt3 = 0;
  std::string textD;
  pugi::xml_node sourceElement;
  bool hasSource = false;
  ShopItemPtr slotA, slotB, slotC, slotD, slotE, slotF;
  ShopItemPtr slotExtra;
  float roundStartHealth = 0.0f;
  float maxHealth = 0.0f;
  int32_t auxInt4 = 0;  // reason code of the last round end
  bool flagC = false;   // won the last round
  bool flagD = false;   // round decided (attacks disabled)
  bool defeated = false;
  bool flagE = true;  // untouched
  bool flagF = true;
  bool flagG = false;
  bool flagH = false;  // unhurt
  bool flagI = false;
  bool flagJ = false;
  int32_t counter = 0;  // rounds won in the current match
  int32_t counterLimit = 0;
  int32_t auxInt5 = 0;
  int32_t levelBonus = 0;
  int32_t setupBonus = 0;
  int32_t auxValue = 0;
  float auxFloat3 = 0.0f;
  float auxFloat4 = 1.0f;
  float auxFloat5 = 0.0f;
  std::string textA, textB;
  std::string textC;
  std::shared_ptr<void> auxRef;
  float auxFloat6 = 0.5f;
  float taggedDamageFactor = 1.0f;
  std::vector<EffectPtr> effectsA, effectsB, effectsC;
  std::shared_ptr<StatTable> baseStats;
  std::shared_ptr<StatTable> stats;
  float fallbackA = -1.0f, fallbackB = -1.0f, fallbackC = -1.0f, fallbackD = -1.0f,
        fallbackE = -1.0f, fallbackF = -1.0f;
  std::shared_ptr<ControlProfile> controlProfile;
  // The control kind of the profile (1 input, 2 AI) and its name, for fights without the
  // profile table at hand.
  int32_t controlKind = 2;
  std::string controlProfileName;
  int32_t level = 0;
  float health = 0.0f;
  int32_t maxHealthBase = -1;
  int32_t raidValue = -1;
  int32_t raidDivisor = -1;
  bool godMode = false;
  std::string bannerText;
  int32_t bannerValue = 100;

  // Fields other folders ask of a loadout beyond the definition's own.
  bool animated = true;
  bool effectsApplied = false;
  std::string tagText;
  float attackFactor = 1.0f;
  std::vector<std::string> allowedIds;
  bool secondPlayer = false;
  int32_t winsNeeded = 0;
  std::string portraitText, nameText, aliasText;
  float verticalPivot = 0.0f;
  // The body file of the fighter (a plain file name in the bodies folder) and its definition id.
  std::string bodyFile;
  std::string definitionId;

  // level power: the loadout's level rules, compared at its level by the game rules.
  std::vector<LevelRule> levelRules;

  // inventory: the equipped items of the one category the owned items keep as a list.
  std::vector<ShopItemPtr> boundItems;

  // equipment the rules apply: put-on by category, the level, removal by id
  // The item goes into the slot its category names (an unknown category does nothing).
  void PutOn(const std::string& category, ShopItemPtr item);
  int32_t GetLevel() const { return level; }
  void SetLevel(int32_t value) { level = value; }
  // Takes every equipped item with the id out of its slot; true when one was taken.
  bool RemoveItemById(const std::string& id);

  // records the fighter reads by name: its team, its kind and its AI parameters
  std::shared_ptr<LoadoutRecord> team;
  std::shared_ptr<LoadoutRecord> kind;
  std::shared_ptr<LoadoutRecord> aiRecord;
  // The type code is auxInt (the controller sets 10 for a fighter it creates).
  int32_t GetTypeCode() const { return auxInt; }
  void SetTypeCode(int32_t value) { auxInt = value; }

  // health bars: a large health pool shows as barCount equal segments of barHealth in all
  // (0 for one plain bar).
  int32_t barCount = 0;
  int32_t barHealth = 0;
  int32_t GetBarCount() const { return barCount; }
  int32_t GetBarHealth() const { return barHealth; }
};

using LoadoutPtr = std::shared_ptr<FighterLoadout>;

// The fixed texts of loadouts: slot keys, stat keys, rule names, tags and attribute names.
namespace loadout_names {
inline constexpr const char* kSlotA = "weapon";
inline constexpr const char* kSlotB = "special";
inline constexpr const char* kSlotC = "armor";
inline constexpr const char* kSlotD = "helmet";
inline constexpr const char* kSlotE = "charm";
inline constexpr const char* kSlotF = "ring";
inline constexpr const char* kSlotG = "set";
inline constexpr const char* kSlotH = "extra";
inline constexpr const char* kStat1 = "power";
inline constexpr const char* kStat2 = "defence";
inline constexpr const char* kStat3 = "health";
inline constexpr const char* kStat4 = "guard";
inline constexpr const char* kStat5 = "luck";
inline constexpr const char* kStat6 = "focus";
inline constexpr const char* kStat7 = "level";
inline constexpr const char* kRuleN1 = "rating";
inline constexpr const char* kRuleN2 = kSlotF;
inline constexpr const char* kRuleN3 = kSlotE;
inline constexpr const char* kOwnTag = "own";
inline constexpr const char* kOpponentTag = "opponent";
inline constexpr const char* kDamageTag = "tagged";
inline constexpr const char* kModelPattern = "models/{}";
// Rating section attributes and elements.
inline constexpr const char* kRatingScale = "scale";
inline constexpr const char* kRatingOffset = "offset";
inline constexpr const char* kRatingValueKey = "valueKey";
inline constexpr const char* kRuleId = "id";
inline constexpr const char* kRuleValueA = "valueA";
inline constexpr const char* kRuleWeight = "weight";
inline constexpr const char* kRuleValueC = "valueC";
inline constexpr const char* kRuleScale = "scale";
inline constexpr const char* kRuleExcluded = "excluded";
inline constexpr const char* kRulePairs = "pairs";
inline constexpr const char* kTermElement = "term";
}  // namespace loadout_names

}  // namespace riposte
