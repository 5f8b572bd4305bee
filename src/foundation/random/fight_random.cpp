/*
 * Chooses for each draw between the current fight's generators and the shared ones. The current
 * fight is a plain pointer that owns nothing.
 */
#include "foundation/random/fight_random.h"

#include "foundation/random/random_utils.h"

namespace riposte {

FightRandom* FightRandom::current_ = nullptr;

FightRandom::~FightRandom() {
  // Clears the pointer only if it still names this object, so destroying an old fight leaves a
  // newer one current.
  if (current_ == this) current_ = nullptr;
}

FightRandom* FightRandom::Current() { return current_; }

void FightRandom::SetCurrent(FightRandom* random) { current_ = random; }

SeededRandom& FightRandom::GameGenerator() {
  return current_ != nullptr ? current_->game_ : RandomUtils::Generator();
}

float FightRandom::EngineRange(float min, float max) {
  return current_ != nullptr ? current_->engine_.Range(min, max) : engine::Random::Range(min, max);
}

int FightRandom::EngineRange(int min, int max) {
  return current_ != nullptr ? current_->engine_.Range(min, max) : engine::Random::Range(min, max);
}

}  // namespace riposte
