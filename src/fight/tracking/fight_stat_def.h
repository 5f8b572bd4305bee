#pragma once
// One counted fight statistic as the fight's statistics read it: the game rules load the
// definitions and hand the set for a fight to the controller; the statistics write the fight's
// count back into `progress`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/config/condition_list.h"
#include "content/config/content_conditions.h"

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

  // read from a definitions file (fight_stat_reader.cpp)
  // 2 when the kind switch is on; else 0 or 1 from the kind text, 3 for any other text.
  int32_t kind = 0;
  bool flag = false;
  // The all-of test tree and the condition list of the definition's children; none for a
  // definition made in code.
  std::shared_ptr<ContentConditionGroup> tree;
  std::shared_ptr<ConditionList> conditionList;
  // The tree's answer for the fight kind; true without a tree.
  bool Evaluate(const StatisticContext& context) const;
  // Every listed condition holds for the subject; true without a list.
  bool AllConditionsHold(const ConditionSubject& subject) const;
  // The pending amount is the fight's count written back into `progress`.
  void ClearPending() { progress = 0; }
  // Resets the test tree (its codes follow the current name table).
  void Reset() {
    if (tree) tree->Reset();
  }
};
using StatisticDef = FightStatDef;
using FightStatDefPtr = std::shared_ptr<FightStatDef>;
// A fight's definition set by id, in the set's order.
using StatisticDefinitions = std::vector<std::pair<std::string, FightStatDefPtr>>;

}  // namespace riposte
