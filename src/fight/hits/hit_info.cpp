/*
 * Keeps a hit's triggered perk ids unique, in first-added order.
 */
#include "fight/internal/hits/hit_info.h"

#include <algorithm>

namespace riposte {

int HitInfo::AddTriggeredPerk(int id) {
  auto it = std::find(triggeredPerks.begin(), triggeredPerks.end(), id);
  // A repeated id yields its existing index: with {7, 9}, 9 gives 1, 4 gives 2.
  if (it != triggeredPerks.end()) return static_cast<int>(it - triggeredPerks.begin());
  triggeredPerks.push_back(id);
  return static_cast<int>(triggeredPerks.size()) - 1;
}

}  // namespace riposte
