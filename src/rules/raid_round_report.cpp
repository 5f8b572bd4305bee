/*
 * Turns the end state of a raid round into the damage numbers of one shared report, which Send
 * passes to the rules services. RecordRound leaves the consumable, hits and perks as they are.
 */
#include "rules/raid_round_report.h"

#include <algorithm>

#include "content/rules/amount_math.h"
#include "rules/rules_services.h"

namespace riposte {

// Example: start 1000, boss left at 400 and missile value 149.2 give 600 dealt, 150 missile damage
// and 450 base damage.
void RaidRoundReport::RecordRound(double startHealth, double bossHealth, double missileValue, int outcome,
                                  int32_t roundStyle) {
  const int64_t start = amounts::Truncate(startHealth, "raid start health");
  // A boss healed above its start health was dealt nothing, never a negative amount.
  const double dealt = std::max(0.0, static_cast<double>(start) - bossHealth);
  const int64_t missileUp = std::max<int64_t>(0, amounts::Ceiling(missileValue, "raid missile damage"));
  const double missile = std::min(dealt, static_cast<double>(missileUp));
  const bool roundWon = outcome == 1;
  // A win credits the whole start health whatever the boss has left: 1000 with 150 from missiles
  // gives 850 base damage.
  const double base = roundWon ? static_cast<double>(start) - missile
                               : std::min(dealt - missile, static_cast<double>(start) - missile);
  missileDamage = amounts::ToInt(amounts::Truncate(missile, "raid missile damage"), "raid missile damage");
  baseDamage = amounts::ToInt(amounts::Truncate(base, "raid base damage"), "raid base damage");
  won = roundWon ? 1 : 0;
  survived = outcome == 1 || outcome == 3;
  style = roundStyle;
}

void RaidRoundReport::Send() const { RulesServices::Current().SendRaidRound(*this); }

RaidRoundReport& RaidRoundReport::Current() {
  static RaidRoundReport report;
  return report;
}

}  // namespace riposte
