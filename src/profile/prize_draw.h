#pragma once
// What a prize draw credits once its spin lands on a prize: the prize's content at the player's
// level, collected into a reward summary in a fixed order and applied to the profile. The
// window that spins lives with the interface; these steps are the profile's.
#include <string>

#include "content/rules/reward_totals.h"

namespace riposte {

class PrizeDrawWindow {
 public:
  // Trigger fired after a prize with an item was claimed.
  static constexpr int kTriggerPrizeItem = 33;
  static constexpr const char* kPrizeItemSlot = "prizeItem";

  // The prize's base content plus every variant whose level range holds the player's level,
  // added part by part: money, counters, named values, the random group, items, then one drawn
  // piece of each choice list. Empty without a profile.
  static RewardSummary BuildReward(const RewardTable& prize);
  // Rounds the summary's coins to the price precision and applies it. When it holds an item,
  // the first item's id goes to the scripts and the prize trigger fires. Answers that id (empty
  // for none); false from ApplyReward (no profile) leaves everything as it was and answers empty.
  static std::string ClaimPrize(RewardSummary& summary);
};

}  // namespace riposte
