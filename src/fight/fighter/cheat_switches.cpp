/*
 * Keeps the console's cheat values in one process-wide struct and applies the gate on reading.
 * Setters store what they get at any time, so a value set while cheats are off takes effect once
 * they are enabled. The numeric getters answer 0 unless the enable flag is on and the build is a
 * debug one. The knockdown switch shares the struct but ignores the enable flag, and each of the
 * two resets leaves the other's part alone.
 */
#include "fight/fighter/cheat_switches.h"

#include <utility>

#include "device/build_config.h"
#include "fight/fight_game_hosts.h"

namespace riposte {

namespace {
struct CheatValues {
  bool enabled = false;
  int extraHits = 0;
  int fixedDamageBonus = 0;
  // The clamps of the player's cheat damage until the console sets its own.
  float minPlayerDamage = 0.001f;
  float playerDamageOffset = 0.0f;
  float maxPlayerDamage = 100000000.0f;
  bool alwaysKnockDown = false;
  RaidRoundRequestNote lastRound;
  std::shared_ptr<const protocol::RaidBattleFinishRoundRequest> lastReport;
};
CheatValues g_cheats;

// Only a developer build lets a cheat act, whatever the console stored.
bool Allowed() { return BuildConfig::IsDebugMode(); }
}  // namespace

bool CheatConsole::IsEnabled() { return g_cheats.enabled && Allowed(); }
void CheatConsole::SetEnabled(bool on) { g_cheats.enabled = on; }
int CheatConsole::ExtraHits() { return IsEnabled() ? g_cheats.extraHits : 0; }
int CheatConsole::FixedDamageBonus() { return IsEnabled() ? g_cheats.fixedDamageBonus : 0; }
float CheatConsole::MinPlayerDamage() { return IsEnabled() ? g_cheats.minPlayerDamage : 0.0f; }
float CheatConsole::PlayerDamageOffset() {
  return IsEnabled() ? g_cheats.playerDamageOffset : 0.0f;
}
// A 0 from here means no cheat, not a ceiling: the stored default is 100000000, so callers need
// IsEnabled before they clamp with it.
float CheatConsole::MaxPlayerDamage() { return IsEnabled() ? g_cheats.maxPlayerDamage : 0.0f; }
void CheatConsole::SetExtraHits(int value) { g_cheats.extraHits = value; }
void CheatConsole::SetFixedDamageBonus(int value) { g_cheats.fixedDamageBonus = value; }
void CheatConsole::SetPlayerDamage(float minimum, float offset, float maximum) {
  g_cheats.minPlayerDamage = minimum;
  g_cheats.playerDamageOffset = offset;
  g_cheats.maxPlayerDamage = maximum;
}
void CheatConsole::SetLastRoundRequest(RaidRoundRequestNote note) { g_cheats.lastRound = std::move(note); }
const RaidRoundRequestNote& CheatConsole::LastRoundRequest() { return g_cheats.lastRound; }
void CheatConsole::SetLastRoundReport(std::shared_ptr<const protocol::RaidBattleFinishRoundRequest> report) {
  g_cheats.lastReport = std::move(report);
}
// Not gated by IsEnabled; null until a report is stored and again after Reset.
const std::shared_ptr<const protocol::RaidBattleFinishRoundRequest>& CheatConsole::LastRoundReport() {
  return g_cheats.lastReport;
}
bool CheatConsole::SimulateRaidRound() {
  const auto& simulator = FightGameHosts::Current().raidRoundSimulator;
  // Calling an empty std::function throws, so the simulator is tested before the call.
  if (!IsEnabled() || !simulator) return false;
  simulator();
  return true;
}
void CheatConsole::Reset() {
  // The fresh CheatValues below also drops the round note and report; the knockdown switch is
  // carried over because DebugCommands resets it.
  const bool knockDown = g_cheats.alwaysKnockDown;
  g_cheats = CheatValues();
  g_cheats.alwaysKnockDown = knockDown;
}

bool DebugCommands::AlwaysKnockDown() { return g_cheats.alwaysKnockDown && Allowed(); }
void DebugCommands::SetAlwaysKnockDown(bool on) { g_cheats.alwaysKnockDown = on; }
void DebugCommands::Reset() { g_cheats.alwaysKnockDown = false; }

}  // namespace riposte
