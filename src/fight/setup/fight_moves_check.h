#pragma once
// Whether the fight definitions' moves and the AI's lists let every side of a fight attack: a
// fight in which nobody can attack is refused before it starts, not lost on time.
#include <optional>
#include <string>
#include <vector>

namespace riposte {

class FighterLoadout;

// The first reason the loaded moves cannot make the fighters' fight, naming the file, the
// element and the value ("fight_definitions.xml: move punch: frames \"punch\" are missing or
// empty"); nothing when each side can attack. The computer's sides are checked through their
// control profiles' move lists (when the constants are loaded).
std::optional<std::string> UnplayableMoves(const std::vector<const FighterLoadout*>& loadouts);

}  // namespace riposte
