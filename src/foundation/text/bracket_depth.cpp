#include "foundation/text/bracket_depth.h"

namespace riposte {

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
      return;
  }
  if (square_ < 0 || curly_ < 0 || round_ < 0) {
    throw BracketError("Closing bracket without its opening bracket");
  }
}

}  // namespace riposte
