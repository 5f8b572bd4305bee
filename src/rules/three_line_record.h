#pragma once
// A record of a number and two texts kept as three lines.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "foundation/text/nullable_text.h"

namespace riposte {

class ThreeLineRecord {
 public:
  ThreeLineRecord() = default;
  ThreeLineRecord(int32_t number, std::string first, std::string second)
      : number_(number), first_(std::move(first)), second_(std::move(second)) {}

  int32_t GetNumber() const { return number_; }
  void SetNumber(int32_t value) { number_ = value; }
  const std::string& GetFirst() const { return first_; }
  void SetFirst(std::string value) { first_ = std::move(value); }
  const std::string& GetSecond() const { return second_; }
  void SetSecond(std::string value) { second_ = std::move(value); }

  // Lines split at each line feed (empty lines count): none for an empty text or fewer than
  // three lines; the number is the first line's (0 when it is none), the texts the next two.
  static std::optional<ThreeLineRecord> Parse(NullableText text);
  // The three lines Parse reads back.
  std::string ToText() const;

 private:
  int32_t number_ = 0;
  std::string first_;
  std::string second_;
};

}  // namespace riposte
