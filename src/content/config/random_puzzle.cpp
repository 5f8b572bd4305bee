/*
 * Fill adds four draws, and Evaluate requires two strict comparisons, so equal values fail.
 */
#include "content/config/random_puzzle.h"


namespace riposte {

void RandomPuzzle::Fill() {
  for (int i = 0; i < 4; ++i) AddValue(Range(0, 2));
}

int32_t RandomPuzzle::Evaluate() const {
  return GetValue(1) < GetValue(2) && GetValue(3) > GetValue(4) ? 1 : 0;
}

}  // namespace riposte
