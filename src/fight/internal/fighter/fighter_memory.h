#pragma once
// A fighter's notes for its AI and the move selector: lists, a dictionary of named values and
// four counters. Cleared at every round reset.
#include <any>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace riposte {

class FighterMemory {
 public:
  struct Counter {
    int count = 0;
    int last = -1;
  };

  // Empties the dictionary and zeroes the four counters; the lists and data stay.
  void Clear();

  std::array<std::vector<int>, 5> lists;
  std::map<std::string, int, std::less<>> values;
  std::array<std::vector<std::string>, 4> names;
  std::array<Counter, 4> counters;
  std::any data;  // the fighter's spawn data
};

}  // namespace riposte
