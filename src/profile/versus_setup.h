#pragma once
// The local versus fight: the set-up of the first definitions document's `Versus` element (read
// as a definitions set-up: rounds, arena, cost, rewards and the window after it) with the two
// chosen fighters' definitions on its sides, player one's on the player's.
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "fight/setup/fight_setup.h"

namespace riposte {

class GameData;

// The versus element's set-up, beside its record names in profile/versus_records.h.
namespace versus_names {
inline constexpr const char* kSetup = "setup";
// The kind of a local two-player fight.
inline constexpr std::int32_t kFightKind = 18;
}  // namespace versus_names

class VersusSetup {
 public:
  // From the shipped first definitions document (read once); null (logged) without the set-up
  // element or a definition for either fighter.
  static FightSetupPtr Make(GameData& data, std::string_view firstFighter, std::string_view secondFighter);
  // The same from a versus element, which must outlive the set-up.
  static FightSetupPtr MakeFrom(GameData& data, pugi::xml_node versusElement, std::string_view firstFighter,
                                std::string_view secondFighter);
};

}  // namespace riposte
