/*
 * Turns unmet requirements into a pair of multipliers, raising the opponent's and lowering the
 * player's by a power of two for each shortfall; met requirements change nothing.
 */
#include "fight/internal/tracking/requirement_factors.h"

#include <cmath>

#include <fmt/format.h>

#include "foundation/log.h"

namespace riposte {

RequirementFactors ComputeRequirementFactors(const std::vector<RequirementTerm>& terms,
                                             float scale) {
  RequirementFactors result;
  for (const RequirementTerm& term : terms) {
    const int d = term.have - term.need;
    if (d >= 0) continue;
    if (scale == 0.0f) {
      Log::Error("Requirement factors: the requirement scale is 0, no factors set");
      result.valid = false;
      return result;
    }
    // With have 3, need 5 and scale 2, x is -1: the opponent's factor doubles and the player's
    // halves.
    const float x = static_cast<float>(d) / scale;
    result.opponent = result.opponent * std::exp2(-x);
    result.player = result.player * std::exp2(x);
  }
  // Large shortfalls can overflow one factor to infinity or shrink the other to 0.
  if (!std::isfinite(result.player) || !std::isfinite(result.opponent) || result.player == 0.0f ||
      result.opponent == 0.0f) {
    Log::Error(fmt::format("Requirement factors out of range ({}, {}), no factors set",
                           result.player, result.opponent));
    result.valid = false;
  }
  return result;
}

}  // namespace riposte
