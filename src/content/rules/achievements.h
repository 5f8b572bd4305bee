#pragma once
// Achievement counters and achievement tracks from the configuration: the counters a fight
// counts, by the fights they apply to, and the named tracks of stages the profile's progress
// counts are measured against. A counter's id names its track. Held by the rule state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// One achievement counter definition: 0 counted in the reward-variant mode, 1 outside it, 2 in
// raid rounds, 3 in both modes.
struct TrackedCounter {
  std::string id;
  std::string group;
  int32_t type = 3;
  // Stages reached in a fight count only when the fight ends.
  bool deferred = false;
  int32_t runCount = 0;
  // The counter's tracked value in the running fight.
  int64_t tracked = 0;
  void ResetTracker() { tracked = 0; }
  void Load(pugi::xml_node element);
};
using TrackedCounterPtr = std::shared_ptr<TrackedCounter>;
// Ordered by id.
using TrackedCounterMap = std::map<std::string, TrackedCounterPtr, std::less<>>;

class TrackedCounterRegistry {
 public:
  static constexpr std::size_t kMaxCounters = 4096;
  void Load(pugi::xml_node section);
  void ResetTrackers();
  // 2 raid, 0 the mode-on map, any other the mode-off map.
  const TrackedCounterMap& GetByType(int type) const;
  // Kind 21 (raid rounds) the raid map, else the mode map the reward-variant switch picks.
  const TrackedCounterMap& GetForFight(int fightKind, bool rewardVariant) const;
  TrackedCounterMap FilterByGroup(std::string_view group, int type) const;
  const TrackedCounterMap& All() const { return all_; }

 private:
  TrackedCounterMap all_, modeOn_, modeOff_, raid_;
};

// A milestone of a track; read in the order threshold, value, id, text, name, the two numbers,
// the flag and the platform id (from the Android attribute on Android builds).
struct AchievementStage {
  std::string id;
  int32_t threshold = 0;
  std::string platformId;
  int32_t value = 0;
  std::string text;
  // Passed through the name map when read.
  std::string name;
  int32_t number3 = 0;
  int32_t number4 = 0;
  bool flag = false;
  // What claiming pays (coins, then gems), its picture, and whether it stays out of the list
  // until revealed.
  int32_t firstReward = 0;
  int32_t secondReward = 0;
  std::string icon;
  bool hidden = false;
  // Run time only.
  bool reached = false;
  bool reported = false;
  bool revealed = false;
  bool claimed = false;
  bool claimable = false;
  void Reset() { reached = reported = false; }
  bool HasReward() const { return firstReward >= 1 || secondReward > 0; }
  // Only a stage that pays something can be claimable.
  void SetClaimable(bool on) { claimable = on && (firstReward > 0 || secondReward > 0); }
  // Hidden and not revealed: never listed.
  bool IsListed() const { return !hidden || revealed; }
  void Load(pugi::xml_node element);
};
using AchievementStagePtr = std::shared_ptr<AchievementStage>;
using Milestone = AchievementStage;

struct AchievementTrack {
  std::string name;
  // Ascending threshold.
  std::vector<AchievementStagePtr> stages;
  const AchievementStage* FindStage(std::string_view id) const;
  // Every stage element child in document order, then sorted by threshold.
  void Load(pugi::xml_node element);
};
using MilestoneTrack = AchievementTrack;

// The profile's side of the tracks: the progress count of a name (none without a record) and
// whether a stage id is completed.
struct AchievementProgress {
  std::function<std::optional<int64_t>(const std::string& name)> count;
  std::function<bool(const std::string& stageId)> completed;
};

class AchievementTracks {
 public:
  static constexpr std::size_t kMaxTracks = 1024;
  static constexpr std::size_t kMaxStages = 256;
  void Load(pugi::xml_node section);
  const AchievementTrack* FindByName(std::string_view name) const;
  AchievementStagePtr FindStage(std::string_view id) const;
  // Per named track: the stages not completed whose threshold the count met, and the first
  // stage still above the count (when not completed).
  std::vector<std::pair<AchievementStagePtr, int64_t>> CollectOpen(const std::vector<std::string>& names,
                                                                   const AchievementProgress& progress) const;
  // Every stage whose threshold the progress of the given names reached, in their order.
  std::vector<AchievementStagePtr> CollectReached(const std::vector<std::string>& recordNames,
                                                  const AchievementProgress& progress) const;
  void ResetAll();
  const std::vector<AchievementTrack>& Tracks() const { return tracks_; }

 private:
  std::vector<AchievementTrack> tracks_;
};

// The counter whose track holds the stage: mode-on, then mode-off, then raid.
TrackedCounterPtr FindCounterByStage(const TrackedCounterRegistry& counters, const AchievementTracks& tracks,
                                     std::string_view stageId);

// Advances the counter's track by the amount from the progress count: the last stage newly
// reached, or none. Deferred counters queue their stages in pending instead of marking them.
AchievementStagePtr AdvanceAchievementTrack(const AchievementTracks& tracks, const TrackedCounter& counter,
                                            int64_t progressCount, int64_t amount,
                                            std::vector<AchievementStagePtr>& pending);

namespace achievement_names {
inline constexpr const char* kId = "id";
inline constexpr const char* kGroup = "group";
inline constexpr const char* kRaid = "raid";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kModeOn = "true";
inline constexpr const char* kModeOff = "false";
inline constexpr const char* kDeferred = "deferred";
inline constexpr const char* kTrackName = "name";
inline constexpr const char* kStage = "stage";
inline constexpr const char* kThreshold = "count";
inline constexpr const char* kPlatformId = "platformId";
inline constexpr const char* kAndroidPlatformId = "androidId";
inline constexpr const char* kStageValue = "value";
inline constexpr const char* kStageText = "text";
inline constexpr const char* kStageName = "title";
inline constexpr const char* kStageNumber3 = "number3";
inline constexpr const char* kStageNumber4 = "number4";
inline constexpr const char* kStageFlag = "flag";
inline constexpr const char* kStageFirstReward = "coins";
inline constexpr const char* kStageSecondReward = "gems";
inline constexpr const char* kStageIcon = "icon";
inline constexpr const char* kStageHidden = "hidden";
}  // namespace achievement_names

}  // namespace riposte
