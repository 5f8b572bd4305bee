#pragma once
// List tests of the move selection: a filter holds moves, and a candidate passes when the filter
// holds none of it. Moves are compared as objects, not by name.
#include <algorithm>
#include <memory>
#include <vector>

namespace riposte {

class MoveData;

struct MoveFilter {
  std::vector<std::shared_ptr<MoveData>> moves;

  static bool NoneIs(const MoveFilter& filter, const MoveData* item) {
    return std::none_of(filter.moves.begin(), filter.moves.end(),
                        [item](const std::shared_ptr<MoveData>& m) { return m.get() == item; });
  }
  // True for an empty list of items.
  static bool NoneOfAll(const MoveFilter& filter, const std::vector<std::shared_ptr<MoveData>>& items) {
    return std::all_of(items.begin(), items.end(),
                       [&filter](const std::shared_ptr<MoveData>& m) { return NoneIs(filter, m.get()); });
  }
};

}  // namespace riposte
