#include "rules/game_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/engine/mathf.h"

namespace riposte {
namespace {

// The side's rules for its level that are in force, in list order, without a list of them: a hit
// asks for them and allocates nothing.
template <class F>
void ForEachActiveRule(const LevelPowerSide* side, F&& f) {
  if (!side) return;
  const int level = side->GetLevel();
  for (const LevelRule& rule : side->GetLevelRules()) {
    if (rule.level == level && !RuleState::IsRuleInactive(rule)) f(rule);
  }
}

}  // namespace

float GameRules::ComputeLevelDifference(bool playerAttacks, const LevelPowerSide* attacker,
                                        const LevelPowerSide* defender, const StatEntries& stats,
                                        const std::string& referenceStat) {
  const float b = GetStatBaseValue(referenceStat);
  const float c = defender ? defender->StatValue(referenceStat) : 0.0f;
  const LevelPowerSide* ruled = playerAttacks ? defender : attacker;
  bool anyRule = false;
  ForEachActiveRule(ruled, [&anyRule](const LevelRule&) { anyRule = true; });
  const float scale = GetLevelScale();
  float result = -FLT_MAX;
  for (const auto& entry : stats) {
    // Named copies: a lambda below reads the bonus, and clang 14 captures no structured binding.
    const std::string& stat = entry.first;
    const float bonus = entry.second;
    const float t = attacker ? attacker->StatValue(stat) : 0.0f;
    const float w = GetStatBaseValue(stat);
    float d = 0.0f;
    if (playerAttacks) {
      // Without an active rule the entry has no difference to offer (it would be +infinity).
      if (!anyRule) continue;
      d = FLT_MAX;
      ForEachActiveRule(ruled, [&](const LevelRule& rule) {
        const float k = rule.weight;
        d = std::min(d, (w - b) * k + (bonus + t - c) * (1.0f - k) - rule.offset);
      });
    } else {
      d = -FLT_MAX;
      ForEachActiveRule(ruled, [&](const LevelRule& rule) {
        const float k = rule.weight;
        d = std::max(d, rule.offset + (w - b) * k + (bonus + t - c) * (1.0f - k));
      });
    }
    if (const SoftCapRecord* cap = FindSoftCap(stat)) {
      const bool playerMode = cap->mode == kPlayerSoftCapMode;
      if (d >= cap->threshold && playerMode == playerAttacks && scale > 0.0f) {
        const float inner =
            (1.0f - (1.0f - cap->factor) * engine::Mathf::Pow(cap->base, -d / scale)) / cap->factor;
        d = scale * std::log2(inner);
      }
    }
    result = std::max(result, d);
  }
  return result;
}

float GameRules::ComputeLevelPower(bool playerAttacks, const LevelPowerSide* attacker,
                                   const LevelPowerSide* defender, const StatEntries& stats,
                                   const std::string& referenceStat) {
  const float difference =
      ComputeLevelDifference(playerAttacks, attacker, defender, stats, referenceStat);
  if (difference == -FLT_MAX) return 0.0f;
  return LevelFactor(difference);
}

}  // namespace riposte
