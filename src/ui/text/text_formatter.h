#pragma once
// Text helpers of the interface: protecting the special characters of texts shown through
// templates, and durations as up to four parts with units.
#include <cstdint>
#include <string>
#include <string_view>

namespace riposte {

struct DurationFormat {
  bool showSeconds = true;
  bool showMinutes = true;
  bool showHours = true;
  bool showDays = false;
  bool alwaysShowDays = false;
  bool alwaysShowHours = false;
  std::string separator;
  std::string daysUnit;
  bool separatorAfterDays = true;
  // Set: the number as it is; clear: at least two digits.
  bool secondsPlain = true;
  bool minutesPlain = true;
  bool hoursPlain = true;
  bool daysPlain = true;
  std::string hoursUnit;
  std::string minutesUnit;
  std::string secondsUnit;
  int32_t maxParts = -1;
};

class TextFormatter {
 public:
  // The special characters of the text protected (none allowed); count gains how many.
  static std::string Format(std::string_view text, int32_t& count);
  static std::string Format(std::string_view text) {
    int32_t count = 0;
    return Format(text, count);
  }

  // Arguments in their documented order.
  static std::string FormatDuration(int64_t totalSeconds, bool showSeconds, bool showMinutes,
                                    bool showHours, bool showDays, bool alwaysShowDays,
                                    bool alwaysShowHours, std::string_view separator,
                                    std::string_view daysUnit, bool separatorAfterDays,
                                    bool secondsPlain, bool minutesPlain, bool hoursPlain,
                                    bool daysPlain, std::string_view hoursUnit,
                                    std::string_view minutesUnit, std::string_view secondsUnit,
                                    int32_t maxParts);
  static std::string FormatDuration(int64_t totalSeconds, const DurationFormat& format);
};

}  // namespace riposte
