#pragma once
// The runner's play path: the built-in fight set-ups played headless, AI against AI, at full
// speed, one summary line a fight. A fight that does not end within its round limits plus a
// margin is stopped with an error, never left running.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/fight_inputs.h"
#include "fight/controller/headless_fight.h"
#include "fight/setup/fight_data_reader.h"

namespace riposte::app {

class TickedControlHook;
class InputRecorder;
class InputReplayer;

struct PlayedFight {
  std::string setup;
  int32_t seed = 0;
  std::string winner;  // the winner's fighter id; empty for a draw
  bool playerWon = false;
  bool left = false;   // side 1 left it from the pause panel: lost, the other side the winner
  int32_t rounds = 0;
  float playerHealth = 0.0f;
  float opponentHealth = 0.0f;
  int32_t ticks = 0;
  uint64_t checksum = 0;  // of the last tick
  std::vector<uint64_t> checksums;  // every tick's, when kept
  std::string rewards;  // what the rules' result granted; empty for a fight outside the rules
  FightTally tally;
  std::vector<PlayedMove> playerMoves;  // the moves side 1's fighter started, in order
  std::vector<PlayedPress> playerPresses;  // side 1's presses the fight took, in order
};

// What the runner reports of a finished fight: its set-up key and seed, the winner, rounds,
// both sides' health left, ticks and checksums (moved out of the result).
PlayedFight SummariseFight(const std::string& key, int32_t seed, HeadlessFightResult& result,
                           const FighterLoadout& player, const FighterLoadout& opponent);

// The fight data document of the data set; null with a reason when it cannot be read.
std::unique_ptr<pugi::xml_document> LoadFightDocument(const std::string& assets_dir,
                                                      std::string& error);

// The most ticks a set-up may take: every round it can need run to its clock, with room for
// the intros and banners.
int32_t FightTickLimit(const FightSetup& setup);

// Plays the set-up once with both sides under the fight AI. The generators are seeded from
// `seed` and the device clock stands still for the fight. nullopt with a reason when the set-up
// is unknown or the fight did not end.
// The set-up and its fighters are read afresh from `root` for every fight, as each fight
// changes its loadouts.
// `tick_limit` 0 takes FightTickLimit of the set-up.
// `record`, when given, receives the fight's inputs (set-up, seed, control steps, end).
// Without `keep_checksums` only the last tick's checksum is taken.
std::optional<PlayedFight> PlayFight(pugi::xml_node root, const std::string& key, int32_t seed,
                                     std::string& error, int32_t tick_limit = 0,
                                     FightInputs* record = nullptr, bool keep_checksums = true);

// PlayFight with a control hook of the caller's installed for the fight.
std::optional<PlayedFight> PlayFightWith(pugi::xml_node root, const std::string& key, int32_t seed,
                                         std::string& error, int32_t tick_limit,
                                         TickedControlHook* hook);

// The fight's state after each tick from first to last (counted from 0, as the checksums are),
// one field a line (DescribeFightState); an empty text for a tick the fight did not reach.
std::vector<std::string> DescribeFightTicks(pugi::xml_node root, const std::string& key,
                                            int32_t seed, int32_t first, int32_t last);

// Two such descriptions line by line: a field the same in both once, one that differs marked
// "* " with both values ("left  |  right").
std::string CompareFightStates(const std::string& left, const std::string& right);

// Plays the recorded fight again with the fighters fed from the record instead of their own
// control. nullopt with a reason when the record does not fit the fight data or the replay left
// it (a recorded step not reached, another length or last checksum).
std::optional<PlayedFight> ReplayFight(pugi::xml_node root, const FightInputs& record,
                                       std::string& error);

// The record a recorder kept of a played fight: its inputs with the set-up, seed and end.
FightInputs RecordOf(InputRecorder& recorder, const std::string& key, int32_t seed, const PlayedFight& fight);

// After a replay: nullopt with a reason when it left its record (a recorded step not reached,
// another length or last checksum), else the fight.
std::optional<PlayedFight> CheckReplay(InputReplayer& replayer, std::optional<PlayedFight> fight,
                                       const FightInputs& record, std::string& error);

// A record file read within the record's size bound.
std::optional<FightInputs> LoadFightInputs(const std::string& path, std::string& error);

// "fight first seed 1: winner ken in 2 rounds, health 0 / 900, 7086 ticks, checksum 0123...",
// with ", rewards ..." before the checksum for a fight through the rules.
std::string DescribeFight(const PlayedFight& fight);

}  // namespace riposte::app
