/*
 * These functions carry the game rules' reads and writes to the profile and to GameData, so the
 * rules need no null checks of their own. Those that need the profile look it up and fall back to
 * false, 0, an empty text or no action when there is none. The fight record functions work on the
 * record linked to the set-up, so LinkFightRecord has to run before them.
 */
#include "rules/profile_link.h"

#include "content/rules/text_key.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/setup_links.h"
#include "profile/timed_entry.h"

namespace riposte::profile_link {

namespace {

PlayerProfile* Current() { return GameData::Profile().get(); }

// Prefers the key the set-up already holds and builds one from its text only when that is unset.
TextKey KeyOf(const FightSetup& fight) {
  if (fight.key) return *fight.key;
  return TextKey(fight.keyText);
}

}  // namespace

bool HasProfile() { return Current() != nullptr; }

void LinkFightRecord(FightSetup& fight) {
  PlayerProfile* profile = Current();
  if (!profile) return;
  const TextKey key = KeyOf(fight);
  // The search comes first so that a fight met again gets its earlier record back; only a key
  // without a record adds one.
  ProgressRecordPtr record = profile->FindRecordByKey(key);
  if (!record) record = profile->AddChildRecord(key);
  if (record) SetSetupRecord(fight, record);
}

void SetCurrentFight(const std::string& key) {
  if (PlayerProfile* profile = Current()) profile->SetCurrentFight(TextKey(key));
}

std::string GetCurrentFight() {
  PlayerProfile* profile = Current();
  return profile ? profile->GetCurrentFight().ToString() : std::string();
}

FightSetupPtr FindFightByKey(const std::string& key) {
  if (key.empty()) return nullptr;
  return GameData::FindByKeyText(key);
}

bool HasMarkerItem() {
  PlayerProfile* profile = Current();
  return profile && profile->HasMarkerItem();
}

int64_t GetEnergy() {
  PlayerProfile* profile = Current();
  return profile ? profile->GetEnergy() : 0;
}

// Writes the first time, the value RecordWinTime and RecordLossTime read back. A fight without a
// linked record is left alone.
void SetRecordStartTime(FightSetup& fight, int64_t time) {
  if (auto record = GetSetupRecord(fight)) record->SetFirstTime(time);
}

void SetLastSequentialFight(const std::string& key) {
  if (PlayerProfile* profile = Current()) profile->SetLastSequentialFight(key);
}

bool RecordHasSeeds(const FightSetup& fight) {
  auto record = GetSetupRecord(fight);
  return record && record->HasSeeds();
}

// 0 also stands for a fight without a record, so RecordHasSeeds is the way to tell whether a seed
// exists.
int32_t RecordSeed(const FightSetup& fight) {
  auto record = GetSetupRecord(fight);
  return record ? record->GetSeedA() : 0;
}

void RenewRecordSeeds(FightSetup& fight) {
  if (auto record = GetSetupRecord(fight)) record->Reseed();
}

int64_t RecordSecondTime(const FightSetup& fight) {
  auto record = GetSetupRecord(fight);
  return record ? record->GetSecondTime() : 0;
}

// The record keeps the start of the last attempt; the cool-down counts from it, won or lost.
int64_t RecordWinTime(const FightSetup& fight) {
  auto record = GetSetupRecord(fight);
  return record ? record->GetFirstTime() : 0;
}

int64_t RecordLossTime(const FightSetup& fight) { return RecordWinTime(fight); }

// Without a profile the reward is not applied at all, and the 0 reads the same as no new level.
int ApplyRewardTotals(const RewardTotals& totals) {
  if (!Current()) return 0;
  return GameData::ApplyReward(totals) ? 1 : 0;
}

void RequestSave() {
  if (PlayerProfile* profile = Current()) profile->RequestSave(false);
}

void MarkNodeChanged(const std::shared_ptr<MapNode>& node) { GameData::AddPendingEntry(node); }

void FlushChangedNodes() { GameData::FlushPendingEntries(); }

int64_t GetTime() { return GameData::GetClock(); }

std::string KeyText(const FightSetup& fight) {
  if (fight.key) return fight.key->ToString();
  return fight.keyText;
}

void ShareSecondTimeWithTimedEntries(const FightSetup& fight) {
  // RecordSecondTime answers 0 for a fight without a record; without this check that 0 would be
  // written over the second time of the timed entries.
  if (!GetSetupRecord(fight)) return;
  TimedEntry::SetSecondTimeAll(RecordSecondTime(fight));
}

}  // namespace riposte::profile_link
