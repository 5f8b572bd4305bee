#pragma once
// One counted fight statistic as the fight's statistics read it: the game rules load the
// definitions and hand the set for a fight to the controller; the statistics write the fight's
// count back into `progress`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace riposte {

// The fight kind and the difficulty ratio the definitions' filters look at.
struct StatisticContext {
  int32_t fightKind = 0;
  float difficulty = 0.0f;
};

struct FightStatDef {
  std::string id;
  std::string typeText;    // which counter counts it
  std::string fightKinds;  // empty, or kind names separated by '|'
  std::string moveTag;     // a move alias (tagged-move counters)
  std::string slotItemId;  // the item the player's slot B must hold (tagged knock-out)
  std::string keyTextA, keyTextB;
  std::string maxBound, minBound;  // a named value's name or a number
  // 0 counted over the fight, 1 its blocked mark clears at every round end, 2 counted silently
  // and settled at the fight's end.
  int32_t mode = 0;
  float threshold = 0.0f;
  int32_t progress = 0;
  bool commitAtEndOnly = false;
  // Empty: holds. Evaluated on the statistics' context.
  std::function<bool(const StatisticContext&)> conditions;
  // Each must accept the setup's key text; an empty list accepts.
  std::vector<std::function<bool(const std::string& setupKey)>> setupPredicates;
};
using StatisticDef = FightStatDef;
using FightStatDefPtr = std::shared_ptr<FightStatDef>;
// A fight's definition set by id, in the set's order.
using StatisticDefinitions = std::vector<std::pair<std::string, FightStatDefPtr>>;

}  // namespace riposte
