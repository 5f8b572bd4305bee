#pragma once
// Where a fighter's move and reaction lists come from. The fight definitions store gives every
// fighter its moves until a source that reads the loadout's items and effects is installed.
#include <functional>
#include <memory>
#include <vector>

namespace riposte {

class Fighter;
class MoveData;
struct ReactionEntry;

class MoveBuilder {
 public:
  using MoveList = std::vector<std::shared_ptr<MoveData>>;
  using ReactionList = std::vector<std::shared_ptr<ReactionEntry>>;
  using MoveSource = std::function<MoveList(const Fighter&)>;
  using ReactionSource = std::function<ReactionList(const Fighter&)>;

  // Appends the fighter's moves (every move of the definitions store by default).
  static void BuildMoves(const Fighter& fighter, MoveList& out);
  // Appends the fighter's reaction entries (none by default).
  static void BuildReactions(const Fighter& fighter, ReactionList& out);

  // Null restores the default.
  static void SetMoveSource(MoveSource source);
  static void SetReactionSource(ReactionSource source);
};

}  // namespace riposte
