// The side record's raid lists. Kept apart from the rest of the fight's hosts: only fights that
// are shown fill them, so the fight's headless builds need no protocol records.
#include "fight/controller/fight_hosts.h"
#include "fight/internal/hits/hit_info.h"
#include "protocol/raid_messages.h"

namespace riposte {

void SideStatistics::AddTriggeredPerk(int perkId, int frame) {
  auto perk = std::make_shared<protocol::Perk>();
  perk->set_perk_id(perkId);
  perk->set_start_frame(frame);
  TriggeredPerks.push_back(std::move(perk));
}

void SideStatistics::AddRaidHit(const HitInfo& hit, int32_t frame, int32_t attackIntervalId, float damage) {
  auto record = std::make_shared<protocol::Hit>();
  record->set_frame(frame);
  record->set_attack_interval_id(attackIntervalId);
  record->set_head(hit.headHit);
  record->set_block(hit.blocked);
  record->set_critical(hit.critical);
  record->set_last(hit.killingBlow);
  record->set_damage(damage);
  record->get_perk_ids() = hit.triggeredPerks;
  record->set_combo(hit.comboCount);
  Hits.push_back(std::move(record));
}

}  // namespace riposte
