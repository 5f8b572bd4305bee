#pragma once
// The event journal: what happens in the game, one event per line (a kind and named values in
// the order given). Game events go to the primary text and its pending file, store events to
// the secondary text and its file; the journal's counters and last-pause snapshot sit in a
// counters file. Every file is rewritten whole through the one atomic write, and each line file
// keeps only its newest lines within a bound. The events of this process are also kept in
// memory, oldest dropped first beyond a bound. File errors are logged and the journal keeps
// working from memory. Main thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/journal_values.h"
#include "foundation/event_hub.h"

namespace riposte {

struct JournalEvent {
  int kind = 0;
  // The store's events go to the journal's second text.
  bool secondary = false;
  JournalValues values;
  // The line written for it: the analytics line, or the plain form (FormatLine) when no
  // analytics line is built (no profile, a kind without one).
  std::string line;
};

// The counters file's values, in the file's order.
struct JournalCounters {
  static constexpr const char* kDefaultMarker = "none";

  int32_t sequence = 0;
  int32_t lightSequence = 0;
  int32_t spare = 0;
  int32_t summaryCount = 0;
  int32_t sessionFights = 0;
  int32_t sessionSeconds = 0;
  int64_t snapshotCurrencyA = 0;
  int64_t snapshotTime = 0;
  int32_t snapshotLevel = 0;
  int64_t snapshotCurrencyB = 0;
  uint32_t snapshotExperience = 0;
  int32_t snapshotCapped = 0;
  int32_t spareValue = 0;
  std::string snapshotMarker = kDefaultMarker;
  std::string snapshotNote;
  int32_t snapshotNumber = 0;
  int64_t pendingOffset = 0;
  int64_t secondaryOffset = 0;

  bool operator==(const JournalCounters&) const = default;
};

class EventJournal {
 public:
  // Kinds the game records.
  static constexpr int kFightFinished = 2;
  static constexpr int kLevelUp = 5;
  // The names of the first kinds; kind 3 and every other kind have none (the empty text).
  static std::string KindName(int kind);

  static constexpr const char* kFolderName = "journal/";
  static constexpr const char* kPendingFile = "events.log";
  static constexpr const char* kSecondaryFile = "store_events.log";
  static constexpr const char* kCountersFile = "counters.xml";

  // Bounds: events kept in memory, values per event and bytes per name or value (longer ones
  // are cut), bytes kept per line file, and the largest counters file read.
  static constexpr std::size_t kMaxEvents = 1000;
  static constexpr std::size_t kMaxValues = 64;
  static constexpr std::size_t kMaxTextBytes = 2048;
  static constexpr std::size_t kMaxLineFileBytes = 256 * 1024;
  static constexpr std::size_t kMaxCountersBytes = 64 * 1024;

  // The process's journal, created on first use: in memory only until the file paths are
  // known, then in the cache's journal folder.
  static EventJournal& Instance();

  // A journal over a folder ("" keeps it in memory only); loads the counters file.
  explicit EventJournal(std::string folder);
  ~EventJournal();
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  // A game event: appended to the primary text and its file.
  void Add(int kind, JournalValues values);
  // A store event: the same for the secondary text.
  void AddSecondary(int kind, JournalValues values);

  // This process's events, oldest first, and how many older ones were dropped.
  const std::deque<JournalEvent>& Events() const { return events_; }
  std::size_t DroppedCount() const { return dropped_; }

  // Add one, save the counters, answer the new number.
  int32_t NextSequence();
  int32_t NextLightSequence();
  int32_t GetSummaryCount() const { return counters_.summaryCount; }
  void SetSummaryCount(int32_t value);
  int32_t GetSessionFights() const { return counters_.sessionFights; }
  void SetSessionFights(int32_t value);
  int32_t GetSessionSeconds() const { return counters_.sessionSeconds; }
  void SetSessionSeconds(int32_t value);
  const JournalCounters& Counters() const { return counters_; }
  // Watched videos and the gems they gave, this session.
  int32_t GetVideoCount() const { return video_count_; }
  void CountVideo() { ++video_count_; }
  int32_t GetVideoGemCount() const { return video_gem_count_; }
  void CountVideoGem() { ++video_gem_count_; }

  // The application's pause: the player's values of the moment (none without a profile) and
  // the time become the snapshot, saved. Resuming changes nothing here.
  void OnPause(bool paused);
  void TakeSnapshot();

  // The counters file: false (logged) when it could not be written; the old file stays. A
  // journal without a folder has nothing to write.
  bool Save();
  // A missing or unreadable file resets the counters (the offsets stay).
  void Load();

  const std::string& Folder() const { return folder_; }

  // The start reply's switches for the uploads of the two line files, and its ask to send
  // everything kept.
  void SetUploadSwitch(bool on) { upload_switch_ = on; }
  bool UploadSwitch() const { return upload_switch_; }
  void SetSecondarySwitch(bool on) { secondary_switch_ = on; }
  bool SecondarySwitch() const { return secondary_switch_; }
  void UploadAll() { ++upload_all_requests_; }
  int UploadAllRequests() const { return upload_all_requests_; }

  // The hub's once-a-second tick: one more second of this session's play, in memory (the next
  // save writes it); it stops at the largest count.
  void OnTick();
  // Listens to this hub's tick from now on, leaving the one followed before; the same live hub
  // again changes nothing, a null one only leaves.
  void FollowHub(const engine::Ref<EventHub>& hub);
  bool FollowsHub() const { return static_cast<bool>(tick_hub_); }

  // The plain line of an event: a one-line JSON object of the kind and the values' text forms
  // in order.
  static std::string FormatLine(const JournalEvent& event);
  // Plain values of the game's journal calls: "name=value" keeps its name, any other value is
  // named by its position ("1", "2", ...).
  static JournalValues NameValues(const std::vector<std::string>& values);

  // The counters document and its reader. The reader refuses texts over kMaxCountersBytes and
  // documents without the root; a missing or bad number reads 0, and the time and the offsets
  // beyond 32 bits read 0.
  static std::string WriteCounters(const JournalCounters& counters);
  static std::optional<JournalCounters> ParseCounters(std::string_view text, std::string* error = nullptr);

 private:
  void Record(int kind, bool secondary, JournalValues values);
  void FlushLine(const char* file, const std::string& line);
  void ResetCounters();
  std::string PathOf(const char* file) const;
  void OnHubTick(HubEvent& event);
  void LeaveHub();

  std::string folder_;
  JournalCounters counters_;
  std::deque<JournalEvent> events_;
  std::size_t dropped_ = 0;
  int32_t video_count_ = 0;
  int32_t video_gem_count_ = 0;
  engine::Ref<EventHub> tick_hub_;
  bool upload_switch_ = false;
  bool secondary_switch_ = false;
  int upload_all_requests_ = 0;
};

}  // namespace riposte
