#pragma once
// A range of profile levels, both bounds inside.
#include <cstdint>

namespace riposte {

struct LevelRange {
  int32_t minLevel = 0;
  int32_t maxLevel = 0;

  bool Contains(int32_t level) const { return minLevel <= level && level <= maxLevel; }
  // The current profile's level; false without a profile.
  bool Contains() const;
};

}  // namespace riposte
