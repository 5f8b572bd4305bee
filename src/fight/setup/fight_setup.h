#pragma once
// The definition of one fight the game offers: kind, round count and length, the opponent
// loadouts and a list of typed entries (items granted to a side, stat adjustments, random choices,
// groups, stages, a parameter record, requirements and rewards). Besides holding them it answers
// which items each side gets and how hard a fight is (`Prepare`).
//
// Entries are `FightModifier`s; the setup reads what it needs of each kind through the small
// interfaces below, which the entry classes implement.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/config/cost_modifiers.h"
#include "content/config/fight_modifier.h"
#include "fight/controller/fight_records.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/setup/fight_preparation.h"
#include "foundation/random/seeded_random.h"
#include "fight/setup/setup_condition.h"

namespace riposte {

class TextKey;
class RewardSet;

// What owns a set-up on the map (a map node of the game state), opaque to the fight.
class SetupOwner : public std::enable_shared_from_this<SetupOwner> {
 public:
  virtual ~SetupOwner() = default;
};

// Which entry lists an entry goes to (0 only B, 1 only A, other both) and its active test.
class SetupEntryInfo {
 public:
  virtual ~SetupEntryInfo() = default;
  virtual int ListSelector() const = 0;
  virtual bool IsActiveNow() const { return true; }
};

class SideAdjustmentSource {
 public:
  virtual ~SideAdjustmentSource() = default;
  virtual int Side() const = 0;
  virtual const std::vector<StatPair>& Adjustments() const = 0;
};

class GroupSource {
 public:
  virtual ~GroupSource() = default;
  virtual const std::vector<FightModifierPtr>& Children() const = 0;
};

class StageSource {
 public:
  virtual ~StageSource() = default;
  virtual const std::string& StageTitle() const = 0;
};

class FightParameterSource {
 public:
  virtual ~FightParameterSource() = default;
  virtual float PlayerRating() const = 0;
  virtual float OpponentRating() const = 0;
  virtual float DifficultyOffset() const = 0;
};

class RewardSource {
 public:
  virtual ~RewardSource() = default;
  virtual const std::string& RewardKey() const = 0;
  virtual int32_t RewardAmount() const = 0;
};

class RequirementSource {
 public:
  virtual ~RequirementSource() = default;
  virtual const std::string& CounterKey() const = 0;
  virtual int32_t RequiredCount() const = 0;
};

// A random choice among options (kind 21).
class RandomChoiceEntry : public FightModifier, public SetupEntryInfo {
 public:
  static constexpr int kKind = 21;
  RandomChoiceEntry() : FightModifier(kKind, pugi::xml_node()) {}

  int ListSelector() const override { return listSelector; }
  // From the running fight's generator (the shared one outside a fight), or from `generator`.
  void PickRandom();
  void PickRandom(SeededRandom& generator);
  FightModifierPtr GetChoice() const { return choice; }
  int GetMode() const { return mode; }

  FightModifierPtr choice;
  std::vector<FightModifierPtr> options;
  std::vector<FightModifierPtr> candidates;
  std::vector<FightModifierPtr> used;
  bool noRepeat = false;
  int32_t mode = 0;
  int listSelector = 2;
};

// The saved progress of a setup (a completion count, a seed and a renewal test).
class SetupProgress {
 public:
  virtual ~SetupProgress() = default;
  virtual int32_t Count() const = 0;
  virtual int32_t Seed() const = 0;
  virtual bool TryRenew(int32_t target) = 0;
};

class FightSetup;

// What a setup asks of the game state and the rules above it (`FightGameHosts::setup`);
// defaults: the profile switch off, level 0, no counters, no catalogue, scales 1.
struct SetupHooks {
  std::function<bool()> profileSwitch;
  std::function<int()> profileLevel;
  std::function<int32_t(const std::string& counterKey)> profileCounter;
  std::function<float()> damageExponent;
  std::function<std::string()> damageLevelStat;
  std::function<float()> requirementScale;
  std::function<float()> difficultyScale;
  std::function<bool()> fireProgressTrigger;
  std::function<bool()> runPendingScripts;
  std::function<void(const std::shared_ptr<void>& panelData)> showPanel;
  // Seconds until the set-up may be played (0 or less: now). Without it every set-up is ready.
  std::function<int64_t(const FightSetup& setup)> secondsUntilReady;

  static const SetupHooks& Get();
  static void ResetForTests();
};

class FightSetup {
 public:
  FightSetup() = default;
  virtual ~FightSetup() = default;
  FightSetup(const FightSetup&) = delete;
  FightSetup& operator=(const FightSetup&) = delete;

  int32_t GetKind() const { return kind; }
  void SetKind(int32_t k) { kind = k; }
  int32_t GetCost() const { return cost; }
  void SetCost(int32_t c) { cost = c; }
  std::string GetTitle() const;
  void SetTitle(std::string t) { title = std::move(t); }
  bool IsInFight() const { return inFight; }
  // Whether the set-up may be played now, and how long until it may (0 once it may).
  bool IsReady() const { return SecondsUntilReady() <= 0; }
  int64_t SecondsUntilReady() const;
  void SetInFight(bool on) { inFight = on; }

  // Progress.
  int32_t GetRemainingCount() const;
  bool IsProgressDone() const;
  bool CheckProgress();

  // Opponents.
  int AddOpponent(const LoadoutPtr& loadout);
  void AddPendingOpponent(const LoadoutPtr& loadout);
  void RemovePendingOpponents();
  void AddExtraOpponent(const LoadoutPtr& loadout);
  void ClearExtraOpponents() { extraOpponents.clear(); }
  void ClearOpponents() { opponents.clear(); }
  bool HasMoreThanOneRound() const;
  int32_t CountOpponents() const;
  // The opponent entries are the set-up's preparations (tier lists), in document order.
  FightPreparationPtr GetOpponentByIndex(int i) const;
  void AddOpponentEntry(FightPreparationPtr entry) {
    if (entry) opponentEntries.push_back(std::move(entry));
  }
  // The level-dependent values from the tier for the level in the last preparation, taken
  // from its alternate tiers while the profile switch is on; all 0 without preparations or
  // when no tier covers the level.
  void LoadLevelValues(int32_t level);
  void UpdateLevel(int32_t level) { LoadLevelValues(level); }

  // Entries.
  void AddEntry(const FightModifierPtr& entry);
  void AddPendingEntry(const FightModifierPtr& entry);
  void RemovePendingEntries();
  void ResetEntriesB() { entriesB = entriesA; }
  const std::vector<FightModifierPtr>& GetOpponentList() const;
  const FightParameterSource* GetParameterRecord() const;
  virtual std::vector<FightModifierPtr> GetRewards() const;
  bool HasRewards() const;
  int32_t SumRewards(const std::string& key) const;
  std::vector<StatPair> GetSideAdjustments(int side) const;
  std::vector<StatPair> GetPlayerAdjustments() const { return GetSideAdjustments(1); }
  std::vector<StatPair> GetOpponentAdjustments() const { return GetSideAdjustments(2); }
  std::vector<ItemGrantPtr> GetSideItemEntries(int side) const;
  static void CollectGroupItems(const FightModifierPtr& entry, std::vector<ItemGrantPtr>& list);
  void EquipSideItems(FighterLoadout& loadout) const;
  void EquipSetupItems(FighterLoadout& target, bool skipFlagged, int level) const;
  std::string GetGrantedItemId(const std::string& slotKey) const;
  int32_t GetGrantedItemValue(const std::string& slotKey) const;
  void RefreshCurrentStage();
  FightModifierPtr FindCurrentStage() const;
  static FightModifierPtr FindStage(const FightModifierPtr& entry);
  void RerollChoices();
  void ApplyPendingReroll();

  // Difficulty.
  float Prepare(FighterLoadout& player, FighterLoadout& opponent);
  float PrepareAgainstLastOpponent(FighterLoadout& player, const std::vector<LoadoutPtr>& list);

  // The raid variant answers these; a plain setup is no raid.
  virtual bool IsRaidSetup() const { return false; }
  virtual bool IsStandaloneRaid() const { return false; }
  virtual float GetBossHealth() const { return 0.0f; }
  virtual void LowerBossHealth(float amount) { (void)amount; }
  virtual const std::string& GetRaidText() const { return textE; }

  // The wins a side needs to take a match, and the protected round length.
  int32_t GetWinsNeeded() const { return roundCount; }
  int32_t GetRoundSeconds() const { return roundSeconds; }

  // --- fields, in declared order ---
  std::shared_ptr<TextKey> key;
  std::string keyText;  // the key as text, for logs and records
  std::shared_ptr<SetupProgress> progress;
  int32_t cost = 0;
  std::string title;
  std::string subtitle;
  std::shared_ptr<void> panelData;
  std::string id;
  int32_t auxIndex = -1;
  int32_t auxValue = 0;
  int32_t targetCount = 0;
  bool countsProgress = false;
  bool inFight = false;
  bool rerollPending = false;
  bool flagA = false;
  int32_t roundCount = 0;
  int32_t roundSeconds = 0;
  int64_t levelValueA = 0, levelValueB = 0;
  int32_t levelValueC = 0;
  std::string textC;
  float floatA = 0.0f, floatB = 0.0f, floatC = 0.0f;
  std::string textD;
  std::vector<LoadoutPtr> extraOpponents;
  std::vector<LoadoutPtr> opponents;
  std::vector<std::shared_ptr<void>> auxList;
  std::vector<FightPreparationPtr> opponentEntries;
  std::vector<FightModifierPtr> itemEntries;
  std::vector<FightModifierPtr> choiceEntries;
  FightModifierPtr currentStage;
  std::vector<FightModifierPtr> entriesA;
  std::vector<FightModifierPtr> entriesB;
  std::vector<FightModifierPtr> pendingEntries;
  std::vector<FightModifierPtr> allEntries;
  std::vector<LoadoutPtr> pendingOpponents;
  int16_t shortA = 0, shortB = 0;
  std::string textE;

  // Read by the fight: the arena texts, the health regained between rounds, whether the
  // result saves the profile's records, and the match position the fight reached.
  std::string arenaTextA, arenaTextB;
  // The arena those texts name, once it is read.
  FightArena arena;
  bool hasArena = false;
  // Without a value in the data each round starts at full health (the heal is clamped to it).
  static constexpr float kFullRoundHeal = 1.0e9f;
  float roundHeal = kFullRoundHeal;
  bool saveRecords = false;
  int32_t reachedOpponentIndex = 0;
  int32_t stageIndex = 0;
  // The typed entry that started the fight (its type and stage count), when there is one.
  int32_t entryType = -1;
  int32_t entryStageCount = 0;
  int32_t kind = 0;

  // --- map node ---
  // The node the set-up belongs to (none when it was built alone), its position among the
  // node's fights and its state: 1 done, 2 open, 3 locked.
  std::shared_ptr<SetupOwner> GetOwner() const { return owner.lock(); }
  int32_t GetIndex() const { return index; }
  int32_t GetState() const { return state; }
  void SetState(int32_t s) { state = s; }
  // The entry costs in named currencies, in list order; may be empty.
  const std::vector<CurrencyCostPtr>& GetCosts() const { return costs; }
  void AddCost(CurrencyCostPtr c);
  int32_t GetEnergyCost() const { return cost; }
  // The reward set of a stage; none (logged) past the end.
  const RewardSet* GetStageRewardSet(int32_t stage) const;
  int32_t GetStageRewardCount() const { return static_cast<int32_t>(stageRewardSets.size()); }
  // The current stage index, writable by the rules (an instant win moves it).
  int32_t GetCurrentStageIndex() const { return stageIndex; }
  void SetCurrentStageIndex(int32_t s) { stageIndex = s; }

  std::weak_ptr<SetupOwner> owner;
  int32_t index = 0;
  int32_t state = 2;
  std::vector<CurrencyCostPtr> costs;
  std::vector<std::shared_ptr<RewardSet>> stageRewardSets;
  // The prize table the window after the result rolls (the rewards' window object); empty: none.
  std::string rewardWindow;
  // Seconds before a kind-7 fight can be played again after its last result.
  int64_t cooldownSeconds = 0;
  // A raid round fought after the battle was already won for the player: its result goes to the
  // player's finish, not to a round report (kind 21).
  bool raidReportFlag = false;
  bool IsRaidBattleWon() const { return raidReportFlag; }
  void SetRaidBattleWon(bool won) { raidReportFlag = won; }
  // The player side's loadouts of a local two-player fight (kind 18).
  std::vector<LoadoutPtr> playerList;

  // game state: the conditions that open the set-up (the state itself is evaluated from them
  // and the saved progress) and the duration of a timed fight in seconds.
  std::vector<SetupCondition> conditions;
  int64_t duration = 0;

 public:
  // preparations: the records of the set-up's preparations element, appended in document order
  void AddPreparation(FightPreparationPtr preparation) { AddOpponentEntry(std::move(preparation)); }
  const std::vector<FightPreparationPtr>& GetPreparations() const { return opponentEntries; }

 public:
  // timed entries: the linked progress record's second time := v (written); nothing without a
  // record. The record belongs to the game state, which defines this (profile/timed_entry.cpp).
  void SetRecordSecondTime(int64_t v);
};

using FightSetupPtr = std::shared_ptr<FightSetup>;

namespace setup_names {
// Marks the keys of side adjustments that go to the other list.
inline constexpr const char* kAdjustmentMarker = "#";
}  // namespace setup_names

}  // namespace riposte
