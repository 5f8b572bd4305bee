/*
 * Protects a text's special characters through the expression engine, and writes a span of seconds
 * as numbers with units. FormatDuration splits the span, decides from the largest part down which
 * ones appear, then writes them in that order. The overload taking a DurationFormat only unpacks
 * its fields into the long form.
 */
#include "ui/text/text_formatter.h"

#include <cstdlib>

#include "foundation/text/expression_engine.h"
#include "platform/engine/number_format.h"

namespace riposte {

std::string TextFormatter::Format(std::string_view text, int32_t& count) {
  ExpressionEngine::Rewritten rewritten = ExpressionEngine::ProtectSpecials(text, {});
  // Added rather than assigned, so one counter can run over several texts; the caller sets its
  // starting value.
  count += rewritten.count;
  return std::move(rewritten.text);
}

namespace {

// The sign goes in after padding, so -5 becomes "-05", or "-5" when plain.
void AppendNumber(std::string& out, int64_t value, bool plain) {
  std::string digits = engine::FormatInt(value < 0 ? -value : value);
  if (!plain && digits.size() < 2) digits.insert(0, "0");
  if (value < 0) out.push_back('-');
  out.append(digits);
}

}  // namespace

std::string TextFormatter::FormatDuration(int64_t totalSeconds, bool showSeconds,
                                          bool showMinutes, bool showHours, bool showDays,
                                          bool alwaysShowDays, bool alwaysShowHours,
                                          std::string_view separator, std::string_view daysUnit,
                                          bool separatorAfterDays, bool secondsPlain,
                                          bool minutesPlain, bool hoursPlain, bool daysPlain,
                                          std::string_view hoursUnit,
                                          std::string_view minutesUnit,
                                          std::string_view secondsUnit, int32_t maxParts) {
  // Components truncate toward zero, as a time span's do (negative spans give negative parts).
  const int64_t days = totalSeconds / 86400;
  // Each part is what the larger ones leave over: 93784 seconds are 1 day, 2 hours, 3 minutes and
  // 4 seconds.
  const int64_t hours = (totalSeconds / 3600) % 24;
  const int64_t minutes = (totalSeconds / 60) % 60;
  const int64_t seconds = totalSeconds % 60;
  int32_t shown = 0;
  const bool d = showDays && (alwaysShowDays || totalSeconds >= 86400) && maxParts > 0;
  if (d) ++shown;
  // Each shown part uses up one of maxParts, largest first: 93784 seconds with everything on and
  // maxParts 2 show days and hours only.
  const bool h = showHours && (alwaysShowHours || totalSeconds >= 3600) && shown < maxParts;
  if (h) ++shown;
  // Minutes have no threshold, so 45 seconds can still show a 0 for them.
  const bool m = showMinutes && shown < maxParts;
  if (m) ++shown;
  const bool s = showSeconds && shown < maxParts;
  std::string out;
  if (d) {
    AppendNumber(out, days, daysPlain);
    out.append(daysUnit);
    if (separatorAfterDays && (h || m || s)) out.append(separator);
  }
  if (h) {
    AppendNumber(out, hours, hoursPlain);
    out.append(hoursUnit);
    // Written only when a smaller part follows, so the result never ends in a separator. Padded,
    // with ":" and no units, 3725 seconds give "01:02:05".
    if (m || s) out.append(separator);
  }
  if (m) {
    AppendNumber(out, minutes, minutesPlain);
    out.append(minutesUnit);
    if (s) out.append(separator);
  }
  if (s) {
    AppendNumber(out, seconds, secondsPlain);
    out.append(secondsUnit);
  }
  return out;
}

// Many neighbouring arguments share a type, so a swapped pair would still compile; keep this order
// in step with the declaration.
std::string TextFormatter::FormatDuration(int64_t totalSeconds, const DurationFormat& f) {
  return FormatDuration(totalSeconds, f.showSeconds, f.showMinutes, f.showHours, f.showDays,
                        f.alwaysShowDays, f.alwaysShowHours, f.separator, f.daysUnit,
                        f.separatorAfterDays, f.secondsPlain, f.minutesPlain, f.hoursPlain,
                        f.daysPlain, f.hoursUnit, f.minutesUnit, f.secondsUnit, f.maxParts);
}

}  // namespace riposte
