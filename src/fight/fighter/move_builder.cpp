/*
 * Fills a fighter's move and reaction lists, appending without clearing what the caller's list
 * already holds.
 */
#include "fight/fighter/move_builder.h"

#include "fight/fighter/fighter_records.h"
#include "content/moves/move_data.h"

namespace riposte {

void MoveBuilder::BuildMoves(const Fighter& fighter, MoveList& out) const {
  // A source replaces the store wholly: even when it returns nothing, no store moves are added.
  if (moves_) {
    MoveList built = moves_(fighter);
    out.insert(out.end(), built.begin(), built.end());
    return;
  }
  for (const std::shared_ptr<MoveData>& move : FightStatics::Moves()) {
    if (move) out.push_back(move);
  }
}

void MoveBuilder::BuildReactions(const Fighter& fighter, ReactionList& out) const {
  if (!reactions_) return;
  ReactionList built = reactions_(fighter);
  out.insert(out.end(), built.begin(), built.end());
}

}  // namespace riposte
