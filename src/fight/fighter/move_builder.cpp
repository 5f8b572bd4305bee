#include "fight/internal/fighter/move_builder.h"

#include "fight/fighter/fighter_records.h"
#include "content/moves/move_data.h"

namespace riposte {

namespace {
MoveBuilder::MoveSource& moveSource() {
  static MoveBuilder::MoveSource source;
  return source;
}
MoveBuilder::ReactionSource& reactionSource() {
  static MoveBuilder::ReactionSource source;
  return source;
}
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

void MoveBuilder::SetMoveSource(MoveSource source) { moveSource() = std::move(source); }
void MoveBuilder::SetReactionSource(ReactionSource source) {
  reactionSource() = std::move(source);
}

}  // namespace riposte
