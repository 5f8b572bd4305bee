/*
 * Turns content values and records into text through shared format patterns; value map entries and
 * clan levels use the same three-value pattern, so changing it alters both.
 */
#include "data/internal/content_log_texts.h"

#include "platform/engine/text_format.h"

namespace riposte::content_log_texts {

// The arguments fill the pattern in parameter order.
std::string FormatFour(std::string_view text, int64_t number, std::string_view object, int64_t second) {
  return engine::Format(kFourValues, text, number, object, second);
}

std::string ToText(const ValueMapEntry& entry) {
  return engine::Format(kThreeValues, entry.id, entry.first, entry.second);
}

std::string ToText(const ClanLevelDef& level) {
  return engine::Format(kThreeValues, level.level, level.secondValue, level.memberLimit);
}

std::string ToText(const ClanPermissionDef& permission) {
  return engine::Format(kTwoValues, permission.name, permission.level);
}

}  // namespace riposte::content_log_texts
