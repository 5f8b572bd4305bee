// The rating of a loadout against an opponent with the static rating rules.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fight/loadout/fighter_loadout.h"
#include "fight/loadout/loadout_effects.h"
#include "fight/loadout/loadout_sources.h"
#include "fight/loadout/player_loadout.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"

namespace riposte {


namespace {

// The rating modifiers of effects that apply to (rule, term) under tag, folded into f: the own
// side multiplies, the opponent side divides.
float ApplyModifiers(float f, const std::vector<EffectPtr>& effects, const char* tag, bool own,
                     const RatingRule& rule, const RatingTerm& term, const FighterLoadout& opponent) {
  const LoadoutSources& sources = LoadoutSources::Get();
  const std::string& valueKey = FighterLoadout::GetRatingValueKey();
  for (const EffectPtr& effect : effects) {
    if (!effect) continue;
    const std::vector<RatingModifier> modifiers = loadout_effects::RatingModifiersOf(*effect);
    for (const RatingModifier& m : modifiers) {
      // The tag is seen from the effect's holder: an effect counts for its own side's rating only
      // when tagged "own", and for the other side's only when tagged "opponent".
      if (m.tag != tag) continue;
      if (!m.ruleName.empty() && m.ruleName != rule.id) continue;
      if (!m.termName.empty() && m.termName != term.id) continue;
      // g stays 0 when the section names no value key or the effect has no such value, so the
      // curve then gets just the negated stat.
      float g = 0.0f;
      if (!valueKey.empty()) {
        if (auto text = loadout_effects::NamedValue(*effect, valueKey)) ParseUtils::TryParseFloat(*text, g);
      }
      const float s = opponent.GetStat(m.statKey);
      const float z = sources.responseCurve(g - s);
      // The curve result z fades the factor in: 0 gives a multiplier of 1, and 1 gives the full
      // factor. With factor 1.5 and z 0.5, k is 1.25, so a rating of 0.8 becomes 1.0 on the own
      // side and 0.64 on the opponent side.
      const float k = (m.factor - 1.0f) * z + 1.0f;
      if (own) {
        f = f * k;
      } else if (k != 0.0f) {
        // A zero divisor would make the whole rating infinite: the modifier is skipped.
        f = f / k;
      }
    }
  }
  return f;
}

}  // namespace

// Adds up the rules whose element name is "rating". The adjustments are also written into the
// opponent's stats and nothing here takes them back, so the caller's opponent is changed after the
// call.
float FighterLoadout::SumOpponentStats(FighterLoadout& opponent, const std::vector<StatPair>& adjustments) {
  using namespace loadout_names;
  const LoadoutSources& sources = LoadoutSources::Get();
  float total = 0.0f;
  std::vector<StatPair> pairs;
  for (const RatingRule& rule : GetRatingRules()) {
    if (rule.name != kRuleN1) continue;
    if (HasItemWithId(rule.excludedItem)) continue;
    pairs.clear();
    // The base pairs are copied because the rules are static and shared by all loadouts; the
    // adjustments below must touch only this copy.
    for (const StatPair& p : rule.basePairs) pairs.emplace_back(p.First, p.Second);
    for (const StatPair& adj : adjustments) {
      for (StatPair& p : pairs) {
        // Just the first pair with the key is raised, and an adjustment whose key is not among the
        // base pairs adds no pair.
        if (p.First == adj.First) {
          p.Second = p.Second + adj.Second;
          break;
        }
      }
    }
    for (const StatPair& adj : adjustments) {
      for (const RatingTerm& term : rule.terms) {
        for (const StatPair& tp : term.pairs) {
          if (tp.First != adj.First) continue;
          int32_t v = 0;
          opponent.TryGetStatValue(adj.First, v);
          const float sum = adj.Second + static_cast<float>(v);
          // Converting a float outside the int32 range is undefined, so such sums and NaN are not
          // stored. 2147483647 rounds up to 2147483648 as a float, which is why the comparison
          // must be strict. The cast drops the fraction: 10 plus 2.7 is stored as 12.
          if (std::isfinite(sum) && sum < 2147483647.0f && sum > -2147483648.0f) {
            opponent.SetStatValue(adj.First, static_cast<int32_t>(sum));
          }
        }
      }
    }
    float ruleSum = 0.0f;
    const std::vector<EffectPtr> own = CollectEffects();
    const std::vector<EffectPtr> theirs = opponent.CollectEffects();
    for (const RatingTerm& term : rule.terms) {
      if (term.pairs.size() != 1) Log::ErrorFormat("rating rules: term {0} of {1} needs one pair", term.id, rule.name);
      // A term without a pair has nothing to rate and adds 0.
      if (term.pairs.empty()) continue;
      if (HasItemWithId(term.excludedItem)) continue;
      const float c = sources.rating(isPlayer, *this, opponent, pairs, term.pairs.front().First);
      // The cap comes before the modifiers, so own effects can still lift a term above 1. With
      // weight 0.5, a c of 3 gives 1 and a c of 1.2 gives 0.6. There is no lower bound.
      float f = std::min(1.0f, rule.weight * c);
      f = ApplyModifiers(f, own, kOwnTag, true, rule, term, opponent);
      f = ApplyModifiers(f, theirs, kOpponentTag, false, rule, term, opponent);
      ruleSum += f * term.weight;
    }
    // A rule without a scale attribute has scale 0 and keeps its plain sum. Otherwise, a sum of 2
    // with scale 0.5, y 3 and z 1 becomes 4.
    if (rule.scale > 0.0f) {
      const RatingFactorTable& table = RatingFactorTable::Instance();
      const float y = table.GetY() * table.GetY(stats.get());
      const float z = table.GetZ() * table.GetZ(stats.get());
      ruleSum = ruleSum * rule.scale * (y + z);
    }
    total += ruleSum;
  }
  return total;
}

}  // namespace riposte
