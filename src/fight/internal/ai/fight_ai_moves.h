#pragma once
// Small move look-ups the AI's builders and its decision share.
#include <string>
#include <vector>

#include "data/game_constants.h"
#include "content/moves/move_data.h"

namespace riposte::fight_ai {

inline const MoveData* AsMove(const MoveAiTarget* target) {
  return dynamic_cast<const MoveData*>(target);
}

// Whether the move answers to any of the names.
inline bool MatchesAny(const MoveAiTarget* move, const std::vector<std::string>& names) {
  if (move == nullptr) return false;
  for (const std::string& name : names) {
    if (move->AnswersTo(name)) return true;
  }
  return false;
}

// The tick the move's busy segments end.
inline int BusyEndTick(const MoveData& move) {
  return move.GetEndOfNamedSegments(GameConstants::GetBusyComponents());
}

}  // namespace riposte::fight_ai
