/*
 * Resolves a text from XML to a number by its place in a table, and compares conditions by that
 * number.
 */
#include "content/internal/config/code_condition.h"

#include <fmt/format.h>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

void CodeCondition::Load(pugi::xml_node element) {
  value_ = XmlUtils::GetString(element.attribute(kValueAttribute), "");
  set_negate(XmlUtils::ParseBool(element.attribute(kNegateAttribute), false));
  ResolveCode();
}

std::int32_t CodeCondition::ResolveCode() {
  for (std::size_t i = 0; i < kCodeTexts.size(); ++i) {
    // Codes count from 1, so the order of the table fixes them and 0 is left for a text not found.
    if (value_ == kCodeTexts[i]) return code_ = static_cast<std::int32_t>(i + 1);
  }
  Log::Error(fmt::format("Code condition: '{}' names no code", value_));
  return code_ = 0;
}

bool CodeCondition::Matches(const ConditionBase& other) const {
  const auto* same = dynamic_cast<const CodeCondition*>(&other);
  if (!same) {
    Log::Error(fmt::format("Code condition compared with a condition of kind {}", other.kind()));
    return false;
  }
  // Only this side's negate flag counts, and a condition of another type has already returned
  // false whatever the flag.
  return (code_ == same->code_) != negate();
}

}  // namespace riposte
