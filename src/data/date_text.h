#pragma once
// Reading a date and time from a data text the way the runtime's culture-aware parser reads
// the common forms: ISO dates ("2019-03-07", "2019-03-07T18:30:00", with fractions and a
// trailing "Z", which gives local time), and the culture's short date with an optional time
// ("3/7/2019 6:30 PM" in en-US, "07.03.2019 18:30" or "07/03/2019" where the day comes first).
// White space is allowed around and between the parts. Anything else gives nothing.
#include <optional>
#include <string_view>

#include "foundation/date_time.h"

namespace riposte {

class DateText {
 public:
  // culture: a culture name such as "en-US"; empty reads as en-US.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view culture);
};

}  // namespace riposte
