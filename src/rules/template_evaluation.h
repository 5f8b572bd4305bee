#pragma once
// Templates read as numbers: the number a template gives, the player's level as a template
// argument, and the developer console's template evaluation.
#include <cstdint>
#include <string>

#include "foundation/text/nullable_text.h"
#include "foundation/text/text_template.h"

namespace riposte {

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
