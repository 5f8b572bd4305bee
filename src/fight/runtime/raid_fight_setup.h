#pragma once
// The set-up of a raid fight: a plain set-up plus the boss entries and the boss's remaining
// health, which the controller lowers per hit and the raid client sets from the server.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fight/setup/fight_setup.h"

namespace riposte {

struct RaidBossState {
  float health = -1.0f;  // -1: no value yet
  int32_t finished = 0;  // read by the controller
  int32_t valueB = 0;
  int32_t valueC = 0;
  int32_t valueD = 0;
};

class RaidFightSetup : public FightSetup {
 public:
  RaidFightSetup() = default;

  bool IsRaidSetup() const override { return true; }
  float GetBossHealth() const override { return bossState.health; }
  void SetBossHealth(float value) { bossState.health = value; }
  // A damage that is not a number leaves the health as it is.
  void LowerBossHealth(float amount) override;

  std::map<std::string, std::shared_ptr<void>, std::less<>> bossEntries;
  RaidBossState bossState;
};
using RaidSetup = RaidFightSetup;

}  // namespace riposte
