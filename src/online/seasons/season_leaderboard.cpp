/*
 * Turns a season's rows into placed entries and spawns a row view for each. SetRows groups the
 * rows and asks the player cache for their players; Build then makes entries_ and boundaries_ from
 * groups_, and StartSpawning hands the Spawn coroutine to the default runner, which fills the
 * layout in batches. A new spawn first stops the one before, because both would write to the same
 * layout. Entries, boundaries and the own index share one numbering that counts spacers.
 */
#include "online/seasons/season_leaderboard.h"

#include <map>
#include <utility>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/job_runner.h"
#include "online/online_players.h"
#include "online/player_state.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/session/session_context.h"
#include "rules/reward_text.h"
#include "ui/lists/layout_container.h"

namespace riposte {

SeasonLeaderboard::SeasonLeaderboard(engine::Ref<LeaderboardListView> listView, engine::Ref<LayoutContainer> layout,
                                     engine::Ref<LeaderboardRowView> rowTemplate, bool spacers)
    : listView_(std::move(listView)),
      layout_(std::move(layout)),
      rowTemplate_(std::move(rowTemplate)),
      spacers_(spacers),
      batchSize_(RewardText::kListBatchSize) {}

// The runner may be gone already (a scene's end): the spawn ends on its own at its next step.
SeasonLeaderboard::~SeasonLeaderboard() { alive_.reset(); }

bool SeasonLeaderboard::ListViewGone() const { return !listView_ || listView_->IsDestroyed(); }

void SeasonLeaderboard::StopSpawning() {
  if (spawn_ && RunnerJob::Find(spawn_)) session_context::DefaultRunner().Remove(spawn_);
  spawn_ = engine::Routine();
}

bool SeasonLeaderboard::IsEmpty() const {
  for (const auto& entry : entries_) {
    if (entry) return false;
  }
  return true;
}

void SeasonLeaderboard::SaveScrollOffset() {
  if (layout_ && layout_->transform()->childCount() > 0) savedOffset_ = layout_->GetScrollOffset();
}

void SeasonLeaderboard::SetRows(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows,
                                std::function<void()> built) {
  // A spawn still under way would go on adding rows of the old entries after the layout is
  // released below.
  StopSpawning();
  if (layout_ && rowTemplate_) layout_->RegisterPrefab(kRowKey, rowTemplate_);
  built_ = std::move(built);
  // Compares the pointer, not the content: the same object again only respawns the entries already
  // built, with no player lookup.
  if (rows && rows == rows_) {
    StartSpawning();
    CallBuilt();
    return;
  }
  rows_ = std::move(rows);
  if (layout_) layout_->ReleaseAll();
  groups_.clear();
  // Null rows end here: nothing is spawned and built is not called.
  if (!rows_) return;
  groups_ = GroupRows(*rows_);
  if (groups_.empty()) {
    Build();
    return;
  }
  const auto cache = OnlinePlayers::Current();
  if (!cache || !listView_) {
    Build();
    return;
  }
  protocol::PlayerIds ids;
  for (const Group& group : groups_) {
    for (const Row& row : group.second) ids.get_values().push_back(row->get_id());
  }
  std::weak_ptr<bool> alive = alive_;
  // The answer may come after this list is gone, hence the token. Build reads groups_ at that
  // moment, so a late answer to an earlier SetRows builds the newest rows.
  cache->Get(ids, PlayersCallback(listView_.get(), [this, alive](std::shared_ptr<const protocol::ShortPlayers>) {
               if (alive.lock()) Build();
             }));
}

// The index maps a rating to its group's position, so equal ratings join even when they arrive
// apart: 50, 40, 50 gives a group 50 with two rows, then a group 40.
std::vector<SeasonLeaderboard::Group> SeasonLeaderboard::GroupRows(const protocol::SeasonLeaderboardRows& rows) {
  std::vector<Group> groups;
  std::map<std::int32_t, std::size_t> index;
  for (const auto& row : rows.get_items()) {
    if (!row || row->get_rating() < 1) continue;
    const auto [found, added] = index.try_emplace(row->get_rating(), groups.size());
    if (added) groups.push_back({row->get_rating(), {}});
    groups[found->second].second.push_back(row);
  }
  return groups;
}

SeasonLeaderboard::Entries SeasonLeaderboard::Rebuild(const std::vector<Group>& groups, const FindPlayer& find,
                                                      std::int64_t ownId, bool spacers, int maximum) {
  std::vector<std::vector<LeaderboardEntry>> entryGroups(groups.size());
  std::size_t total = 0;
  for (const Group& group : groups) total += group.second.size();
  std::int32_t place = 1;
  std::int32_t next = 1;
  bool tie = false;
  // The counters move between cached rows only: an uncached row is passed over entirely, so a
  // missing player never lends its rating to a tie.
  auto advance = [&](const protocol::SeasonLeaderboardRow& row, const protocol::SeasonLeaderboardRow& following) {
    // During a tie place stays and next counts ahead to the place after it. Ratings 100, 90, 90,
    // 80: place goes to 2, the tie sets next to 4, and 80 takes it, giving 1, 2, 2, 4. A third 90
    // would move next to 5.
    if (following.get_rating() == row.get_rating()) {
      next = tie ? next + 1 : place + 2;
      tie = true;
    } else if (tie) {
      place = next;
      tie = false;
    } else {
      place += 1;
      next += 1;
    }
  };
  std::vector<std::pair<std::size_t, const protocol::SeasonLeaderboardRow*>> cached;
  cached.reserve(total);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const Row& row : groups[g].second) {
      if (find && find(row->get_id())) cached.push_back({g, row.get()});
    }
  }
  for (std::size_t i = 0; i < cached.size(); ++i) {
    const auto& [g, row] = cached[i];
    const auto player = find(row->get_id());
    entryGroups[g].emplace_back(place, row->get_id(), player->get_display_name().value_or(""), row->get_rating(),
                                row->get_id() == ownId, -1, player->get_dan());
    if (i + 1 < cached.size()) advance(*row, *cached[i + 1].second);
  }
  Entries entries;
  // Without a cached player the list stays wholly empty, spacers included.
  if (cached.empty()) return entries;
  auto add = [&](std::optional<LeaderboardEntry> entry) {
    // Spacers use up the maximum too: with a maximum of 3 and two or more players, the list is a
    // spacer and two players, and the closing spacer is dropped.
    if (maximum > 0 && static_cast<int>(entries.size()) >= maximum) return;
    entries.push_back(std::move(entry));
  };
  if (spacers) add(std::nullopt);
  for (auto& group : entryGroups) {
    for (auto& entry : group) add(std::move(entry));
  }
  if (spacers) add(std::nullopt);
  return entries;
}

std::vector<int> SeasonLeaderboard::MarkRewardBoundary(const Entries& entries, std::uint32_t firstBound) {
  std::vector<int> boundaries;
  int filled = 0;
  for (const auto& entry : entries) filled += entry ? 1 : 0;
  if (filled <= 1) return boundaries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The sign is tested before the cast, as a negative place would turn into a huge unsigned
    // number. With bound 4 and entries spacer, 1, 2, 2, 4, spacer the result is index 4.
    if (entries[i] && entries[i]->place >= 0 && static_cast<std::uint32_t>(entries[i]->place) >= firstBound) {
      boundaries.push_back(static_cast<int>(i));
      break;
    }
  }
  return boundaries;
}

int SeasonLeaderboard::FindOwnIndex() const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] && entries_[i]->own) return static_cast<int>(i);
  }
  return -1;
}

void SeasonLeaderboard::AddSpacer() {
  // Only entries_ changes here, and the next Build replaces it, so a spacer added this way lasts
  // until then.
  if (spacers_ && (maximum_ <= 0 || static_cast<int>(entries_.size()) < maximum_)) entries_.push_back(std::nullopt);
}

void SeasonLeaderboard::Build() {
  if (ListViewGone()) return;
  // A refusal leaves entries_ and groups_ as they were and does not call built.
  if (shownTest_ && !shownTest_(*this)) {
    StopSpawning();
    return;
  }
  const auto cache = OnlinePlayers::Current();
  entries_ = Rebuild(
      groups_,
      [&cache](std::int64_t id) { return cache ? cache->Find(id) : std::shared_ptr<const protocol::ShortPlayer>(); },
      PlayerState::GetPlayerId(), spacers_, maximum_);
  const auto content = GameContent::Service();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  boundaries_ = MarkRewardBoundary(entries_, table ? table->FirstTierKey() : 0);
  StartSpawning();
  const int own = FindOwnIndex();
  if (!scrolledToOwn_ && own >= 0 && layout_) {
    // Comes after StartSpawning, where a short list restores savedOffset_ and would undo this
    // scroll. Done once per list object, so later builds do not jump to the own row again.
    listView_->ScrollTo(own, 0.0f);
    scrolledToOwn_ = true;
  }
  CallBuilt();
}

void SeasonLeaderboard::StartSpawning() {
  StopSpawning();
  if (layout_) layout_->ReleaseAll();
  spawnWaits_ = 0;
  // The first batch runs inside the call: a list that ended within it has let its handle go,
  // and keeping the ended handle would leave the list spawning for good.
  const int ends = spawnEnds_;
  engine::Routine handle = session_context::DefaultRunner().Add(Spawn(), false);
  if (spawnEnds_ == ends) spawn_ = std::move(handle);
}

void SeasonLeaderboard::EndSpawn() {
  spawn_ = engine::Routine();
  ++spawnEnds_;
}

engine::Routine SeasonLeaderboard::Spawn() {
  std::weak_ptr<bool> alive = alive_;
  if (layout_) layout_->SpawnByKey(static_cast<std::int32_t>(entries_.size()), kRowKey);
  bool waited = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!alive.lock()) co_return;
    if (ListViewGone()) {
      EndSpawn();
      co_return;
    }
    FillRow(static_cast<int>(i));
    // No wait follows the last row: with a batch of 20, 40 entries wait once and 45 wait twice.
    if ((i + 1) % static_cast<std::size_t>(batchSize_) == 0 && i + 1 < entries_.size()) {
      ++spawnWaits_;
      waited = true;
      co_yield engine::WaitForSeconds{kBatchWait};
    }
  }
  if (!alive.lock()) co_return;
  EndSpawn();
  if (ListViewGone()) co_return;
  // The saved offset is restored only for a list filled in one go; after a wait the player may
  // already have scrolled.
  if (!waited && layout_) layout_->SetScrollOffset(savedOffset_);
}

void SeasonLeaderboard::FillRow(int index) {
  if (!layout_) return;
  const engine::Ref<PanelBase> child = layout_->CreateChild(true, kRowKey);
  auto* row = dynamic_cast<LeaderboardRowView*>(child.get());
  if (!row) return;
  row->gameObject()->SetActive(true);
  row->ResetRow();
  const auto& entry = entries_[static_cast<std::size_t>(index)];
  // The row gets a pointer into entries_, which the next Build replaces, so it holds good only
  // until then.
  row->SetEntry(entry ? &*entry : nullptr);
  for (int boundary : boundaries_) {
    if (boundary == index) row->ShowRewardBoundary(true);
  }
}

}  // namespace riposte
