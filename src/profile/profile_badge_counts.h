#pragma once
// What is new or waiting on each tab of the collection screen, which its tab bar and the hub's
// collection badge both show: 0 the reward-track entries open at the player's level, 1 the
// player's new moves, 2 the claimable achievements, 3 the new owned items of the listed kind.
#include <cstdint>
#include <string>

namespace riposte {

class ProfileBadgeCounts {
 public:
  static constexpr int kTabs = 4;
  // Any other tab counts 0.
  static int32_t Count(int tab, const std::string& ownedKind);
  static int32_t Total(const std::string& ownedKind);
};

}  // namespace riposte
