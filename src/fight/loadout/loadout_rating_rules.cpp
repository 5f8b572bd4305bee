// The rating rules of loadouts: read once from their configuration section (outside input: a
// downloaded data set may replace it), so every count and size is bounded.
#include <algorithm>
#include <string>
#include <string_view>

#include "fight/loadout/fighter_loadout.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"

namespace riposte {

namespace {

// Turns the rating section of the configuration into one static set of rules that all loadouts
// share, and answers queries about it. LoadRatingRules walks the child elements, reading numbers
// and "key:value" lists through small helpers that log bad input and carry on. The getters hand
// out that shared state, and SumOpponentStats reads it while rating, so a load has to come first
// or there are no rules to add up. Nothing here locks, so loading or clearing must not overlap
// with a rating in progress.
struct RatingConfig {
  std::vector<RatingRule> rules;
  float scale = 0.0f;
  float offset = 0.0f;
  std::string valueKey;
};

RatingConfig& Rating() {
  static RatingConfig config;
  return config;
}

float FloatAttribute(pugi::xml_node node, const char* name) {
  auto attribute = node.attribute(name);
  // An absent attribute is a silent 0, while text that does not parse is logged and then also
  // gives 0.
  if (!attribute) return 0.0f;
  float value = 0.0f;
  if (!ParseUtils::TryParseFloat(attribute.value(), value)) {
    Log::ErrorFormat("rating rules: {0} of {1} is not a number", name, node.name());
    return 0.0f;
  }
  return value;
}

// "key:value,key:value"; a malformed pair is logged and skipped. Bounded by the attribute.
std::vector<StatPair> ReadPairs(pugi::xml_node node) {
  constexpr size_t kMaxPairs = 256;
  std::vector<StatPair> pairs;
  std::string_view text = node.attribute(loadout_names::kRulePairs).value();
  while (!text.empty()) {
    auto comma = text.find(',');
    std::string_view entry = text.substr(0, comma);
    // Without a further comma the rest becomes empty, which ends the loop. "power:10,,guard:5"
    // gives two pairs, as the empty piece between the commas is skipped without a log line.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (entry.empty()) continue;
    auto colon = entry.find(':');
    float value = 0.0f;
    // The missing colon must be tested first: npos + 1 wraps to 0, and the whole entry would be
    // parsed as the number. An empty key, as in ":5", is refused too.
    if (colon == std::string_view::npos || colon == 0 ||
        !ParseUtils::TryParseFloat(std::string(entry.substr(colon + 1)), value)) {
      Log::ErrorFormat("rating rules: bad pair '{0}' in {1}", entry, node.name());
      continue;
    }
    // Only well-formed pairs count towards the limit; the 257th one is logged and ends the
    // reading, and the first 256 are kept.
    if (pairs.size() >= kMaxPairs) {
      Log::ErrorFormat("rating rules: more than {0} pairs in {1}", kMaxPairs, node.name());
      break;
    }
    pairs.emplace_back(std::string(entry.substr(0, colon)), value);
  }
  return pairs;
}

}  // namespace

void FighterLoadout::LoadRatingRules(pugi::xml_node element) {
  using namespace loadout_names;
  constexpr size_t kMaxRules = 1024;
  constexpr size_t kMaxTerms = 256;
  auto& config = Rating();
  config.scale = FloatAttribute(element, kRatingScale);
  config.offset = FloatAttribute(element, kRatingOffset);
  // A new load replaces the earlier rules instead of adding to them, so references to single rules
  // taken before it are no longer valid.
  config.rules.clear();
  config.valueKey = element.attribute(kRatingValueKey).value();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Comments and text between the elements are nodes too and must not become rules.
    if (child.type() != pugi::node_element) continue;
    if (config.rules.size() >= kMaxRules) {
      Log::ErrorFormat("rating rules: more than {0} rules, the rest is ignored", kMaxRules);
      break;
    }
    RatingRule rule;
    // The element name selects which rules are rated or searched for keys, while the id is what
    // effect modifiers are matched against.
    rule.name = child.name();
    rule.id = child.attribute(kRuleId).value();
    rule.basePairs = ReadPairs(child);
    rule.valueA = FloatAttribute(child, kRuleValueA);
    rule.weight = FloatAttribute(child, kRuleWeight);
    rule.valueC = FloatAttribute(child, kRuleValueC);
    rule.scale = FloatAttribute(child, kRuleScale);
    rule.excludedItem = child.attribute(kRuleExcluded).value();
    for (pugi::xml_node term_node : child.children(kTermElement)) {
      if (rule.terms.size() >= kMaxTerms) {
        Log::ErrorFormat("rating rules: more than {0} terms in {1}", kMaxTerms, rule.name);
        // This leaves only the term loop, so the rule is still stored with its first 256 terms.
        break;
      }
      RatingTerm term;
      term.id = term_node.attribute(kRuleId).value();
      term.weight = FloatAttribute(term_node, kRuleWeight);
      term.excludedItem = term_node.attribute(kRuleExcluded).value();
      term.pairs = ReadPairs(term_node);
      rule.terms.push_back(std::move(term));
    }
    config.rules.push_back(std::move(rule));
  }
}

// Only the rules go; scale, offset and value key keep their values until the next load.
void FighterLoadout::ClearRatingRules() { Rating().rules.clear(); }
float FighterLoadout::GetRatingScale() { return Rating().scale; }
float FighterLoadout::GetRatingOffset() { return Rating().offset; }
const std::vector<RatingRule>& FighterLoadout::GetRatingRules() { return Rating().rules; }
const std::string& FighterLoadout::GetRatingValueKey() { return Rating().valueKey; }

namespace {

int AddMissing(std::vector<std::string>& keys, const std::vector<StatPair>& pairs) {
  int added = 0;
  for (const auto& pair : pairs) {
    // Searching the growing list also catches repeats within pairs. With keys holding "power" and
    // pairs for power, guard and guard, only one "guard" is added and the result is 1.
    if (std::find(keys.begin(), keys.end(), pair.First) == keys.end()) {
      keys.push_back(pair.First);
      ++added;
    }
  }
  return added;
}

}  // namespace

// Several rules may share a name, and the keys of all of them are merged. The caller's list is
// extended, not cleared, and the result counts only the new keys.
int FighterLoadout::CollectRulePairKeys(const std::string& ruleName, std::vector<std::string>& keys) {
  int added = 0;
  for (const auto& rule : Rating().rules) {
    if (rule.name == ruleName) added += AddMissing(keys, rule.basePairs);
  }
  return added;
}

int FighterLoadout::CollectRuleTermKeys(const std::string& ruleName, std::vector<std::string>& keys) {
  int added = 0;
  for (const auto& rule : Rating().rules) {
    if (rule.name != ruleName) continue;
    // Each term's pairs are all collected here, although the rating itself uses only a term's
    // first pair.
    for (const auto& term : rule.terms) added += AddMissing(keys, term.pairs);
  }
  return added;
}

}  // namespace riposte
