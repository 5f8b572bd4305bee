#pragma once
// Two floats, 10 each unless given; a copy takes both from the other pair.
namespace riposte {

struct SizePair {
  float first = 10.0f;
  float second = 10.0f;
};

}  // namespace riposte
