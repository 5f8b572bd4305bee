#pragma once
// Game-controller button remap tables: button index (0 to 14) -> the code the game's input
// handling expects. Built once on first use and never changed. An entry of -1 means the kind has
// no such button, which is not the same as a missing entry (the index stays as it is).
// The lookups over these tables belong to the game core's GamepadKinds.
#include <unordered_map>

namespace riposte {

// An ordinary integer-to-integer map.
class ButtonMap : public std::unordered_map<int, int> {
 public:
  ButtonMap() = default;
  ButtonMap(std::initializer_list<value_type> entries) : std::unordered_map<int, int>(entries) {}
};

// The static state GamepadKinds reads, under its names.
class GamepadRemapTables {
 public:
  // Used when no controller kind is involved: swaps 0 with 1 and 2 with 3.
  static const ButtonMap& DefaultRemap();
  // Controller kind -> its table; only kinds 101 and 102 have one.
  static const std::unordered_map<int, ButtonMap>& RemapByKind();
};

}  // namespace riposte
