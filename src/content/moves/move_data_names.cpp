/*
 * Matches a move by its own name first, then by an exact alias.
 */
#include <algorithm>

#include "content/moves/move_data.h"

namespace riposte {

bool MoveData::AnswersTo(std::string_view name) const {
  if (this->name() == name) return true;
  return std::find(Aliases.begin(), Aliases.end(), name) != Aliases.end();
}

}  // namespace riposte
