/*
 * Default answers for a game that installs no services of its own: screen state, plain duration
 * and date texts, alias formatting, the device clock and the loader restart. They keep no state,
 * and a derived class can replace each of them. Current leads to whichever object the hosts hold,
 * which is a default one if none was given.
 */
#include "rules/rules_services.h"

#include <exception>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "rules/rules_hosts.h"

namespace riposte {
namespace {

// Division in C++ cuts toward zero, which would put the second before 1970 on day 0. Here -1 /
// 86400 gives -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::string TwoDigits(int64_t value) { return engine::FormatNumber(value, "D2"); }
}  // namespace

int RulesServices::GetScreenState() {
  const ScreenManager* manager = ScreenManager::Existing();
  return manager ? manager->GetCurrentScreen() : ScreenIds::kNone;
}

// Hours do not wrap at a day: 90061 seconds give "25:01:01". Negative input gives "00:00:00".
std::string RulesServices::FormatDuration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string RulesServices::FormatDate(int64_t seconds) {
  // Days since 1970 to the proleptic Gregorian calendar (eras of 400 years).
  const int64_t days = FloorDiv(seconds, 86400) + 719468;
  // The day count starts at 1 March of year 0, so a leap day falls at the end of its counted year.
  // Second 0 is day 719468: era 4, day 135080 of it, year 369, day 306 of that year, month index
  // 10, hence 1970-01-01.
  const int64_t era = FloorDiv(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // Counted years start in March, so January and February belong to the next calendar year.
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return engine::FormatNumber(year, "D4") + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

std::string RulesServices::Localize(const std::string& alias, const std::vector<std::string>& arguments) {
  std::vector<engine::FormatArg> args(arguments.begin(), arguments.end());
  try {
    return engine::Format(alias, std::span<const engine::FormatArg>(args));
  } catch (const std::exception&) {
    // A text whose placeholders do not fit is shown as it stands.
    return alias;
  }
}

int64_t RulesServices::ServerNowMs() {
  return engine::DeviceClock::UtcNowTicks() / engine::DeviceClock::kTicksPerMillisecond -
         engine::DeviceClock::kUnixEpochTicks / engine::DeviceClock::kTicksPerMillisecond;
}

void RulesServices::RestartThroughLoader() { SceneLoader::Restart(); }

// The object belongs to the hosts and a later installation may replace it, so fetch it at each use
// rather than keeping the reference.
RulesServices& RulesServices::Current() { return *RulesHosts::Current().services; }

}  // namespace riposte
