#pragma once
// Cuts a text such as a,(b,c),[d,e] at the commas outside brackets.
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class ListSplitter {
 public:
  // Replaces the contents of `list` with the top-level pieces, every white-space character removed.
  // A text without a top-level comma leaves the list empty (the caller takes it as one value); once
  // a piece was added, the rest after the last comma is added too, even when empty. Empty pieces
  // between commas are skipped. Throws BracketError for a stray closing bracket.
  static void SplitTopLevel(std::vector<std::string>& list, std::string_view text);
};

}  // namespace riposte
