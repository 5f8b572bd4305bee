#pragma once
// The damage factors that unmet set-up requirements give the two fighters at a round start.
#include <vector>

namespace riposte {

struct RequirementTerm {
  int need = 0;  // the entry's required count
  int have = 0;  // the profile's counter of the entry's key (0 when absent)
};

struct RequirementFactors {
  float player = 1.0f;    // multiplies the damage the player's fighter deals
  float opponent = 1.0f;  // multiplies the damage the opponent's fighter deals
  bool valid = true;      // false: the factors could not be computed; set nothing
};

// Every unmet term (have < need, by d = have - need) multiplies the opponent's factor by
// 2^(-d / scale) and the player's by 2^(d / scale). A scale of 0, or a result that is not a
// finite number, logs and gives no factors. A requirement entry for both sides is listed twice.
RequirementFactors ComputeRequirementFactors(const std::vector<RequirementTerm>& terms,
                                             float scale);

}  // namespace riposte
