// The fight-data target plays fights that nobody is shown: their side records keep no raid
// lists, so this build needs none of the protocol records.
#include "fight/controller/fight_hosts.h"

namespace riposte {

void SideStatistics::AddTriggeredPerk(int, int) {}

void SideStatistics::AddRaidHit(const HitInfo&, int32_t, int32_t, float) {}

}  // namespace riposte
