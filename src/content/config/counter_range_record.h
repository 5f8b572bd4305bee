#pragma once
// Kind 3 of the fight records: a counter within a range.
#include "content/fight/rule_conditions.h"

namespace riposte {

// Kind 3 of the fight records: the subject's counter (the one fight event 11 reports) within
// the range rendered from the record's two templates.
class CounterRangeRecord : public RangeCondition {
 public:
  static constexpr int kKind = 3;
  CounterRangeRecord() : RangeCondition(kKind) {}
  // The subject of the side code (self 1, opponent 2); any other code answers false without
  // reading a counter. Below a set minimum: false; no maximum: true; else at most the maximum.
  bool Test(const RuleSubject* fighter) const { return Check(fighter, nullptr); }
};

}  // namespace riposte
