/*
 * Reads achievement counters and tracks of stages from XML and works out which stages a progress
 * count reaches. A counter is tied to its track by name alone, through FindByName on the counter's
 * id, so a counter without such a track advances nothing. Loading sorts the stages by threshold,
 * and the later walks over them rely on that order to stop early. Stages and counters are shared
 * objects, so a flag set on a stage here is seen by every holder of its pointer.
 */
#include "content/rules/achievements.h"

#include <algorithm>

#include "core/util/name_map.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/log.h"

namespace riposte {

namespace an = achievement_names;

// The raid flag wins: with it set, the mode is not looked at. Otherwise a mode that is missing or
// is neither of the two known words gives type 3.
void TrackedCounter::Load(pugi::xml_node e) {
  id = e.attribute(an::kId).value();
  group = e.attribute(an::kGroup).value();
  deferred = XmlUtils::ParseBool(e.attribute(an::kDeferred), false);
  if (XmlUtils::ParseBool(e.attribute(an::kRaid), false)) {
    type = 2;
    return;
  }
  const std::string_view mode = e.attribute(an::kMode).value();
  type = mode == an::kModeOn ? 0 : mode == an::kModeOff ? 1 : 3;
}

void TrackedCounterRegistry::Load(pugi::xml_node section) {
  all_.clear();
  modeOn_.clear();
  modeOff_.clear();
  raid_.clear();
  std::size_t read = 0;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    // Each element counts towards the limit, including one that repeats an earlier id.
    if (++read > kMaxCounters) {
      Log::ErrorFormat("More than {0} achievement counters; the rest is ignored", kMaxCounters);
      break;
    }
    auto counter = std::make_shared<TrackedCounter>();
    counter->Load(child);
    all_[counter->id] = counter;
    switch (counter->type) {
      case 0: modeOn_[counter->id] = counter; break;
      case 1: modeOff_[counter->id] = counter; break;
      case 2: raid_[counter->id] = counter; break;
      default:
        // Both maps get the same object, so its tracked value is a single value whichever map it
        // is reached through.
        modeOn_[counter->id] = counter;
        modeOff_[counter->id] = counter;
        break;
    }
  }
}

void TrackedCounterRegistry::ResetTrackers() {
  for (auto& [id, counter] : all_) counter->ResetTracker();
}

const TrackedCounterMap& TrackedCounterRegistry::GetByType(int type) const {
  if (type == 2) return raid_;
  if (type == 0) return modeOn_;
  return modeOff_;
}

const TrackedCounterMap& TrackedCounterRegistry::GetForFight(int fightKind, bool rewardVariant) const {
  if (fightKind == 21) return raid_;
  return rewardVariant ? modeOn_ : modeOff_;
}

// The new map holds the registry's own counters, not copies, so a change made through it shows in
// the registry too.
TrackedCounterMap TrackedCounterRegistry::FilterByGroup(std::string_view group, int type) const {
  TrackedCounterMap result;
  for (const auto& [id, counter] : GetByType(type)) {
    if (counter->group == group) result.emplace(id, counter);
  }
  return result;
}

void AchievementStage::Load(pugi::xml_node e) {
  threshold = XmlUtils::GetInt(e.attribute(an::kThreshold), 0);
  value = XmlUtils::GetInt(e.attribute(an::kStageValue), 0);
  id = e.attribute(an::kId).value();
  text = e.attribute(an::kStageText).value();
  // When the name map gives nothing back, the name is left empty.
  name = NameMap::Resolve(NullableText(e.attribute(an::kStageName).value())).value_or(std::string());
  number3 = XmlUtils::GetInt(e.attribute(an::kStageNumber3), 0);
  number4 = XmlUtils::GetInt(e.attribute(an::kStageNumber4), 0);
  flag = XmlUtils::ParseBool(e.attribute(an::kStageFlag), false);
  // Negative rewards are raised to 0 here.
  firstReward = std::max(0, XmlUtils::GetInt(e.attribute(an::kStageFirstReward), 0));
  secondReward = std::max(0, XmlUtils::GetInt(e.attribute(an::kStageSecondReward), 0));
  icon = e.attribute(an::kStageIcon).value();
  hidden = XmlUtils::ParseBool(e.attribute(an::kStageHidden), false);
  platformId = e.attribute(BuildConfig::IsAndroid() ? an::kAndroidPlatformId : an::kPlatformId).value();
}

void AchievementTrack::Load(pugi::xml_node element) {
  name = element.attribute(an::kTrackName).value();
  stages.clear();
  for (pugi::xml_node child : element.children(an::kStage)) {
    // The limit applies in document order, before the sort, so the stages left out are the last
    // ones written, not those with the highest thresholds.
    if (stages.size() >= AchievementTracks::kMaxStages) {
      Log::ErrorFormat("track {0} has more than {1} stages; the rest is ignored", name,
                       AchievementTracks::kMaxStages);
      break;
    }
    auto stage = std::make_shared<AchievementStage>();
    stage->Load(child);
    stages.push_back(std::move(stage));
  }
  // Being stable, the sort keeps stages of equal threshold in document order. CollectOpen and
  // AdvanceAchievementTrack break out of their loops on the strength of this order.
  std::stable_sort(stages.begin(), stages.end(),
                   [](const auto& a, const auto& b) { return a->threshold < b->threshold; });
}

const AchievementStage* AchievementTrack::FindStage(std::string_view id) const {
  for (const auto& stage : stages) {
    if (stage->id == id) return stage.get();
  }
  return nullptr;
}

void AchievementTracks::Load(pugi::xml_node section) {
  tracks_.clear();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    if (tracks_.size() >= kMaxTracks) {
      Log::ErrorFormat("More than {0} achievement tracks; the rest is ignored", kMaxTracks);
      break;
    }
    AchievementTrack track;
    track.Load(child);
    tracks_.push_back(std::move(track));
  }
}

// The pointer leads into tracks_, so the next Load invalidates it. If a name is repeated, the
// first track in document order is found.
const AchievementTrack* AchievementTracks::FindByName(std::string_view name) const {
  for (const auto& track : tracks_) {
    if (track.name == name) return &track;
  }
  return nullptr;
}

AchievementStagePtr AchievementTracks::FindStage(std::string_view id) const {
  for (const auto& track : tracks_) {
    for (const auto& stage : track.stages) {
      if (stage->id == id) return stage;
    }
  }
  return nullptr;
}

// With thresholds 5, 10, 20 and 50, a count of 12 and stage 5 completed, the result is 10 and 20,
// each paired with 12. Names without a track or a count are skipped.
std::vector<std::pair<AchievementStagePtr, int64_t>> AchievementTracks::CollectOpen(
    const std::vector<std::string>& names, const AchievementProgress& progress) const {
  std::vector<std::pair<AchievementStagePtr, int64_t>> open;
  for (const std::string& name : names) {
    const AchievementTrack* track = FindByName(name);
    const std::optional<int64_t> count = progress.count ? progress.count(name) : std::nullopt;
    if (!track || !count) continue;
    for (const auto& stage : track->stages) {
      // Without a completed callback every stage counts as not completed. The check comes before
      // the break, so the first stage above the count can still be added.
      if (!progress.completed || !progress.completed(stage->id)) open.emplace_back(stage, *count);
      if (stage->threshold > *count) break;
    }
  }
  return open;
}

// Completion is not asked about, unlike in CollectOpen, so completed stages are returned as well,
// and a name given twice adds its stages twice.
std::vector<AchievementStagePtr> AchievementTracks::CollectReached(const std::vector<std::string>& recordNames,
                                                                   const AchievementProgress& progress) const {
  std::vector<AchievementStagePtr> reached;
  for (const std::string& name : recordNames) {
    const AchievementTrack* track = FindByName(name);
    const std::optional<int64_t> count = progress.count ? progress.count(name) : std::nullopt;
    if (!track || !count) continue;
    for (const auto& stage : track->stages) {
      if (stage->threshold <= *count) reached.push_back(stage);
    }
  }
  return reached;
}

// Only the reached and reported flags are cleared; revealed, claimed and claimable keep their
// values.
void AchievementTracks::ResetAll() {
  for (auto& track : tracks_) {
    for (auto& stage : track.stages) stage->Reset();
  }
}

TrackedCounterPtr FindCounterByStage(const TrackedCounterRegistry& counters, const AchievementTracks& tracks,
                                     std::string_view stageId) {
  // A type 3 counter sits in both mode maps and is therefore found in the first pass. Within a map
  // the lowest id wins.
  for (int type : {0, 1, 2}) {
    for (const auto& [id, counter] : counters.GetByType(type)) {
      const AchievementTrack* track = tracks.FindByName(counter->id);
      if (track && track->FindStage(stageId)) return counter;
    }
  }
  return nullptr;
}

// From a count of 8 and an amount of 5 the target is 13. With thresholds 5, 10, 13 and 20, stage 5
// is skipped, 10 and 13 are newly reached, 20 ends the loop, and 13 is returned.
AchievementStagePtr AdvanceAchievementTrack(const AchievementTracks& tracks, const TrackedCounter& counter,
                                            int64_t progressCount, int64_t amount,
                                            std::vector<AchievementStagePtr>& pending) {
  const AchievementTrack* track = tracks.FindByName(counter.id);
  if (!track) return nullptr;
  int64_t target = 0;
  // A sum past the range reaches every stage rather than wrapping below them.
  if (__builtin_add_overflow(progressCount, amount, &target)) target = INT64_MAX;
  AchievementStagePtr result;
  for (const auto& stage : track->stages) {
    // A threshold equal to the old count is not skipped, so a stage at 0 can still be reached by
    // the first advance from 0.
    if (stage->threshold < progressCount) continue;
    // A deferred stage is not marked as reached, so its place in pending is what keeps a later
    // call from queuing it again.
    const bool queued = std::find(pending.begin(), pending.end(), stage) != pending.end();
    if (target >= stage->threshold && !stage->reached && !queued) {
      result = stage;
      if (counter.deferred) {
        pending.push_back(stage);
      } else {
        stage->reached = true;
      }
      continue;
    }
    if (stage->threshold >= target) break;
  }
  return result;
}

}  // namespace riposte
