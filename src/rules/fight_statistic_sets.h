#pragma once
// The counted fight statistics the game rules hold: every definition of the statistics document
// by id, and the three sets a fight picks from by the definition's kind (2 raid rounds, 0 the
// reward-variant mode, 1 outside it, 3 both modes). Read with the rules' counter section of the
// configuration; the fight writes its counts back into the definitions, from where the profile's
// amount records take them. Main thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "fight/tracking/fight_stat_def.h"

namespace riposte {

class FightSetup;

class FightStatisticSets {
 public:
  // In the data folder, beside the master configuration.
  static constexpr const char* kFileName = "fight_statistics.xml";

  static FightStatisticSets& Instance();
  // The statistics' condition trees read the game object's type names. (The game data's load
  // resets every definition's test tree through `ResetTrees`, installed with the profile's hosts.)
  // The game data's load resets every definition's test tree.
  static void InstallLoader();
  // The kind filters' fight kind of a type name, the game object's (`FightGameHosts::statistics`).
  static std::int32_t FightKindByName(const std::string& name);
  // The data folder's document is read each time the rules' counter section is
  // (`ContentHosts::counterSectionRead`).
  static void ReadWithCounterSection();

  // Replaces every set with the definitions, in id order; a repeated id keeps the last.
  void Load(const StatisticDefinitions& definitions);
  // False (logged) for a document the reader refuses: the sets are then empty, never half read.
  bool LoadText(std::string_view text);
  // The statistics document of the data folder; a missing document leaves the sets empty.
  bool LoadDataFile();
  void Clear();
  // Every definition resets its test tree.
  void ResetTrees();
  static void ResetInstanceTrees() { Instance().ResetTrees(); }

  const StatisticDefinitions& All() const { return all_; }
  FightStatDefPtr Find(std::string_view id) const;
  // 2 the raid set, 0 the reward-variant set, any other the set outside it.
  const StatisticDefinitions& GetByType(int32_t type) const;
  // Kind 21 (raid rounds) the raid set, else the set the reward-variant switch picks.
  const StatisticDefinitions& GetForFight(int32_t fightKind, bool rewardVariant) const;
  // The set for the set-up's kind and the profile's reward-variant switch (off without a profile).
  const StatisticDefinitions& GetForFight(const FightSetup& setup) const;

 private:
  StatisticDefinitions all_, modeOn_, modeOff_, raid_;
};

}  // namespace riposte
