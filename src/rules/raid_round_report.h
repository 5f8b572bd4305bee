#pragma once
// The numbers of one raid round on their way to the game server: the damage split into the
// missile part and the rest, the consumable spent, whether the player won or survived, the style,
// and the player side's hits on the boss and triggered perks.
// Kept from the end of a round until the raid screen sends it or the next result resets it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/raid_messages.h"

namespace riposte {

struct RaidRoundReport {
  int32_t baseDamage = 0;
  int32_t missileDamage = 0;
  std::string consumableName;
  int32_t consumableCount = 0;
  int32_t won = 0;
  bool survived = false;
  int32_t style = 0;
  std::vector<std::shared_ptr<protocol::Hit>> hits;
  std::vector<std::shared_ptr<protocol::Perk>> triggeredPerks;

  void Reset() { *this = RaidRoundReport(); }
  // Hands the report to the online client's raid round finish request.
  void Send() const;
  // Splits what the round took off the boss: the missile part is the side's missile value
  // rounded up, never more than was dealt; the rest is base damage. Outcome 1 won, 3 survived.
  void RecordRound(double startHealth, double bossHealth, double missileValue, int outcome, int32_t roundStyle);

  static RaidRoundReport& Current();
};
using RaidRoundRecord = RaidRoundReport;

}  // namespace riposte
