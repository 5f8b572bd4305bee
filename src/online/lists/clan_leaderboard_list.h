#pragma once
// The clan season leaderboard's rows, created in batches: a run creates up to
// UiTuning::RowsPerFrame rows (read again after every batch, so a developer command can change
// it), then waits 1/60 s of real time before the next batch. A run whose view is closing stops
// at the next row. Only a run that never waited puts the view back at its remembered scroll
// offset. The list stops a running run before it starts the next. Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/job_runner.h"
#include "platform/engine/routine.h"

namespace riposte {

namespace protocol {
class ShortClan;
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
  };

  explicit ClanLeaderboardList(std::shared_ptr<View> view) : view_(std::move(view)) {}
  ~ClanLeaderboardList();
  ClanLeaderboardList(const ClanLeaderboardList&) = delete;
  ClanLeaderboardList& operator=(const ClanLeaderboardList&) = delete;

  std::vector<Entry> entries;
  float scrollOffset = 0.0f;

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
  std::shared_ptr<View> view_;
  IJobRunner* runner_ = nullptr;
  engine::Routine handle_;
};

}  // namespace riposte
