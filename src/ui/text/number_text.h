#pragma once
// Whole numbers as the labels show them: counts, prices, ratings and scores look alike whatever
// the device's language. Formatting never changes a shared separator: each call passes its own.
#include <cstdint>
#include <optional>
#include <string>

namespace riposte {

class NumberText {
 public:
  static constexpr const char* kDefaultSeparator = ",";
  static constexpr const char* kSecondSeparator = " ";
  static constexpr const char* kPlaceholder = "--";

  static std::string Format(std::int32_t value) { return FormatLong(value); }
  static std::string FormatLong(std::int64_t value) { return FormatWith(value, kDefaultSeparator); }
  static std::string FormatGrouped(std::int32_t value) { return FormatGrouped(static_cast<std::int64_t>(value)); }
  static std::string FormatGrouped(std::int64_t value) { return FormatWith(value, kSecondSeparator); }
  // A 64-bit integer text grouped with the second separator; the placeholder for a missing or
  // unreadable text and for the largest 64-bit value.
  static std::string FromText(const std::optional<std::string>& text);

  // Below a million in magnitude the grouped form; from there millions with one decimal, cut
  // (not rounded) toward zero: 1,234,567 gives "1.2M".
  static std::string FormatCompact(std::int64_t value);
  // The short form of a large score with its marks: from a million millions and their
  // hundred-thousands digit, from 100,000 thousands and their hundreds digit (999,999 gives
  // "999.9K"), below that the grouped number. Digits are cut, never rounded.
  struct CompactMarks {
    std::string separator;
    std::string thousands;
    std::string millions;
  };
  static std::string FormatCompact(std::int64_t value, const CompactMarks& marks);

  // Digits in groups of three with the separator, a leading '-' for negatives.
  static std::string FormatWith(std::int64_t value, const std::string& separator);
};

}  // namespace riposte
