/*
 * Holds the fixed button tables, each built on the first call of its function and handed out by
 * reference, so all callers share one copy.
 */
#include "generic/gamepad_remap.h"

namespace riposte {

const ButtonMap& GamepadRemapTables::DefaultRemap() {
  static const ButtonMap table{{0, 1}, {1, 0}, {2, 3}, {3, 2}};
  return table;
}

// Button 0 becomes 105 for kind 101 but 2 for kind 102; button 9 has no entry for 101, yet is -1
// for 102.
const std::unordered_map<int, ButtonMap>& GamepadRemapTables::RemapByKind() {
  // Kind 101 has no entry for 9, kind 102 none for 10.
  static const std::unordered_map<int, ButtonMap> tables{
      {101,
       {{0, 105},
        {1, 103},
        {2, 102},
        {3, 104},
        {4, -1},
        {5, -1},
        {6, -1},
        {7, -1},
        {8, -1},
        {10, -1},
        {11, -1},
        {12, 100},
        {13, -1},
        {14, 101}}},
      {102,
       {{0, 2},
        {1, 0},
        {2, 3},
        {3, 1},
        {4, -1},
        {5, -1},
        {6, -1},
        {7, -1},
        {8, -1},
        {9, -1},
        {11, -1},
        {12, 100},
        {13, -1},
        {14, 101}}},
  };
  return tables;
}

}  // namespace riposte
