#pragma once
// What a prize draw credits once its spin lands on a prize: the prize's content at the player's
// level, collected into a reward summary in a fixed order and applied to the profile. The
// prize roll window (window 19, with the screens) spins and calls these steps.
#include <string>

#include "content/rules/reward_totals.h"

namespace riposte {

class PrizeDrawSteps {
 public:
  // Trigger fired after a prize with an item was claimed.
  static constexpr int kTriggerPrizeItem = 33;
  static constexpr const char* kPrizeItemSlot = "prizeItem";

  // The prize's base content plus every variant whose level range holds the player's level,
  // added part by part: money, counters, named values, the random group, items, then one drawn
  // piece of each choice list. Empty without a profile.
  static RewardSummary BuildReward(const RewardTable& prize);
  // Rounds the summary's coins to the price precision and applies it. When it holds an item,
  // the claim is journalled under the window's title, the first item's id goes to the scripts
  // and the prize trigger fires. Answers that id (empty for none); without a profile nothing is
  // credited and the answer is empty.
  static std::string ClaimPrize(RewardSummary& summary, const std::string& windowTitle = std::string());

  // Journal kind of a claimed prize.
  static constexpr int kJournalKind = 10;
  // The journal entry of a claimed prize (kind 10): the catalogue set holding the product, the
  // product, how many of the set's items are owned, the window's draw count, the count of the
  // draw ticket item and the spent counter, as name=value texts in that order. Nothing when no
  // catalogue set holds the product or there is no profile.
  static void JournalClaim(const std::string& windowTitle, const std::string& productId);
  // The name of the profile's named integer that counts a window's draws: the title up to the
  // separator (the whole title without one), in the counter format.
  static std::string DrawCounterName(const std::string& windowTitle);
};

// The settings of the prize draw's journal entry.
namespace prize_draw_names {
inline constexpr char kTitleSeparator = ':';
inline constexpr const char* kDrawCounterSuffix = "Draws";
// The owned item whose count the entry carries: the tickets a draw costs.
inline constexpr const char* kTicketItem = "draw_ticket";
inline constexpr const char* kSetValue = "set";
inline constexpr const char* kProductValue = "product";
inline constexpr const char* kOwnedValue = "owned";
inline constexpr const char* kDrawsValue = "draws";
inline constexpr const char* kTicketsValue = "tickets";
inline constexpr const char* kSpentValue = "spent";
}  // namespace prize_draw_names

}  // namespace riposte
