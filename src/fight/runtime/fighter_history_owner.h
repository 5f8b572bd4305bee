#pragma once
// A fighter as the clock of its move history: hits received, and the half-life and round
// factor of its AI parameters (halfLifeA and halfLifeB of the decay settings; 0 without AI).
#include <functional>

#include "data/control_profile.h"
#include "fight/runtime/move_history.h"

namespace riposte {

class Fighter;

class FighterHistoryOwner : public MoveHistoryOwner {
 public:
  // The fighter's own decay settings (`Fighter::historyDecay`); 0 for a fighter without them.
  explicit FighterHistoryOwner(const Fighter* fighter) : fighter_(fighter) {}
  int32_t GetHitsReceived() const override;
  float GetHalfLife() const override;
  float GetRoundFactor() const override;

 private:
  const DecaySettings* Decay() const;
  const Fighter* fighter_;
};

}  // namespace riposte
