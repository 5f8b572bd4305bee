#pragma once
// The user data text's known damages and their repair: the older layout (rewritten to the
// current one), a byte-order mark before the declaration, and bytes left behind the root's end
// (a shorter save written over a longer one, or padding of zero bytes). Anything else is left
// for the reader to refuse.
#include <string>

namespace riposte {

struct UserData {
  // Repairs the text in place when it shows a known damage; true when it did and the result
  // parses as XML. False leaves the text as it was (nothing known to repair, or the repair
  // does not parse).
  static bool RepairText(std::string& text);
  // Rewrites a text of the older user data layout into the current one. False (text untouched)
  // unless the text has the older layout's marker and none of the current layout's, the anchor
  // is found and the result parses.
  static bool ConvertOlderLayout(std::string& text);
};

}  // namespace riposte
