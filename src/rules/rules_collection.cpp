/*
 * Mirrors the achievement stages as entries that carry the profile's marks, and lends callers
 * plain pointers to them. The look-ups refresh the mirror first, so a changed table is noticed at
 * the next call. Statistic counts go out separately in two steps: PendingAmounts hands out copies
 * to change, and PendingAmountsMerged writes them back and drops them.
 */
#include "rules/rules_collection.h"

#include <optional>
#include <utility>

#include "content/rules/achievements.h"
#include "content/rules/rule_state.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "rules/fight_statistic_sets.h"

namespace riposte {

// Walks all stages in track order and compares them with the rows by address. If all match, the
// entries stay where they are; a rebuild frees them, so an Entry pointer must not be kept across a
// call that may refresh.
void RulesCollection::Refresh() {
  const AchievementTracks& tracks = RuleState::GetAchievementTracks();
  bool same = true;
  std::size_t at = 0;
  for (const AchievementTrack& track : tracks.Tracks()) {
    for (const AchievementStagePtr& stage : track.stages) {
      if (at >= rows_.size() || rows_[at].stage != stage) same = false;
      ++at;
    }
  }
  // The count catches a table that only lost stages at its end: with three rows and two stages
  // both comparisons match, but at is 2.
  if (same && at == rows_.size()) return;
  std::vector<Row> old = std::move(rows_);
  rows_.clear();
  for (const AchievementTrack& track : tracks.Tracks()) {
    for (const AchievementStagePtr& stage : track.stages) {
      if (!stage) continue;
      auto entry = std::make_unique<Entry>();
      entry->id = stage->id;
      entry->value = stage->value;
      // Marks are carried over by id, since a reload may bring new stage objects for the same ids.
      // The first old row with the id wins, and a new id keeps the entry's defaults.
      for (const Row& before : old) {
        if (before.entry->id != stage->id) continue;
        entry->known = before.entry->known;
        entry->storedFlag = before.entry->storedFlag;
        break;
      }
      rows_.push_back(Row{stage, std::move(entry)});
    }
  }
}

// Does not refresh, so the caller must have done so for the same tracks; a stage without a row
// gives null.
CollectionHooks::Entry* RulesCollection::EntryOf(const AchievementStage* stage) {
  for (Row& row : rows_) {
    if (row.stage.get() == stage) return row.entry.get();
  }
  return nullptr;
}

CollectionHooks::Entry* RulesCollection::FindEntry(const std::string& id) {
  Refresh();
  for (Row& row : rows_) {
    if (row.entry->id == id) return row.entry.get();
  }
  return nullptr;
}

std::vector<CollectionHooks::Entry*> RulesCollection::AllEntries() {
  Refresh();
  std::vector<Entry*> entries;
  entries.reserve(rows_.size());
  for (Row& row : rows_) entries.push_back(row.entry.get());
  return entries;
}

std::vector<CollectionHooks::PendingAmount*> RulesCollection::PendingAmounts() {
  // Ends the previous round: pointers from an earlier call become invalid, and changes not yet
  // merged are lost.
  pending_.clear();
  std::vector<PendingAmount*> amounts;
  for (const auto& [id, def] : FightStatisticSets::Instance().All()) {
    auto amount = std::make_unique<PendingAmount>();
    amount->id = id;
    amount->kind = def->typeText;
    amount->amount = def->progress;
    amounts.push_back(amount.get());
    pending_.emplace_back(def, std::move(amount));
  }
  return amounts;
}

// Afterwards the pointers from PendingAmounts are dead. A second call finds an empty list and
// changes nothing.
void RulesCollection::PendingAmountsMerged() {
  for (const auto& [def, amount] : pending_) def->progress = amount->amount;
  pending_.clear();
}

bool RulesCollection::HasTable() { return !RuleState::GetAchievementTracks().Tracks().empty(); }

std::vector<CollectionHooks::Entry*> RulesCollection::ReachedEntries() {
  const auto& profile = GameData::Profile();
  if (!profile) return {};
  Refresh();
  const ProfileRecordLists& lists = profile->GetRecordLists();
  std::vector<std::string> names;
  for (const AmountRecordPtr& record : lists.GetAmountRecords()) names.push_back(record->GetId());
  AchievementProgress progress;
  progress.count = [&lists](const std::string& name) -> std::optional<int64_t> {
    if (AmountRecordPtr record = lists.FindAmount(name)) return record->GetAmount();
    return std::nullopt;
  };
  // No stage is reported as completed, so this code does not hold back those whose entry is
  // already marked known.
  progress.completed = [](const std::string&) { return false; };
  std::vector<Entry*> reached;
  for (const AchievementStagePtr& stage : RuleState::GetAchievementTracks().CollectReached(names, progress)) {
    if (Entry* entry = EntryOf(stage.get())) reached.push_back(entry);
  }
  return reached;
}

}  // namespace riposte
