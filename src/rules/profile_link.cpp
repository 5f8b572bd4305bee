#include "rules/profile_link.h"

#include "content/rules/text_key.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte::profile_link {

namespace {
PlayerProfile* Current() { return GameData::Profile().get(); }
}  // namespace

bool HasProfile() { return Current() != nullptr; }

void LinkFightRecord(FightSetup& fight) { (void)fight; }

void SetCurrentFight(const std::string& key) { (void)key; }

std::string GetCurrentFight() { return {}; }

FightSetupPtr FindFightByKey(const std::string& key) {
  (void)key;
  return nullptr;
}

bool HasMarkerItem() { return false; }

int64_t GetEnergy() {
  PlayerProfile* profile = Current();
  return profile ? profile->GetEnergy() : 0;
}

void SetRecordStartTime(FightSetup& fight, int64_t time) { (void)fight, (void)time; }

void SetLastSequentialFight(const std::string& key) { (void)key; }

bool RecordHasSeeds(const FightSetup& fight) {
  (void)fight;
  return false;
}

int32_t RecordSeed(const FightSetup& fight) {
  (void)fight;
  return 0;
}

void RenewRecordSeeds(FightSetup& fight) { (void)fight; }

int64_t RecordSecondTime(const FightSetup& fight) {
  (void)fight;
  return 0;
}

int64_t RecordWinTime(const FightSetup& fight) {
  (void)fight;
  return 0;
}

int64_t RecordLossTime(const FightSetup& fight) {
  (void)fight;
  return 0;
}

int ApplyRewardTotals(const RewardTotals& totals) {
  (void)totals;
  return 0;
}

void RequestSave() {
  if (PlayerProfile* profile = Current()) profile->RequestSave(false);
}

int64_t GetTime() { return GameData::GetClock(); }

std::string KeyText(const FightSetup& fight) {
  if (fight.key) return fight.key->ToString();
  return fight.keyText;
}

}  // namespace riposte::profile_link
