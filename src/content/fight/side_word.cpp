/*
 * Maps a side word to its number by comparing it with the known words; absent or unknown text is
 * logged and gives 0, the same result as the none word.
 */
#include "content/internal/fight/side_word.h"

#include "content/fight/definition_names.h"
#include "foundation/log.h"

namespace riposte {

int SideWord::Parse(std::optional<std::string_view> text) {
  namespace n = fight_names;
  if (text) {
    if (*text == n::kSelfWord) return 1;
    if (*text == n::kOpponentWord) return 2;
    if (*text == n::kThirdSideWord) return 3;
    if (*text == n::kFourthSideWord) return 5;
    if (*text == n::kNoneWord) return 0;
    if (*text == n::kFifthSideWord) return 4;
  }
  Log::Error(std::string("Unknown side word: ") + std::string(text.value_or("")));
  return 0;
}

}  // namespace riposte
