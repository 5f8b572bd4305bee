#include "online/lists/clan_leaderboard_list.h"

#include <stdexcept>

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
      ++index_;
    } else {
      return false;
    }
    while (index_ < static_cast<std::int32_t>(list_.entries.size())) {
      if (list_.GetView().IsClosing()) {
        list_.StopSpawning();
        return false;
      }
      list_.GetView().SpawnRow(index_, list_.entries[static_cast<std::size_t>(index_)]);
      ++createdInBatch_;
      if (createdInBatch_ < batch_) {
        ++index_;
        continue;
      }
      waited_ = true;
      batch_ = UiTuning::RowsPerFrame();
      createdInBatch_ = 0;
      current_ = engine::WaitForSecondsRealtime{kBatchWait};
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

ClanLeaderboardList::~ClanLeaderboardList() { StopSpawning(); }

engine::Routine ClanLeaderboardList::SpawnRows() {
  return engine::Routine::FromEnumerator(std::make_shared<Run>(*this));
}

void ClanLeaderboardList::StartSpawning(IJobRunner& runner) {
  StopSpawning();
  runner_ = &runner;
  handle_ = runner.Add(SpawnRows());
}

void ClanLeaderboardList::StopSpawning() {
  engine::Routine handle = std::move(handle_);
  handle_ = engine::Routine();
  IJobRunner* runner = runner_;
  runner_ = nullptr;
  if (handle && runner != nullptr) runner->Remove(handle);
}

}  // namespace riposte
