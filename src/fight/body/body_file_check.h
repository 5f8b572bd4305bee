#pragma once
// Whether the fighters' body files can be read and fought with before a fight is made of them:
// a fight over a body that is not there, or whose values no fight can play (coordinates that are
// not finite or far out, masses that are not positive, negative link lengths, no root or head
// node), is refused, not played distorted.
#include <optional>
#include <string>
#include <vector>

namespace riposte {

class FighterLoadout;

// The bounds a body's values must keep. The shipped bodies stand about 130 units tall with
// masses between 0.25 and 10; the bounds leave a wide margin for other fighters.
struct BodyLimits {
  static constexpr float kMaxCoordinate = 10000.0f;  // |x|, |y|, |z| of a node
  static constexpr float kMaxMass = 1000.0f;         // a node's mass is in (0, kMaxMass]
  static constexpr float kMaxLinkLength = 10000.0f;  // a link's length and radius are in [0, max]
  static constexpr const char* kHeadNode = "head";   // every body has a head and a root node
};

// The first body file of the loadouts (in order) that cannot be read as a body: its path below
// the data folder; nothing when every one can. A loadout without a body file is passed over.
std::optional<std::string> UnreadableBodyFile(const std::vector<const FighterLoadout*>& loadouts);

// The first value of the loadouts' body files a fight cannot play: "bodies/x.xml: node head: mass
// \"0\" is not above 0 and at most 1000"; nothing when every body can be fought with.
std::optional<std::string> UnplayableBodyValue(const std::vector<const FighterLoadout*>& loadouts);

}  // namespace riposte
