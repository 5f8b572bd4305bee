#pragma once
// The clan season leaderboard: a rows message (clan ids and ratings) becomes entries of
// competition places over the clans the short clan cache knows (900, 800, 800, 700: 1, 2, 2, 4;
// a rating of 0 or less shows place 0), with a spacer at each end when asked, and one row marked
// for its expanded view: the server's position of the first clan placed at the first badge
// tier's bound. A list only builds while its host says it is the clans list on screen.
// The rows are created in batches: a run creates up to
// UiTuning::RowsPerFrame rows (read again after every batch, so a developer command can change
// it), then waits 1/60 s of real time before the next batch. A run whose view is closing stops
// at the next row. Only a run that never waited puts the view back at its remembered scroll
// offset. The list stops a running run before it starts the next. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/routine.h"

namespace riposte {

namespace protocol {
class ShortClan;
class ShortClans;
class SeasonLeaderboardRows;
}

class ClanLeaderboardList {
 public:
  // The wait after a batch, in seconds of real time.
  static constexpr float kBatchWait = 0.016666668f;

  struct Entry {
    std::int32_t place = 0;
    std::shared_ptr<const protocol::ShortClan> clan;
  };

  // What the list draws into: its owning view, the pooled row views and the scroll position.
  class View {
   public:
    virtual ~View() = default;
    virtual bool IsClosing() const = 0;
    // At least this many pooled row views ready.
    virtual void PrepareRows(std::int32_t count) = 0;
    virtual void SpawnRow(std::int32_t index, const Entry& entry) = 0;
    virtual void RestoreScroll(float offset) = 0;
    // The row last spawned shows its expanded view.
    virtual void ExpandRow(std::int32_t index) { (void)index; }
    // Every row back to the pool.
    virtual void ClearRows() {}
    // The current scroll position when there are rows to scroll.
    virtual std::optional<float> ScrollOffset() const { return std::nullopt; }
  };
  using Rows = std::shared_ptr<const protocol::SeasonLeaderboardRows>;
  using ClanLookup = std::function<std::shared_ptr<protocol::ShortClan>(std::int64_t clanId)>;
  // Asks for the clans of the ids; the answer calls the completion (maybe at once).
  using ClansRequest = std::function<void(const std::vector<std::int64_t>& ids, std::function<void()> completion)>;
  // Whether the list may build now; unset: always.
  using ShownTest = std::function<bool(const ClanLeaderboardList&)>;

  explicit ClanLeaderboardList(std::shared_ptr<View> view, bool spacerRows = false)
      : view_(std::move(view)), spacerRows_(spacerRows) {}
  ~ClanLeaderboardList();
  ClanLeaderboardList(const ClanLeaderboardList&) = delete;
  ClanLeaderboardList& operator=(const ClanLeaderboardList&) = delete;

  std::vector<Entry> entries;
  // Server positions whose row is shown expanded (one at most).
  std::vector<std::int32_t> marked;
  float scrollOffset = 0.0f;

  // Null lookup and request: the online services' short clan cache. Null runner: the game's.
  void SetSources(ClanLookup lookup, ClansRequest request) {
    lookup_ = std::move(lookup);
    request_ = std::move(request);
  }
  void SetRunner(IJobRunner* runner) { fillRunner_ = runner; }
  // The clock the fill's time budget is measured with, in milliseconds: the steady clock unless
  // a test puts its own in.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double NowMs() const;
  void SetShownTest(ShownTest test) { shownTest_ = std::move(test); }

  // The rows of the shown season: a new message asks for its clans and builds on the answer; the
  // same message again (or one without rows) fills from the entries as they are.
  void SetRows(Rows rows, std::function<void()> done);
  // The clans' answer: entries and mark, then the fill.
  void Build();
  // The places and the mark of rows over the clans found; the found clans take the rows' ratings.
  static void MakeEntries(const protocol::SeasonLeaderboardRows& rows, const ClanLookup& lookup, bool spacerRows,
                          std::uint32_t tierBound, std::vector<Entry>& entries, std::vector<std::int32_t>& marked);
  void StartFill();
  void StopFill() { StopSpawning(); }
  void ClearRows();
  void FillRow(std::int32_t index);
  bool IsEmpty() const { return entries.empty(); }
  void SaveScrollOffset();
  const Rows& LastRows() const { return rows_; }
  int LookupsAsked() const { return lookupsAsked_; }

  // One run: a routine of one step per frame; the list must outlive it.
  engine::Routine SpawnRows();
  // Stops a running run, then hands a new one to the runner.
  void StartSpawning(IJobRunner& runner);
  // Takes the running run off its runner and forgets it.
  void StopSpawning();
  bool IsSpawning() const { return static_cast<bool>(handle_); }

  View& GetView() const { return *view_; }

 private:
  class Run;
  static std::uint32_t FirstTierBound();
  void RaiseDone();

  std::shared_ptr<View> view_;
  bool spacerRows_ = false;
  Rows rows_;
  std::function<void()> done_;
  ClanLookup lookup_;
  ClansRequest request_;
  ShownTest shownTest_;
  IJobRunner* fillRunner_ = nullptr;
  int lookupsAsked_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  IJobRunner* runner_ = nullptr;
  std::function<double()> clock_;
  engine::Routine handle_;
  int stops_ = 0;
};

}  // namespace riposte
