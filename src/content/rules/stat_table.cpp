/*
 * Stores integer stats by name and evaluates them, raw or through a level-dependent curve.
 * StatTable keeps its entries sorted by name without duplicates; Find relies on that for its
 * binary search, and Set, AddMissing and SetAll preserve it. Apply combines a stored value with
 * the definitions, the curve settings and the current level, which it takes from RuleState and
 * RuleHooks.
 */
#include "content/rules/stat_table.h"

#include <algorithm>
#include <cmath>

#include "content/rules/rule_hooks.h"
#include "content/rules/rule_names.h"
#include "content/rules/rule_state.h"
#include "data/xml_utils.h"

namespace riposte {

void StatDef::Load(pugi::xml_node element) {
  Name = XmlUtils::GetString(element.attribute(rule_names::StatNameAttribute), "");
  BaseName = XmlUtils::GetString(element.attribute(rule_names::StatBaseAttribute), "");
  Factor = XmlUtils::GetFloat(element.attribute(rule_names::StatFactorAttribute), 0.0f);
}

// An S-shaped curve around level * levelStep, running from 0 towards twice Factor and equal to
// Factor at the centre. With level 10, step 100, scale 100, Factor 200 and value 1200, x is 2, y
// is 2 - 0.25 = 1.75 and the result is 350.
int32_t StatDef::StatCurve(int level, int levelStep, int32_t value, float scale) const {
  const double centre = static_cast<double>(static_cast<int32_t>(level * levelStep));
  // Without a scale the division gives infinities or NaN: the value counts as the centre.
  const double x = scale > 0.0f ? (static_cast<double>(value) - centre) / static_cast<double>(scale)
                                : 0.0;
  const double y = x < 0.0 ? std::exp2(x) : 2.0 - std::exp2(-x);
  const double result = std::trunc(y * static_cast<double>(Factor));
  // Converting an out-of-range double to an integer is undefined, so the limits come first. The
  // negated comparison also catches NaN, which ends as INT32_MAX.
  if (!(result < 2147483647.0)) return INT32_MAX;
  if (!(result > -2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(result);
}

void StatCurveSettings::Load(pugi::xml_node element) {
  Scale = XmlUtils::GetFloat(element.attribute(rule_names::ValueAttribute), 0.0f);
  LevelStep = XmlUtils::GetInt(element.attribute(rule_names::LevelStepAttribute), 0);
}

bool StatTable::Apply(std::string_view name, int32_t& value, bool curved,
                      bool resolveAliases) const {
  if (resolveAliases) {
    // A chain longer than the definitions must have come back to a name.
    size_t steps = RuleState::StatDefinitions().size();
    // Follows base names until one has no definition; the step count ends a circular chain. A name
    // followed to its end therefore yields its raw value below, even with curved set.
    for (const StatDef* def = RuleState::FindStat(name); def && steps > 0;
         def = RuleState::FindStat(name), --steps) {
      name = def->BaseName;
    }
  }
  const auto it = Find(name);
  if (it == values_.end()) return false;
  const int32_t raw = it->second;
  if (!curved) {
    value = raw;
    return true;
  }
  const StatDef* def = RuleState::FindStat(name);
  if (!def) {
    value = raw;
    return true;
  }
  const StatCurveSettings& settings = RuleState::GetStatCurveSettings();
  int32_t result = def->StatCurve(RuleHooks::Current().GetLevel(), settings.GetLevelStep(), raw,
                                  settings.GetScale());
  // The base stat is added as stored, without a curve of its own: a curve result of 350 and a base
  // of 50 give 400.
  const auto base = Find(def->BaseName);
  if (base != values_.end()) result += base->second;
  value = result;
  return true;
}

std::vector<StatTable::Entry>::const_iterator StatTable::Find(std::string_view name) const {
  const auto it = std::lower_bound(values_.begin(), values_.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.first < n; });
  return it != values_.end() && it->first == name ? it : values_.end();
}

void StatTable::Set(std::string_view name, int32_t value, bool useBase) {
  // Redirects by one step only, whereas Apply can follow the whole chain.
  if (useBase) {
    if (const StatDef* def = RuleState::FindStat(name)) name = def->BaseName;
  }
  const auto it = std::lower_bound(values_.begin(), values_.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.first < n; });
  if (it != values_.end() && it->first == name) {
    it->second = value;
  } else {
    values_.emplace(it, std::string(name), value);
  }
}

void StatTable::CopyFrom(const StatTable& other) {
  if (values_.empty()) {
    values_ = other.values_;
    return;
  }
  for (const auto& [name, value] : other.values_) Set(name, value, false);
}

void StatTable::AddMissing(const StatTable& source, bool (*take)(std::string_view name)) {
  std::vector<Entry> merged;
  merged.reserve(values_.size() + source.values_.size());
  auto own = values_.begin();
  for (const Entry& entry : source.values_) {
    while (own != values_.end() && own->first < entry.first) merged.push_back(std::move(*own++));
    // The table's own entry wins and take is not asked. The entry is not lost: own stays on it,
    // and a later pass or the final loop moves it over.
    if (own != values_.end() && own->first == entry.first) continue;
    if (take(entry.first)) merged.push_back(entry);
  }
  while (own != values_.end()) merged.push_back(std::move(*own++));
  values_ = std::move(merged);
}

void StatTable::SetAll(std::vector<Entry> entries) {
  const auto byName = [](const Entry& a, const Entry& b) { return a.first < b.first; };
  // The sort must be stable, so that equal names keep their input order and the last one given
  // wins. Setting b=1, a=2, b=3 on a table with b=9, c=4 leaves a=2, b=3, c=4.
  if (!std::is_sorted(entries.begin(), entries.end(), byName)) std::stable_sort(entries.begin(), entries.end(), byName);
  std::vector<Entry> merged;
  merged.reserve(values_.size() + entries.size());
  auto own = values_.begin();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // Of equal names the last one counts, as with a Set per entry.
    if (std::next(it) != entries.end() && std::next(it)->first == it->first) continue;
    while (own != values_.end() && own->first < it->first) merged.push_back(std::move(*own++));
    if (own != values_.end() && own->first == it->first) ++own;
    merged.push_back(std::move(*it));
  }
  while (own != values_.end()) merged.push_back(std::move(*own++));
  values_ = std::move(merged);
}

void NamedValueTable::Load(pugi::xml_node element) {
  Values.Clear();
  for (pugi::xml_attribute attribute : element.attributes()) {
    // Attribute names are stored as written, without redirection to a base name.
    Values.Set(attribute.name(), XmlUtils::GetInt(attribute, 0), false);
  }
}

}  // namespace riposte
