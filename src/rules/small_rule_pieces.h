#pragma once
// Small pieces of the rule layer: a record of a number and two texts kept as three lines, the
// number a template gives, the player's level as a template argument, and the developer
// console's template evaluation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/nullable_text.h"
#include "foundation/text/text_template.h"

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

// Answers "?player[level]" with the player's level (0 without a profile); any other call is
// left unanswered, for the next provider.
class LevelArgumentProvider : public TemplateHost {
 public:
  static constexpr const char* kFunction = "player";
  static constexpr const char* kArgument = "level";
  // True when it answered.
  static bool Answer(TemplateResolveArgs& args);
  void OnCall(TemplateResolveArgs& args) override { Answer(args); }
};

class TemplateNumber {
 public:
  // The template rendered against the host, read as an integer (0 when it is none).
  static int32_t Evaluate(TemplateHost& host, NullableText source);
};

// The developer console's evaluation of a template against the game data.
class DeveloperEvaluation {
 public:
  static constexpr const char* kNothing = "Nothing to evaluate";
  static constexpr const char* kSeparator = " => ";
  static constexpr const char* kErrorPrefix = "Template error in ";
  static constexpr const char* kErrorInfix = ": ";
  // One line: the source, the separator and the result; for a template that cannot be
  // rendered, one line of the prefix, the source, the infix and the error. Other failures reach
  // the caller.
  static std::string Evaluate(NullableText source);
};

}  // namespace riposte
