#pragma once
// The developer console's switches that the fight reads. They act only in developer builds
// (BuildConfig::IsDebugMode); elsewhere every reader sees the neutral value, whatever was set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace riposte {

namespace protocol {
class RaidBattleFinishRoundRequest;
}

// The raid round start the console saw last, for its repeat command.
struct RaidRoundRequestNote {
  std::int32_t forceGems = 0;
  std::vector<std::string> potions;
};

class CheatConsole {
 public:
  static bool IsEnabled();
  static void SetEnabled(bool on);

  // Extra deliveries of each hit; 0 unless enabled.
  static int ExtraHits();
  static int FixedDamageBonus();
  static float MinPlayerDamage();
  static float PlayerDamageOffset();
  static float MaxPlayerDamage();

  static void SetExtraHits(int value);
  static void SetFixedDamageBonus(int value);
  static void SetPlayerDamage(float minimum, float offset, float maximum);
  static void SetLastRoundRequest(RaidRoundRequestNote note);
  static const RaidRoundRequestNote& LastRoundRequest();
  // The raid round report built last while the console was on, kept for its inspection.
  static void SetLastRoundReport(std::shared_ptr<const protocol::RaidBattleFinishRoundRequest> report);
  static const std::shared_ptr<const protocol::RaidBattleFinishRoundRequest>& LastRoundReport();
  // Plays a raid round without a fight (the fight hosts' simulator) in developer builds; false
  // when none is installed or the console is off.
  static bool SimulateRaidRound();

  // Everything back to off and 0, the damage clamps to 0.001 and 100000000.
  static void Reset();
};

// The game data check before a raid round; the data has nothing it finds yet.
class DebugInfo {
 public:
  static bool ValidateData(int level) {
    (void)level;
    return true;
  }
};

class DebugCommands {
 public:
  // Every knockdown roll succeeds while on; off unless in a developer build.
  static bool AlwaysKnockDown();
  static void SetAlwaysKnockDown(bool on);
  static void Reset();
};

}  // namespace riposte
