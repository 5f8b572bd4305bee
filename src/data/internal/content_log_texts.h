#pragma once
// The text forms of the content tables' records in logs: fixed formats whose placeholders are
// filled in order. The loot container's own form is LootContainerDef::ToText.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/content_tables.h"

namespace riposte::content_log_texts {

// A text, a count, an object's text and a second number, as the rules' code logs them.
inline constexpr const char* kFourValues = "{0} x{1} of {2} ({3})";
// A record's id first, then two of its values.
inline constexpr const char* kThreeValues = "{0} ({1}, {2})";
inline constexpr const char* kTwoValues = "{0}={1}";

std::string FormatFour(std::string_view text, int64_t number, std::string_view object, int64_t second);
// The id, then the two numbers.
std::string ToText(const ValueMapEntry& entry);
// The level, then the second value and the member limit.
std::string ToText(const ClanLevelDef& level);
// The permission's name, then its lowest level.
std::string ToText(const ClanPermissionDef& permission);

}  // namespace riposte::content_log_texts
