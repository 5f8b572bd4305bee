#pragma once
// Counts, during one fight, how often each statistic definition's type of event happened,
// filtered by the definition's fight kinds, difficulty bounds and conditions. Every counted step
// of a definition not in mode 2 raises key 0 with its progress record (the controller turns it
// into a milestone check). Commit writes the counts back into the definitions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "fight/tracking/fight_stat_def.h"
#include "generic/event_map.h"

namespace riposte {

class MoveData;

struct StatisticProgress {
  FightStatDefPtr def;
  int32_t count = 0;
  bool blocked = false;
};
using StatisticProgressPtr = std::shared_ptr<StatisticProgress>;

// What the filters ask of the game data above the fight (`FightGameHosts::statistics`);
// defaults: every name is kind 0, no named values.
struct FightStatisticsHooks {
  std::function<int32_t(const std::string& name)> fightKindByName;
  std::function<std::optional<int32_t>(const std::string& name)> namedValue;

  static const FightStatisticsHooks& Get();
};

// The fixed type texts of the counters and the fixed id of the definition counted at a
// knock-out after the opponent hit the player.
namespace statistic_types {
inline constexpr const char* kFlawlessWin = "flawlessWin";
inline constexpr const char* kFlawlessFinal = "flawlessFinal";
inline constexpr const char* kFinalStageWin = "finalStageWin";
inline constexpr const char* kStageWin = "stageWin";
inline constexpr const char* kLadderCompleted = "ladderCompleted";
inline constexpr const char* kModeWinA = "modeWinA";
inline constexpr const char* kModeWinB = "modeWinB";
inline constexpr const char* kFightWon = "fightWon";
inline constexpr const char* kFightLost = "fightLost";
inline constexpr const char* kLevelMilestone = "levelMilestone";
inline constexpr const char* kFlaggedRoundWin = "flaggedRoundWin";
inline constexpr const char* kWinAfterStagger = "winAfterStagger";
inline constexpr const char* kExtraA = "extraA";
inline constexpr const char* kExtraB = "extraB";
inline constexpr const char* kSetupWonByKey = "setupWon";
inline constexpr const char* kSetupWonByPredicates = "setupWonWhere";
inline constexpr const char* kOpponentsBeaten = "opponentsBeaten";
inline constexpr const char* kRoundWinFast = "roundWinFast";
inline constexpr const char* kRoundWinSlow = "roundWinSlow";
inline constexpr const char* kRoundWinHealth = "roundWinHealth";
inline constexpr const char* kCombo = "combo";
inline constexpr const char* kPanelIndex = "panelIndex";
inline constexpr const char* kFirstStrike = "firstStrike";
inline constexpr const char* kKnockdown = "knockdown";
inline constexpr const char* kTaggedKnockout = "taggedKnockout";
inline constexpr const char* kHeadKnockout = "headKnockout";
inline constexpr const char* kTaggedHeadHit = "taggedHeadHit";
// The definition counted at a knock-out in a round where the opponent hit the player.
inline constexpr const char* kComebackId = "comebackKnockout";
}  // namespace statistic_types

class FightStatistics : public EventMap<const StatisticProgress&> {
 public:
  static constexpr int kCountedKey = 0;

  void Setup(StatisticDefinitions definitions, LoadoutPtr playerLoadout, int32_t fightKind,
             float difficulty);

  // Counters of a type.
  void CountFlawlessWin();
  void CountFlawlessFinal();
  void CountFinalStageWin();
  void CountStageWin();
  void CountLadderCompleted();
  void CountModeWinA();
  void CountModeWinB();
  void CountFightWon();
  void CountFightLost();
  void CountLevelMilestone();
  void CountFlaggedRoundWin();
  void CountWinAfterStagger();
  void CountExtraA();
  void CountExtraB();
  // Counters with an argument.
  void CountSetupWonByKey(const std::string& setupKey);
  void CountSetupWonByPredicates(const std::string& setupKey);
  void CountOpponentsBeaten(int32_t n);
  void CountRoundWinTime(int32_t seconds);
  void CountRoundWinHealth(float health);
  void CountCombo(int32_t length);
  void CountPanelIndex(int32_t value);

  // Hits.
  void RecordHitTaken(bool blocked);
  void RecordPlayerHit(const MoveData* move, bool head, bool firstHit, bool knockdown,
                       bool knockout, bool blocked, bool staggered);

  // Round and fight end.
  void EndRound();
  void EndFight(int32_t winsNeeded, bool early);
  void Commit(bool early);

  // Look-ups.
  std::vector<StatisticProgressPtr> FindByType(const std::string& type) const;
  StatisticProgressPtr FindById(std::string_view id) const;
  const StatisticContext& GetContext() const { return context; }
  bool WasHitTaken() const { return hitTaken; }

  // The filters, public for their own tests.
  bool MatchesFightKind(const std::string& text) const;
  bool MatchesRange(const std::string& minText, const std::string& maxText) const;
  static float ResolveBound(const std::string& text);

  // ---- Fields, in declared order.
  bool hitTaken = false;
  LoadoutPtr playerLoadout;
  StatisticDefinitions definitions;
  std::vector<std::pair<std::string, StatisticProgressPtr>> table;
  StatisticContext context;

 private:
  void CountType(const std::string& type);
  void Increment(StatisticProgress& entry);
};

}  // namespace riposte
