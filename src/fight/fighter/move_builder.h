#pragma once
// Where a fighter's move and reaction lists come from. The fight definitions store gives every
// fighter its moves until a source that reads the loadout's items and effects is handed in.
#include <functional>
#include <memory>
#include <utility>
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

  // Empty sources: every move of the definitions store and no reaction entries.
  MoveBuilder() = default;
  explicit MoveBuilder(MoveSource moves, ReactionSource reactions = nullptr)
      : moves_(std::move(moves)), reactions_(std::move(reactions)) {}

  // Appends the fighter's moves (every move of the definitions store by default).
  void BuildMoves(const Fighter& fighter, MoveList& out) const;
  // Appends the fighter's reaction entries (none by default).
  void BuildReactions(const Fighter& fighter, ReactionList& out) const;

 private:
  MoveSource moves_;
  ReactionSource reactions_;
};

}  // namespace riposte
