/*
 * Turns 64-bit integers into label text by integer arithmetic alone, so digits are cut and never
 * rounded. The grouped and compact forms all end in FormatWith, which builds the digits from the
 * right.
 */
#include "ui/text/number_text.h"

#include <limits>

#include "platform/engine/number_format.h"

namespace riposte {

std::string NumberText::FormatWith(std::int64_t value, const std::string& separator) {
  // The magnitude in unsigned arithmetic, so the smallest value has one too.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  int count = 0;
  // The body runs once even for zero, which gives "0". The separator goes in before the fourth,
  // seventh and later digits, so none ever leads the number.
  do {
    if (count > 0 && count % 3 == 0) digits.insert(0, separator);
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++count;
  } while (magnitude != 0);
  return negative ? "-" + digits : digits;
}

std::string NumberText::FromText(const std::optional<std::string>& text) {
  if (!text) return kPlaceholder;
  std::int64_t value = 0;
  if (!engine::TryParseInt64(*text, engine::NumberStyles::Integer, value)) return kPlaceholder;
  if (value == std::numeric_limits<std::int64_t>::max()) return kPlaceholder;
  return FormatGrouped(value);
}

}  // namespace riposte

namespace riposte {

// With marks, 1,234,567 gives 1 and 2, and 150,250 gives 150 and 2. Negative values pass both
// tests and come out grouped in full, unlike in the overload below.
std::string NumberText::FormatCompact(std::int64_t value, const CompactMarks& marks) {
  if (value >= 1000000) {
    return std::to_string(value / 1000000) + marks.separator + std::to_string(value % 1000000 / 100000) + marks.millions;
  }
  if (value >= 100000) {
    return std::to_string(value / 1000) + marks.separator + std::to_string(value % 1000 / 100) + marks.thousands;
  }
  return FormatLong(value);
}

std::string NumberText::FormatCompact(std::int64_t value) {
  constexpr std::int64_t kMillion = 1000000;
  if (value > -kMillion && value < kMillion) return FormatLong(value);
  // Tenths of a million, cut toward zero; the sign is written once.
  const std::int64_t tenths = value / (kMillion / 10);
  // Working on the magnitude keeps the remainder positive: -1,234,567 has -12 tenths and gives
  // "-1.2M". The millions are grouped too, so 1,234,567,890 gives "1,234.5M".
  const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0 ? "-" : "") + FormatWith(magnitude / 10, kDefaultSeparator) + "." +
         std::to_string(magnitude % 10) + "M";
}

}  // namespace riposte
