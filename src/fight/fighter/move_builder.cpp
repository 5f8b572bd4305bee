#include "fight/fighter/move_builder.h"

#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter_records.h"
#include "content/moves/move_data.h"

namespace riposte {

namespace {
const MoveBuilder::MoveSource& moveSource() { return FightGameHosts::Current().moves; }
const MoveBuilder::ReactionSource& reactionSource() { return FightGameHosts::Current().reactions; }
}  // namespace

void MoveBuilder::BuildMoves(const Fighter& fighter, MoveList& out) {
  if (moveSource()) {
    MoveList built = moveSource()(fighter);
    out.insert(out.end(), built.begin(), built.end());
    return;
  }
  for (const std::shared_ptr<MoveData>& move : FightStatics::Moves()) {
    if (move) out.push_back(move);
  }
}

void MoveBuilder::BuildReactions(const Fighter& fighter, ReactionList& out) {
  if (!reactionSource()) return;
  ReactionList built = reactionSource()(fighter);
  out.insert(out.end(), built.begin(), built.end());
}

}  // namespace riposte
