/*
 * Cuts a text at the commas outside brackets into parts without white space, and leaves the list
 * empty when no part was cut.
 */
#include "foundation/internal/text/list_splitter.h"

#include "foundation/text/bracket_depth.h"
#include "foundation/text/expression_engine.h"

namespace riposte {

void ListSplitter::SplitTopLevel(std::vector<std::string>& list, std::string_view text) {
  list.clear();
  BracketDepth depth;
  size_t start = 0;
  bool added = false;
  // Brackets and commas are ASCII, so a byte walk never cuts a character.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    depth.Feed(c);
    if (c == ',' && depth.AtTopLevel()) {
      if (i > start) {
        list.push_back(ExpressionEngine::RemoveWhitespace(text.substr(start, i - start)));
        added = true;
      }
      start = i + 1;
    }
  }
  // The tail is added only after an earlier cut: "a b,c" gives ab and c, while "a b" alone gives
  // an empty list.
  if (added) {
    list.push_back(ExpressionEngine::RemoveWhitespace(text.substr(start)));
  }
}

}  // namespace riposte
