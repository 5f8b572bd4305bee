#pragma once
// A season's players list: the server's rows grouped by rating (groups in the order their
// ratings first occur), competition places over the players the cache knows, the own entry,
// the reward boundary, and the row views spawned a batch per frame. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/seasons/leaderboard_entry.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "protocol/player_messages.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class LayoutContainer;
class LeaderboardListView;

// What a leaderboard list fills: a row view of one entry, or of a spacer (null).
class LeaderboardRowView : public PanelBase {
 public:
  virtual void ResetRow() {}
  virtual void SetEntry(const LeaderboardEntry* entry) { (void)entry; }
  virtual void ShowRewardBoundary(bool shown) { (void)shown; }
};

class SeasonLeaderboard {
 public:
  static constexpr const char* kRowKey = "SeasonLeaderboardRow";
  // A frame of the spawn's wait between batches.
  static constexpr float kBatchWait = 0.016666668f;
  using Row = std::shared_ptr<protocol::SeasonLeaderboardRow>;
  // Rows of one rating, in the server's order.
  using Group = std::pair<std::int32_t, std::vector<Row>>;
  // A spacer is an absent entry.
  using Entries = std::vector<std::optional<LeaderboardEntry>>;
  using FindPlayer = std::function<std::shared_ptr<const protocol::ShortPlayer>(std::int64_t)>;
  // Whether the list may build now (its host shows it); unset: always.
  using ShownTest = std::function<bool(const SeasonLeaderboard&)>;

  SeasonLeaderboard(engine::Ref<LeaderboardListView> listView, engine::Ref<LayoutContainer> layout,
                    engine::Ref<LeaderboardRowView> rowTemplate, bool spacers);
  ~SeasonLeaderboard();
  SeasonLeaderboard(const SeasonLeaderboard&) = delete;
  SeasonLeaderboard& operator=(const SeasonLeaderboard&) = delete;

  void SetRows(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows, std::function<void()> built = nullptr);
  void StopSpawning();
  bool IsEmpty() const;
  void SaveScrollOffset();
  // 0 or less: no limit (spacers count).
  void SetMaxEntries(int maximum) { maximum_ = maximum; }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  void CallBuilt() {
    if (built_) built_();
  }
  void SetShownTest(ShownTest test) { shownTest_ = std::move(test); }
  // The batch size of the spawn (the game's shared one unless set).
  void SetBatchSize(int size) { batchSize_ = size > 0 ? size : 1; }

  // A spacer entry when spacers are on and the maximum allows.
  void AddSpacer();
  const Entries& GetEntries() const { return entries_; }
  const std::vector<int>& BoundaryIndices() const { return boundaries_; }
  int FindOwnIndex() const;
  bool IsSpawning() const { return static_cast<bool>(spawn_); }
  // Frames the last spawn waited between batches.
  int SpawnWaits() const { return spawnWaits_; }

  // Groups the rows with a rating of 1 or more.
  static std::vector<Group> GroupRows(const protocol::SeasonLeaderboardRows& rows);
  // The entries of the groups: competition places over the cached players, a spacer at each end
  // when asked, at most `maximum` entries when above 0.
  static Entries Rebuild(const std::vector<Group>& groups, const FindPlayer& find, std::int64_t ownId, bool spacers,
                         int maximum);
  // The first non-spacer entry placed at or beyond the first bound, when more than one entry
  // is not a spacer.
  static std::vector<int> MarkRewardBoundary(const Entries& entries, std::uint32_t firstBound);

 private:
  void Build();
  void StartSpawning();
  void FillRow(int index);
  engine::Routine Spawn();
  void EndSpawn();
  bool ListViewGone() const;

  engine::Ref<LeaderboardListView> listView_;
  engine::Ref<LayoutContainer> layout_;
  engine::Ref<LeaderboardRowView> rowTemplate_;
  std::shared_ptr<const protocol::SeasonLeaderboardRows> rows_;
  std::vector<int> boundaries_;
  std::vector<Group> groups_;
  Entries entries_;
  int maximum_ = -1;
  bool spacers_ = false;
  engine::Routine spawn_;
  std::function<void()> built_;
  float savedOffset_ = 0.0f;
  bool scrolledToOwn_ = false;
  ShownTest shownTest_;
  int batchSize_;
  int spawnWaits_ = 0;
  // Counts the spawns that ended on their own.
  int spawnEnds_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
