#pragma once
// The raid result runners' requests, built from the round's numbers, and what they read of a won
// battle's finish answer: the player's own entry, place and reward. Kept apart from the runners'
// scene code so the answer's reading can be fed any bytes on its own. Main thread.
#include <cstdint>
#include <memory>

#include "protocol/raid_messages.h"

namespace riposte {

struct RaidRoundReport;

struct RaidResultRequests {
  // The round's report: the consumable only when it was spent, hits and perks in their order.
  static std::shared_ptr<protocol::RaidBattleFinishRoundRequest> RoundReport(const RaidRoundReport& report);
  static std::shared_ptr<protocol::RaidBattlePlayerFinishRequest> PlayerFinish(const RaidRoundReport& report,
                                                                               bool finalRoundWin);

  struct WonFinish {
    std::shared_ptr<protocol::BattleReward> reward;
    // The player's place by damage; 0 when the battle does not list the player.
    std::int32_t place = 0;
  };
  // The player's entry in the answer's battle (none, a battle without the player, or entries
  // missing: no reward and place 0).
  static WonFinish ReadWonFinish(const protocol::RaidBattleInfo* battle);
};

}  // namespace riposte
