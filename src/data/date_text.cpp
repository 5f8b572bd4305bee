/*
 * Reads a date with an optional time by moving one cursor forward through the text. Parse settles
 * the date's layout and field order, hands the same cursor to ReadTime for whatever is left, and
 * gives the collected numbers to Build. Calendar ranges are not checked on the way: a month of 13
 * travels as far as Build, where an out_of_range exception becomes an empty result.
 */
#include "data/date_text.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ascii.h"

namespace riposte {
namespace {

struct Cursor {
  std::string_view text;
  size_t pos = 0;

  void SkipSpace() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  }
  bool AtEnd() {
    SkipSpace();
    return pos >= text.size();
  }
  // Up to max_digits digits; nothing when there is none.
  std::optional<int> Number(int max_digits, int* digits = nullptr) {
    SkipSpace();
    int value = 0, count = 0;
    // Stops at the limit without an error and leaves further digits for the next read: with
    // max_digits 2, "123" gives 12 and the 3 remains. The limits used here, 2 and 4, also keep
    // value far from overflow.
    while (pos < text.size() && count < max_digits &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
      value = value * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (digits) *digits = count;
    if (count == 0) return std::nullopt;
    return value;
  }
  bool Take(char c) {
    SkipSpace();
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool TakeWord(std::string_view word) {
    SkipSpace();
    // SkipSpace leaves pos at or below the size, so this subtraction cannot wrap.
    if (text.size() - pos < word.size()) return false;
    if (!engine::EqualsIgnoreCaseAscii(text.substr(pos, word.size()), word)) return false;
    pos += word.size();
    return true;
  }
};

struct Clock {
  int hour = 0, minute = 0, second = 0;
  long long ticks = 0;  // below the second
  bool utc = false;
};

// "HH:mm[:ss[.fffffff]] [AM|PM] [Z]" after the cursor; false when malformed.
bool ReadTime(Cursor& c, Clock& t) {
  const auto h = c.Number(2);
  if (!h || !c.Take(':')) return false;
  const auto m = c.Number(2);
  if (!m) return false;
  t.hour = *h;
  t.minute = *m;
  if (c.Take(':')) {
    const auto s = c.Number(2);
    if (!s) return false;
    t.second = *s;
    // Tested directly instead of through Take, so the point must touch the seconds.
    if (c.pos < c.text.size() && c.text[c.pos] == '.') {
      ++c.pos;
      int digits = 0;
      long long fraction = 0;
      while (c.pos < c.text.size() && std::isdigit(static_cast<unsigned char>(c.text[c.pos]))) {
        if (digits < 7) {
          fraction = fraction * 10 + (c.text[c.pos] - '0');
          ++digits;
        }
        ++c.pos;
      }
      if (digits == 0) return false;
      // Pads to seven digits: ".5" becomes 5000000, the same as ".5000000". Digits after the
      // seventh were passed over without counting.
      for (int i = digits; i < 7; ++i) fraction *= 10;
      t.ticks = fraction;
    }
  }
  if (c.TakeWord("PM")) {
    if (t.hour < 1 || t.hour > 12) return false;
    // 6 PM becomes 18 while 12 PM stays 12; below, 12 AM becomes 0.
    if (t.hour != 12) t.hour += 12;
  } else if (c.TakeWord("AM")) {
    if (t.hour < 1 || t.hour > 12) return false;
    if (t.hour == 12) t.hour = 0;
  }
  if (c.Take('Z')) t.utc = true;
  return true;
}

std::optional<DateTime> Build(int year, int month, int day, const Clock& t) {
  try {
    DateTime value(year, month, day, t.hour, t.minute, t.second, 0,
                   t.utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    value = value.AddTicks(t.ticks);
    return t.utc ? value.ToLocalTime() : value;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<DateTime> DateText::Parse(std::string_view text, std::string_view culture) {
  Cursor c{text};
  int first_digits = 0;
  const auto first = c.Number(4, &first_digits);
  if (!first) return std::nullopt;
  int year = 0, month = 0, day = 0;
  Clock clock;
  // A failed Take passes over white space at most, so the other branch can test the same separator
  // again. "07-03-2019" has two leading digits and is read there.
  if (first_digits == 4 && c.Take('-')) {
    const auto m = c.Number(2);
    if (!m || !c.Take('-')) return std::nullopt;
    const auto d = c.Number(2);
    if (!d) return std::nullopt;
    year = *first;
    month = *m;
    day = *d;
    if (c.pos < text.size() && (text[c.pos] == 'T' || text[c.pos] == 't')) ++c.pos;
  } else {
    char separator = 0;
    if (c.Take('/')) {
      separator = '/';
    } else if (c.Take('.')) {
      separator = '.';
    } else if (c.Take('-')) {
      separator = '-';
    } else {
      return std::nullopt;
    }
    const auto second = c.Number(2);
    if (!second || !c.Take(separator)) return std::nullopt;
    const auto y = c.Number(4);
    if (!y) return std::nullopt;
    // Only a slash can put the month first: "3/7/2019" is March 7 in en-US but 3 July in en-GB,
    // and "3.7.2019" is 3 July in both.
    const bool month_first =
        separator == '/' && (culture.empty() || culture == "en-US" || culture == "en");
    month = month_first ? *first : *second;
    day = month_first ? *second : *first;
    // Goes by value, not by digit count: 19 gives 2019, and 100 stays 100.
    year = *y < 100 ? 2000 + *y : *y;
  }
  if (!c.AtEnd() && !ReadTime(c, clock)) return std::nullopt;
  if (!c.AtEnd()) return std::nullopt;
  return Build(year, month, day, clock);
}

}  // namespace riposte
