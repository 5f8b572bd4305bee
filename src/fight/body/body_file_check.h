#pragma once
// Whether the fighters' body files can be read before a fight is made of them: a fight over a
// body that is not there is refused, not played with an empty skeleton.
#include <optional>
#include <string>
#include <vector>

namespace riposte {

class FighterLoadout;

// The first body file of the loadouts (in order) that cannot be read as a body: its path below
// the data folder; nothing when every one can. A loadout without a body file is passed over.
std::optional<std::string> UnreadableBodyFile(const std::vector<const FighterLoadout*>& loadouts);

}  // namespace riposte
