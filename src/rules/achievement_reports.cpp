// Achievement reports to the platform: stages completed in the profile, and the reports held
// back while the game is offline or the player signed out, sent on a later try.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/rules/achievements.h"
#include "content/rules/settings_sections.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/game_rules.h"
#include "core/features/platform_identity.h"
#include "rules/rules_services.h"

namespace riposte {

namespace {

// The profile's named value holding the completed stage ids, '|'-separated.
constexpr const char* kCompletedStagesValue = "completedStages";
constexpr char kSeparator = '|';

std::vector<std::string> ReadCompleted(const PlayerProfile& profile) {
  std::vector<std::string> ids;
  const std::string saved = profile.GetNamedValue(kCompletedStagesValue);
  std::string_view text = saved;
  while (!text.empty()) {
    const size_t bar = text.find(kSeparator);
    if (bar != 0) ids.emplace_back(text.substr(0, bar));
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return ids;
}

// Appends the ids not yet in the list; saves when it changed.
void AddCompleted(const std::vector<std::string>& ids) {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  std::vector<std::string> completed = ReadCompleted(*profile);
  bool changed = false;
  for (const std::string& id : ids) {
    // A separator in an id would split it on the next read.
    if (id.empty() || id.find(kSeparator) != std::string::npos) continue;
    if (std::find(completed.begin(), completed.end(), id) != completed.end()) continue;
    completed.push_back(id);
    changed = true;
  }
  if (!changed) return;
  std::string text;
  for (const std::string& id : completed) text += (text.empty() ? "" : std::string(1, kSeparator)) + id;
  profile->SetNamedValue(kCompletedStagesValue, text);
  profile->RequestSave(false);
}

bool CanSend() {
  return RulesServices::Current().IsOnline() && PlatformIdentity::IsSignedIn();
}

// Sends the records, or keeps the ids for a later report.
void SendOrKeep(const std::vector<AchievementReport>& records, const std::vector<std::string>& ids) {
  if (!LinksSection::GetProgressReporting()) return;
  if (CanSend()) {
    PlatformIdentity::ReportAchievements(records);
    return;
  }
  AddCompleted(ids);
}

}  // namespace

std::vector<std::string> GameRules::CompletedStages() {
  const auto& profile = GameData::Profile();
  return profile ? ReadCompleted(*profile) : std::vector<std::string>();
}

bool GameRules::IsStageCompleted(const std::string& stageId) {
  const std::vector<std::string> completed = CompletedStages();
  return std::find(completed.begin(), completed.end(), stageId) != completed.end();
}

AchievementStagePtr GameRules::MarkStageCompleted(const std::string& stageId) {
  AchievementStagePtr stage = GetAchievementTracks().FindStage(stageId);
  if (!stage) return nullptr;
  stage->reached = true;
  if (!IsStageCompleted(stageId)) {
    if (TrackedCounterPtr counter = FindCounterByStage(GetTrackedCounters(), GetAchievementTracks(), stageId)) {
      counter->runCount = std::max(counter->runCount, 1);
    }
  }
  PlatformIdentity::FlushCounters();
  return stage;
}

void GameRules::ReportAchievements(const std::vector<std::pair<AchievementStagePtr, int64_t>>& stages) {
  std::vector<AchievementReport> records;
  std::vector<std::string> reached;
  for (const auto& [stage, count] : stages) {
    if (!stage) continue;
    AchievementReport record{stage->platformId, count, stage->threshold};
    if (count >= stage->threshold) {
      record.current = stage->threshold;
      reached.push_back(stage->id);
    }
    records.push_back(std::move(record));
  }
  // Reached stages are completed in the profile whatever the switch says.
  AddCompleted(reached);
  // Only completions are kept for later: a held-back progress report is made again from the
  // counts on the next flush, never sent as a completion.
  SendOrKeep(records, reached);
}

void GameRules::ReportCompletedStages() {
  std::vector<AchievementReport> records;
  std::vector<std::string> ids;
  for (const std::string& id : CompletedStages()) {
    AchievementStagePtr stage = GetAchievementTracks().FindStage(id);
    if (!stage) continue;
    records.push_back({stage->platformId, stage->threshold, stage->threshold});
    ids.push_back(id);
  }
  SendOrKeep(records, ids);
}

bool GameRules::ReportCounterStages(const std::vector<std::string>& entryIds) {
  if (!LinksSection::GetProgressReporting() || !CanSend()) return false;
  const auto& profile = GameData::Profile();
  std::vector<AchievementReport> records;
  for (const std::string& entryId : entryIds) {
    for (const auto& [name, counter] : GetTrackedCounters().All()) {
      const AchievementTrack* track = GetAchievementTracks().FindByName(counter->id);
      const AchievementStage* stage = track ? track->FindStage(entryId) : nullptr;
      if (!stage) continue;
      if (stage->threshold == 0) Log::Info("Achievements: stage " + stage->id + " has a threshold of 0");
      records.push_back({stage->platformId, profile ? profile->GetCounter(counter->id) : 0, stage->threshold});
    }
  }
  PlatformIdentity::ReportAchievements(records);
  return true;
}

}  // namespace riposte
