#pragma once
// The per-fighter collections made with each fighter: fighters and moves it keeps track of, a
// table of named values and four counters. A reset clears the table and the counts; the lists
// stay as they are, for the fighter model fills them once per fight.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace riposte {

class Fighter;
class MoveData;

struct FighterTracker {
  using FighterList = std::vector<std::weak_ptr<Fighter>>;
  using MoveList = std::vector<const MoveData*>;
  struct Counter {
    std::weak_ptr<Fighter> first;
    std::weak_ptr<Fighter> second;
    int32_t count = 0;
  };

  void Reset() {
    values.clear();
    for (Counter& counter : counters) counter.count = 0;
  }

  FighterList fighterLists[5];
  std::map<std::string, int32_t, std::less<>> values;
  MoveList moveLists[4];
  Counter counters[4];
};

}  // namespace riposte
