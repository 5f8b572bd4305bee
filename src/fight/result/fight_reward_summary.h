#pragma once
// The record of a finished fight: its outcome and everything it awards at the player's level.
// The fight controller creates it at fight end and sets the outcome, the side records and the
// fight's identity; Compute collects the fight's reward set into the totals.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rules/reward_bundle.h"
#include "content/rules/reward_totals.h"
#include "content/rules/side_reward_breakdown.h"

namespace riposte {

class FightSetup;
class FighterLoadout;

class FightRewardSummary {
 public:
  FightRewardSummary() = default;

  // Collects the set at the player's level (no set: only the side records are kept). The fight's
  // reward factor is the factor used when a bundle brings none (below 0: none).
  void Compute(const RewardSet* set, std::shared_ptr<SideRewardBreakdown> first,
               std::shared_ptr<SideRewardBreakdown> second, float fightRewardFactor);
  // Adds one table's bundle at the player's level; nothing without a table.
  void AddTable(const RewardTable* table, const std::shared_ptr<SideRewardBreakdown>& first,
                const std::shared_ptr<SideRewardBreakdown>& second, bool fallback,
                float fightRewardFactor);

  bool IsOutcome1() const { return outcomeCode == 1; }
  bool IsOutcome3() const { return outcomeCode == 3; }
  int64_t GetMoney() const { return totals.money; }
  int64_t GetSecondAmount() const { return totals.secondAmount; }

  // -2 until the fight's end sets it; 1 and 3 are tested above.
  int outcomeCode = -2;
  RewardTotals totals;
  float intTotal = 0.0f;
  std::shared_ptr<SideRewardBreakdown> firstSide;
  std::shared_ptr<SideRewardBreakdown> secondSide;
  // The two fighters' equipment as the fight ended (the player's first), for the reports that
  // name the winner's items; set after the fight, never read by it.
  std::shared_ptr<const FighterLoadout> firstLoadout;
  std::shared_ptr<const FighterLoadout> secondLoadout;
  // The set-up's rating against a copy of the player's loadout at the set-up's level, taken as
  // the result is applied; none for a set-up without opponents.
  std::optional<float> setupRating;
  // The fight it belongs to (not owned), its kind, its key and a list of texts.
  const FightSetup* fight = nullptr;
  int fightKind = 0;
  std::string key;
  std::vector<std::string> list;

 private:
  // The money pieces of the tables added so far: a second table keeps the first one's.
  int64_t pieceMoney_ = 0;
};

}  // namespace riposte
