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

#include "fight/setup/fight_data_reader.h"

namespace riposte::app {

struct PlayedFight {
  std::string setup;
  int32_t seed = 0;
  std::string winner;  // the winner's fighter id; empty for a draw
  bool playerWon = false;
  int32_t rounds = 0;
  float playerHealth = 0.0f;
  float opponentHealth = 0.0f;
  int32_t ticks = 0;
  uint64_t checksum = 0;  // of the last tick
  std::vector<uint64_t> checksums;
};

// The fight data document of the data set; null with a reason when it cannot be read.
std::unique_ptr<pugi::xml_document> LoadFightDocument(const std::string& assets_dir, std::string& error);

// The most ticks a set-up may take: every round it can need run to its clock, with room for
// the intros and banners.
int32_t FightTickLimit(const FightSetup& setup);

// Plays the set-up once with both sides under the fight AI. The generators are seeded from
// `seed` and the device clock stands still for the fight. nullopt with a reason when the set-up
// is unknown or the fight did not end.
// The set-up and its fighters are read afresh from `root` for every fight, as each fight
// changes its loadouts.
// `tick_limit` 0 takes FightTickLimit of the set-up.
std::optional<PlayedFight> PlayFight(pugi::xml_node root, const std::string& key, int32_t seed, std::string& error,
                                     int32_t tick_limit = 0);

// "fight first seed 1: winner ken in 2 rounds, health 0 / 900, 7086 ticks, checksum 0123..."
std::string DescribeFight(const PlayedFight& fight);

}  // namespace riposte::app
