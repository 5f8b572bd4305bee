/*
 * Measures bracket nesting either in one pass over a whole text for one kind of bracket, or
 * through running counts that Feed keeps as characters arrive.
 */
#include "foundation/text/bracket_depth.h"

#include <algorithm>

namespace riposte {

int32_t BracketDepth::MaxNesting(std::string_view text, char open, char close) {
  int32_t depth = 0;
  int32_t deepest = 0;
  for (const char c : text) {
    if (c == open) {
      // For "[[a][b]]" the depth reaches 2 twice and the result is 2.
      deepest = std::max(deepest, ++depth);
    } else if (c == close && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

void BracketDepth::Feed(char32_t c) {
  last_ = c;
  switch (c) {
    case U'(':
      ++round_;
      saw_round_ = true;
      break;
    case U')':
      --round_;
      break;
    case U'[':
      ++square_;
      saw_square_ = true;
      break;
    case U']':
      --square_;
      break;
    case U'{':
      ++curly_;
      break;
    case U'}':
      --curly_;
      break;
    default:
      // Returning here skips the check below, so only a bracket can throw.
      return;
  }
  if (square_ < 0 || curly_ < 0 || round_ < 0) {
    throw BracketError("Closing bracket without its opening bracket");
  }
}

}  // namespace riposte
