/*
 * Turns a leaderboard message into placed entries and spawns their rows over several frames.
 * SetRows asks for the clans of a new message, and the answer enters Build, which makes the
 * entries and starts the fill. StartFill stops the old run, empties the view and hands a new Run
 * to the runner; each row then comes back through FillRow. The done callback follows the start of
 * the fill, not its last row.
 */
#include "online/lists/clan_leaderboard_list.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/short_clan_cache.h"
#include "online/session/session_context.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "rules/ui_tuning.h"

namespace riposte {

// The step machine of one run: state 0 before the first step, 1 while waiting after a batch,
// -1 while a step runs and after the end.
class ClanLeaderboardList::Run : public engine::Enumerator {
 public:
  explicit Run(ClanLeaderboardList& list) : list_(list) {}

  bool MoveNext() override {
    const int state = state_;
    state_ = -1;
    if (state == 0) {
      list_.GetView().PrepareRows(static_cast<std::int32_t>(list_.entries.size()));
      batch_ = UiTuning::RowsPerFrame();
      index_ = 0;
      createdInBatch_ = 0;
      waited_ = false;
    } else if (state == 1) {
      // The row at index_ was made before the wait: after a batch of rows 0 to 2 index_ is still
      // 2, and the next step goes on at 3.
      ++index_;
    } else {
      return false;
    }
    const double budget = UiTuning::FillBudgetMs();
    const double start = budget > 0.0 ? list_.NowMs() : 0.0;
    while (index_ < static_cast<std::int32_t>(list_.entries.size())) {
      if (list_.GetView().IsClosing()) {
        list_.StopSpawning();
        return false;
      }
      list_.FillRow(index_);
      ++createdInBatch_;
      // A step past its time ends its batch early: the frame stays within its budget.
      const bool late = budget > 0.0 && list_.NowMs() - start >= budget;
      // The test follows the row, so a tiny time budget or a batch size of 0 still moves the fill
      // on by a row at a time.
      if (createdInBatch_ < batch_ && !late) {
        ++index_;
        continue;
      }
      // A full batch waits even when it held the last row: within the time budget and with a batch
      // size of 10, 10 entries wait once and leave the scroll alone, while 9 finish in one step
      // and restore it.
      waited_ = true;
      batch_ = UiTuning::RowsPerFrame();
      createdInBatch_ = 0;
      current_ = engine::WaitForSecondsRealtime{kBatchWait};
      // Dispose may have come during this step; the state then stays -1 and the run cannot resume.
      if (!disposing_) state_ = 1;
      return true;
    }
    list_.StopSpawning();
    if (list_.GetView().IsClosing()) return false;
    if (!waited_) list_.GetView().RestoreScroll(list_.scrollOffset);
    state_ = -1;
    return false;
  }

  engine::Yield Current() const override { return current_; }

  void Dispose() override {
    disposing_ = true;
    state_ = -1;
  }

 private:
  ClanLeaderboardList& list_;
  int state_ = 0;
  engine::Yield current_;
  bool disposing_ = false;
  std::int32_t index_ = 0;
  std::int32_t batch_ = 0;
  std::int32_t createdInBatch_ = 0;
  bool waited_ = false;
};

ClanLeaderboardList::~ClanLeaderboardList() {
  // An answer still under way finds its weak pointer dead and leaves the destroyed list alone. The
  // run holds a reference to the list, so it is taken off its runner here too.
  alive_.reset();
  StopSpawning();
}

void ClanLeaderboardList::RaiseDone() {
  if (done_) done_();
}

std::uint32_t ClanLeaderboardList::FirstTierBound() {
  const auto content = GameContent::Service();
  const auto table = content ? content->GetSeasonTable() : nullptr;
  return table ? table->FirstTierKey() : 0;
}

void ClanLeaderboardList::SetRows(Rows rows, std::function<void()> done) {
  StopFill();
  done_ = std::move(done);
  // Rows still on their way: the loaded rows come back here.
  if (!rows) return;
  if (rows != rows_) {
    rows_ = std::move(rows);
    std::vector<std::int64_t> ids;
    ids.reserve(rows_->get_items().size());
    for (const auto& row : rows_->get_items()) {
      if (row) ids.push_back(row->get_id());
    }
    if (!ids.empty()) {
      ClearRows();
      ++lookupsAsked_;
      std::weak_ptr<bool> alive = alive_;
      // The answer carries no rows: Build reads rows_ when it is called, so a late answer to an
      // earlier message builds from the newest one.
      auto completion = [this, alive] {
        if (alive.lock()) Build();
      };
      if (request_) {
        request_(ids, std::move(completion));
      } else if (const auto cache = ShortClanCache::Current()) {
        protocol::ClanIdList request;
        request.get_id() = ids;
        cache->GetShortClans(request, [completion](std::shared_ptr<const protocol::ShortClans>) { completion(); });
      } else {
        completion();
      }
      return;
    }
  }
  StartFill();
  RaiseDone();
}

void ClanLeaderboardList::MakeEntries(const protocol::SeasonLeaderboardRows& rows, const ClanLookup& lookup,
                                      bool spacerRows, std::uint32_t tierBound, std::vector<Entry>& entries,
                                      std::vector<std::int32_t>& marked) {
  entries.clear();
  marked.clear();
  const auto& items = rows.get_items();
  if (items.empty()) return;
  if (spacerRows) entries.push_back({-1, nullptr});
  std::int32_t count = 0;
  std::int32_t previous = 0;
  const std::size_t first = entries.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    std::shared_ptr<protocol::ShortClan> clan = lookup ? lookup(items[i]->get_id()) : nullptr;
    // An unknown clan takes no place: for 900, unknown, 700 the places are 1 and 2.
    if (!clan) continue;
    const std::int32_t rating = items[i]->get_rating();
    clan->set_rating(rating);
    ++count;
    std::int32_t place = count;
    if (entries.size() > first && entries.back().clan && entries.back().clan->get_rating() == rating) place = previous;
    if (place >= 0 && static_cast<std::uint32_t>(place) >= tierBound && marked.empty()) {
      marked.push_back(static_cast<std::int32_t>(i));
    }
    // Kept for a tie with the next clan: ratings 500, 0, 0 give places 1, 0, 0, as the second 0
    // takes over the place of the first.
    previous = rating <= 0 ? 0 : place;
    entries.push_back({previous, std::move(clan)});
  }
  if (spacerRows) entries.push_back({-1, nullptr});
}

void ClanLeaderboardList::Build() {
  if (!view_ || view_->IsClosing()) return;
  // A list that is not shown leaves here with its entries untouched and done_ not raised.
  if (shownTest_ && !shownTest_(*this)) {
    StopFill();
    return;
  }
  ClanLookup lookup = lookup_;
  if (!lookup) {
    const auto cache = ShortClanCache::Current();
    lookup = [cache](std::int64_t id) { return cache ? cache->Get(id) : nullptr; };
  }
  if (rows_) {
    MakeEntries(*rows_, lookup, spacerRows_, FirstTierBound(), entries, marked);
  } else {
    entries.clear();
    marked.clear();
  }
  StartFill();
  RaiseDone();
}

void ClanLeaderboardList::StartFill() {
  StopFill();
  ClearRows();
  StartSpawning(fillRunner_ ? *fillRunner_ : session_context::DefaultRunner());
}

void ClanLeaderboardList::ClearRows() {
  if (view_) view_->ClearRows();
}

void ClanLeaderboardList::FillRow(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
  view_->SpawnRow(index, entries[static_cast<std::size_t>(index)]);
  if (std::find(marked.begin(), marked.end(), index) != marked.end()) view_->ExpandRow(index);
}

void ClanLeaderboardList::SaveScrollOffset() {
  if (!view_) return;
  if (const auto offset = view_->ScrollOffset()) scrollOffset = *offset;
}

double ClanLeaderboardList::NowMs() const {
  if (clock_) return clock_();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

engine::Routine ClanLeaderboardList::SpawnRows() {
  return engine::Routine::FromEnumerator(std::make_shared<Run>(*this));
}

void ClanLeaderboardList::StartSpawning(IJobRunner& runner) {
  StopSpawning();
  // Set before Add, since a run ending within its first step calls StopSpawning, which must be
  // able to clear it.
  runner_ = &runner;
  // The first batch at once, as the players list does; the rest on the runner's frames. A run
  // that ended within its first step stopped itself already: its handle is not kept.
  const int stops = stops_;
  engine::Routine handle = runner.Add(SpawnRows(), false);
  // With stops_ at 5 before Add, a run that ends inside it raises the count to 6; the finished
  // handle is dropped and IsSpawning stays false.
  if (stops_ == stops) handle_ = std::move(handle);
}

void ClanLeaderboardList::StopSpawning() {
  ++stops_;
  // Both members are emptied before Remove, so a call back into this method finds nothing left to
  // remove.
  engine::Routine handle = std::move(handle_);
  handle_ = engine::Routine();
  IJobRunner* runner = runner_;
  runner_ = nullptr;
  if (handle && runner != nullptr) runner->Remove(handle);
}

}  // namespace riposte
