#pragma once
// The runner's fight through the game rules: a set-up of the definitions (key group|entry|set-up)
// entered with GameRules::StartFight, the controller made over the rules' loadouts of both sides
// (the player's under the AI), played headless, and the result applied to the profile by the
// rules' fight result, which asks for the save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/fight_play.h"
#include "app/ui_fight.h"
#include "content/rules/reward_totals.h"

namespace riposte::app {

class TickedControlHook;
struct UiFightDump;

struct RulesFight {
  PlayedFight fight;
  int outcome = 0;       // the rules' outcome code: 1 won, 3 survived, others lost
  RewardTotals rewards;  // what the result granted
  int retries = 0;       // fights played before this one through the result panel's retry
  std::vector<PlayedFight> retried;  // those fights, in the order played
  // Why the rules refused a retry pressed after this fight (no energy left, ...); the fight and
  // the retried ones before it were played and settled all the same.
  std::optional<std::string> retryRefused;
};

// The first set-up of the definitions: the first group's first entry's first set-up; empty
// when there is none.
std::string FirstRulesFightKey();

// nullopt with a reason when the key names no set-up, the rules refuse the entry (energy, a
// fight already on the screen), no arena can be shown, the fight does not end or its result was
// not applied.
// With the interface loaded the fight is shown on the fight screen (see ui_fight.h) on its
// arena, and the dump, when given, prints its tree at its frame. There, up to `retries` times,
// the result panel's retry is pressed when it offers one: the set-up is entered and played
// again with the same seed, and the last fight is answered. Each result panel is held up for
// `holdFrames` rendered frames first; when no retry is pressed its continue is.
// With `personPlaysPlayerSide` and the fight screen up, the player's side (side 1) is under
// input (the fight screen's controls) instead of the fight AI; the opponents stay under the AI.
// Without `onScreen` the fight is played headless even with the interface loaded.
std::optional<RulesFight> PlayRulesFight(const std::string& key, int32_t seed, std::string& error,
                                         TickedControlHook* hook = nullptr, const UiFightDump* dump = nullptr,
                                         int retries = 0, bool personPlaysPlayerSide = false,
                                         bool keepChecksums = true, int holdFrames = kDefaultResultHoldFrames,
                                         bool onScreen = true);

// Plays a recorded fight of the definitions again through the rules, the fighters fed from the
// record; nullopt with a reason when the replay left its record.
std::optional<PlayedFight> ReplayRulesFight(const FightInputs& record, std::string& error);

// Why the rules would refuse to enter the set-up of the key now ("no energy left: 0 of 5, next
// point in 12:00"); nothing when they would let it start (or the key names no set-up).
std::optional<std::string> FightRefusal(const std::string& key);

// "profile: level 1, experience 30, coins 12, gems 0, energy 9; campaign|first|f1 entered 1, won 1"
// for the set-up of the key (its part left out when the key names none).
std::string DescribeProfile(const std::string& key);

// "coins +12, gems +0, experience +30, 1 item"
std::string DescribeRewards(const RewardTotals& rewards);

}  // namespace riposte::app
