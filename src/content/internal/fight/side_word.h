#pragma once
// The side words of the fight definitions: which fighter a record applies to.
#include <optional>
#include <string_view>

namespace riposte {

class SideWord {
 public:
  // 1 self, 2 opponent, 3, 5, 0 (the none word) and 4; anything else, or no text, logs and
  // gives 0.
  static int Parse(std::optional<std::string_view> text);
};
using RoleWords = SideWord;

}  // namespace riposte
