#pragma once
// Reads a fight data document: arenas, fighter definitions (as loadouts) and fight set-ups that
// name them. Data files are outside input (a download may replace them): counts are bounded,
// body file names must be plain names, and a value no fight can play (an unknown fighter,
// arena or control profile, a stat out of bounds) refuses the document.
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "fight/controller/fight_records.h"
#include "fight/setup/fight_setup.h"

namespace riposte {

struct FightData {
  std::map<std::string, FightArena, std::less<>> arenas;
  // Catalogue items the fighters equip, each with the perks it brings into a fight.
  std::map<std::string, ShopItemPtr, std::less<>> items;
  std::map<std::string, LoadoutPtr, std::less<>> fighters;
  std::vector<FightSetupPtr> setups;  // in document order
  // The player loadout each set-up names, by set-up id.
  std::map<std::string, LoadoutPtr, std::less<>> players;
  // One line per value the fight cannot be played with (a health, round count or length out of
  // range, an unknown arena): the entry is left out, and a runner refuses the document.
  std::vector<std::string> refused;

  FightSetupPtr FindSetup(const std::string& id) const;
};

class FightDataReader {
 public:
  static constexpr size_t kMaxEntries = 256;
  static constexpr size_t kMaxOpponents = 16;
  static constexpr size_t kMaxPerks = ShopItem::kMaxPerks;
  static constexpr size_t kMaxEquipped = 16;
  // Bounds of a playable set-up: rounds to win and seconds a round.
  static constexpr int kMaxRounds = 99;
  static constexpr int kMaxRoundSeconds = 3600;
  // Bounds of an item's stats (power, luck, guard, leech, defence): the shipped items hold 0.5
  // to 80; the fight's formulas stay finite well past the upper bound.
  static constexpr float kMinStat = 0.0f;
  static constexpr float kMaxStat = 1000.0f;

  static FightData Read(pugi::xml_node root);
  // A fresh copy of the set-up's player and opponents (each fight changes its loadouts).
  static LoadoutPtr ClonePlayer(const FightData& data, const std::string& setupId);
};

namespace fight_data_names {
inline constexpr const char* kArena = "arena";
inline constexpr const char* kFighter = "fighter";
inline constexpr const char* kSetup = "setup";
inline constexpr const char* kId = "id";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
inline constexpr const char* kPlayerX = "playerX";
inline constexpr const char* kOpponentX = "opponentX";
inline constexpr const char* kBody = "body";
inline constexpr const char* kControl = "control";
inline constexpr const char* kControlName = "controlName";
inline constexpr const char* kMaxHealth = "maxHealth";
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kRounds = "rounds";
inline constexpr const char* kSeconds = "seconds";
inline constexpr const char* kRoundHeal = "roundHeal";
inline constexpr const char* kOpponents = "opponents";
inline constexpr const char* kItem = "item";
inline constexpr const char* kPerk = catalog_names::kPerk;
inline constexpr const char* kEquip = "equip";
inline constexpr const char* kTeam = "team";
inline constexpr const char* kFile = "fights/first_fight.xml";
}  // namespace fight_data_names

}  // namespace riposte
