#pragma once
// Entries of item-type code 7: their fight set-ups run against one shared clock. All timed
// entries share a start time (kept in the profile) and a duration; the elapsed time and each
// set-up's times since its two recorded moments are recomputed at every update. Main thread;
// the class-wide values are plain statics.
#include <cstdint>
#include <memory>
#include <vector>

#include "profile/map_node.h"

namespace riposte {

class TimedEntry : public MapNode {
 public:
  static constexpr std::int32_t kType = 7;

  // The entry constructor's values; the entry joins the instances.
  TimedEntry(std::string typeName, std::string id, std::string iconName, std::string imageName,
             std::string statusAlias, uint16_t inheritedValue1, uint16_t inheritedValue2, float x,
             float y, std::string captionAlias, std::string descriptionAlias,
             std::string fightTextDefault, std::string fightTextDefault2, std::string extraText,
             std::string extraText2);
  ~TimedEntry() override;

  // Elapsed := t - start time (-1 without a start time), then every set-up's times.
  void UpdateAt(std::int64_t t);
  // The base add (the entry's list and the keyed set-ups), then an update at the hub's clock.
  void AddSetup(const FightSetupPtr& setup, int32_t order);
  void AddFight(const FightSetupPtr& fight, int32_t index) override;
  // Every set-up open again; first times := the latest first time (keepLatest) or 0, second
  // times 0; the profile saves later.
  void Restart(bool keepLatest);
  static void RestartAll(bool keepLatest);
  // The current set-up (the first open one, else the first) gets a record whose first time is v.
  void StartCurrent(std::int64_t v);
  void Start(std::int64_t v);
  static void RestoreAll(std::int64_t v);
  void SetDuration(std::int64_t d);
  // Marks the record of one of this entry's set-ups; a set-up of another entry is refused (logged).
  void MarkRecord(FightSetup& setup, bool opened);
  static void SetSecondTimeAll(std::int64_t v);

  static std::int64_t GetElapsed();
  static std::int64_t GetDuration();
  static std::int64_t GetStartTime();
  static const std::vector<TimedEntry*>& Instances();
  static void ResetAll();

  // The duration override of the game rules (off by default).
  static void SetDurationOverride(bool on, std::int64_t seconds);

 private:
  FightSetupPtr CurrentSetup();
};

// A service of a set-up kept with timed entries: its record's elapsed values at time t.
void UpdateSetupAt(FightSetup& setup, std::int64_t t);
void SetSetupRecordSecondTime(FightSetup& setup, std::int64_t v);

}  // namespace riposte
