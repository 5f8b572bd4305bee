/*
 * Runs all timed entries against one clock state shared by the process. Constructor and destructor
 * keep a list of the live entries, while start, duration and elapsed time exist once for them all.
 * Start stamps a first time into the current set-up's record of each entry and then stores the
 * start in the profile; RestoreAll puts a start back and reads the duration from a set-up again.
 * UpdateAt derives the elapsed values from that state, so it has to run again whenever time has
 * moved on.
 */
#include "profile/timed_entry.h"

#include <algorithm>

#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "profile/setup_links.h"

namespace riposte {
namespace {

// A start of 0 means no start time. overrideSeconds counts only while overrideOn is set.
struct Shared {
  std::vector<TimedEntry*> instances;
  std::int64_t elapsed = 0;
  std::int64_t duration = 0;
  std::int64_t start = 0;
  bool overrideOn = false;
  std::int64_t overrideSeconds = 0;
};

// Never destroyed: entries held by the game object may outlive the statics at exit.
Shared& TimedEntryState() {
  static Shared* shared = new Shared();
  return *shared;
}

void RequestProfileSave() {
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
}

}  // namespace

// A set-up without a record has no times to update and is left alone. The second elapsed time is
// updated for set-ups of the timed kind only, the first for any set-up with a record.
void UpdateSetupAt(FightSetup& setup, std::int64_t t) {
  auto record = GetSetupRecord(setup);
  if (!record) return;
  if (setup.GetKind() == TimedEntry::kType) record->UpdateSecondElapsed(t);
  record->UpdateFirstElapsed(t);
}

void SetSetupRecordSecondTime(FightSetup& setup, std::int64_t v) {
  if (auto record = GetSetupRecord(setup)) record->SetSecondTime(v);
}

void FightSetup::SetRecordSecondTime(std::int64_t v) { SetSetupRecordSecondTime(*this, v); }

TimedEntry::TimedEntry(std::string typeName, std::string id, std::string iconName,
                       std::string imageName, std::string statusAlias, uint16_t inheritedValue1,
                       uint16_t inheritedValue2, float x, float y, std::string captionAlias,
                       std::string descriptionAlias, std::string fightTextDefault,
                       std::string fightTextDefault2, std::string extraText,
                       std::string extraText2)
    : MapNode(std::move(typeName), std::move(id), std::move(iconName), std::move(imageName),
              std::move(statusAlias), inheritedValue1, inheritedValue2, x, y,
              std::move(captionAlias), std::move(descriptionAlias), std::move(fightTextDefault),
              std::move(fightTextDefault2), std::move(extraText), std::move(extraText2)) {
  TimedEntryState().instances.push_back(this);
}

TimedEntry::~TimedEntry() {
  auto& list = TimedEntryState().instances;
  // After ResetAll has emptied the list, remove finds nothing and the erase does nothing.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TimedEntry::UpdateAt(std::int64_t t) {
  auto& s = TimedEntryState();
  // With a start of 1000, t = 1060 gives 60. The value is shared, but the loop below reaches this
  // entry's set-ups only, so other entries need their own call.
  s.elapsed = s.start > 0 ? t - s.start : -1;
  for (const auto& setup : GetLoadedFights()) UpdateSetupAt(*setup, t);
}

void TimedEntry::AddSetup(const FightSetupPtr& setup, int32_t order) {
  // The qualified call matters: the overridden AddFight leads back to AddSetup, and an unqualified
  // one would recurse without end.
  MapNode::AddFight(setup, order);
  UpdateAt(EventHub::Now());
}

void TimedEntry::AddFight(const FightSetupPtr& fight, int32_t index) { AddSetup(fight, index); }

void TimedEntry::Restart(bool keepLatest) {
  // Two passes are needed, because the latest time must be known before any record is overwritten.
  // First times of 100 and 300 both become 300 with keepLatest, and 0 without it.
  std::int64_t latest = 0;
  for (const auto& setup : GetLoadedFights()) {
    // State 2 is the open state that CurrentSetup looks for.
    setup->state = 2;
    if (auto record = GetSetupRecord(*setup); record && keepLatest) {
      latest = std::max(latest, record->GetFirstTime());
    }
  }
  for (const auto& setup : GetLoadedFights()) {
    if (auto record = GetSetupRecord(*setup)) {
      record->SetFirstTime(latest);
      record->SetSecondTime(0);
    }
  }
  RequestProfileSave();
}

void TimedEntry::RestartAll(bool keepLatest) {
  // The walk uses a copy, so a change to the shared list during the calls does not invalidate the
  // loop's iterators.
  const auto instances = TimedEntryState().instances;
  for (TimedEntry* entry : instances) {
    entry->Restart(keepLatest);
    entry->UpdateAt(EventHub::Now());
  }
  if (const auto& profile = GameData::Profile()) profile->SetTimedStart(0);
}

FightSetupPtr TimedEntry::CurrentSetup() {
  const auto& fights = GetFights();
  for (const auto& setup : fights) {
    if (setup->state == 2) return setup;
  }
  return nullptr;
}

void TimedEntry::StartCurrent(std::int64_t v) {
  FightSetupPtr setup = CurrentSetup();
  if (!setup) {
    // With no set-up open, every timed entry is reopened, not just this one, and this entry goes
    // on with its first set-up.
    RestartAll(true);
    if (GetFights().empty()) return;
    setup = GetFights().front();
  }
  auto record = GetSetupRecord(*setup);
  const auto& profile = GameData::Profile();
  // A first start has no record yet. It is made under the set-up's key and linked to the set-up;
  // without a profile or key the time v is not recorded.
  if (!record && profile && setup->key) {
    record = profile->AddChildRecord(*setup->key);
    if (record) SetSetupRecord(*setup, record);
  }
  if (record) record->SetFirstTime(v);
  RequestProfileSave();
}

void TimedEntry::Start(std::int64_t v) {
  StartCurrent(v);
  const auto instances = TimedEntryState().instances;
  for (TimedEntry* entry : instances) {
    if (entry != this) entry->StartCurrent(v);
  }
  // Stored after the loop because a StartCurrent that finds no open set-up runs RestartAll, which
  // sets the profile's start to 0 and would wipe a v stored earlier.
  TimedEntryState().start = v;
  if (const auto& profile = GameData::Profile()) profile->SetTimedStart(v);
}

void TimedEntry::RestoreAll(std::int64_t v) {
  auto& s = TimedEntryState();
  s.start = v;
  const auto instances = s.instances;
  bool durationSet = false;
  for (TimedEntry* entry : instances) {
    entry->StartCurrent(v);
    // Applied before the duration is read below, so that the set-up read there already carries the
    // override.
    if (s.overrideOn) entry->SetDuration(s.overrideSeconds);
    if (!durationSet && entry->GetFightCount() > 0) {
      const auto& fights = entry->GetFights();
      if (!fights.empty()) {
        // The first entry with a set-up decides; durationSet stops later entries from being asked.
        s.duration = fights.front()->duration;
        durationSet = true;
      }
    }
  }
  if (!durationSet) Log::Error("No timed entry has a set-up to take the duration from");
}

void TimedEntry::SetDuration(std::int64_t d) {
  // The shared value changes for all entries, the set-ups' own durations only for this one.
  TimedEntryState().duration = d;
  for (const auto& setup : GetLoadedFights()) setup->duration = d;
}

void TimedEntry::MarkRecord(FightSetup& setup, bool opened) {
  const auto& fights = GetLoadedFights();
  // Compared by address, so another set-up with the same id does not pass.
  const bool ours = std::any_of(fights.begin(), fights.end(),
                                [&setup](const FightSetupPtr& s) { return s.get() == &setup; });
  if (!ours) {
    Log::ErrorFormat("Set-up {0} is not one of timed entry {1}", setup.id, GetId());
    return;
  }
  auto record = GameData::MarkSetupRecord(setup, opened);
  SetSetupRecord(setup, record);
}

void TimedEntry::SetSecondTimeAll(std::int64_t v) {
  const auto instances = TimedEntryState().instances;
  for (TimedEntry* entry : instances) {
    for (const auto& setup : entry->GetLoadedFights()) SetSetupRecordSecondTime(*setup, v);
  }
}

std::int64_t TimedEntry::GetElapsed() {
  return TimedEntryState().elapsed;
}
std::int64_t TimedEntry::GetDuration() {
  return TimedEntryState().duration;
}
std::int64_t TimedEntry::GetStartTime() {
  return TimedEntryState().start;
}
const std::vector<TimedEntry*>& TimedEntry::Instances() {
  return TimedEntryState().instances;
}

void TimedEntry::ResetAll() {
  // Live entries are not destroyed, only dropped from the list, so the class-wide walks no longer
  // reach them. Start, duration and override keep their values.
  TimedEntryState().instances.clear();
  TimedEntryState().elapsed = 0;
}

void TimedEntry::SetDurationOverride(bool on, std::int64_t seconds) {
  // Only remembered here; RestoreAll is what applies it to the set-ups.
  TimedEntryState().overrideOn = on;
  TimedEntryState().overrideSeconds = seconds;
}

}  // namespace riposte
