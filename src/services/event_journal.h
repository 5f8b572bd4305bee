#pragma once
// The event journal: what happens in the game, one event per line (a kind and named values in
// the order given). Game events and the connection events go to the primary buffer and its
// pending file, store events to the secondary buffer and its file; each line is appended to its
// file at once (a line that cannot be written waits in its buffer for the next flush), and a
// file past its bound is trimmed to its newest lines by the one atomic write. The counters and
// the last-pause snapshot sit in a counters file, saved whole by the atomic write. Once the
// back office switches uploads on, the files go out in chunks of whole lines; what it confirms
// of the pending file is kept in the archive file. The events of this process are also kept in
// memory, oldest dropped first beyond a bound. The counters change many times a second and
// matter less than the profile: a change waits in memory for the next save point (a pause, the
// quit, an upload's offset, the journal's end) or for kSaveTicks of the hub's tick, whichever
// comes first, and all that waits goes in one write. Main thread.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/journal_values.h"
#include "foundation/event_hub.h"
#include "platform/engine/fd.h"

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

// What the journal reaches outside itself: the back office's chunk post, the online probe,
// the end of the frame, the device's language and the clock. Tests put their own in.
struct JournalTransport {
  using Done = std::function<void(bool success, const std::string& reply)>;
  std::function<void(const std::string& chunk, const std::string& kind, Done done)> send;
  std::function<bool()> online;
  std::function<void(std::function<void()> action)> nextFrame;
  std::function<std::string()> language;
  // Unix seconds.
  std::function<int64_t()> now;
};

class EventJournal {
 public:
  // Kinds the game records.
  static constexpr int kFightFinished = 2;
  static constexpr int kLevelUp = 5;
  static constexpr int kConnectionProblem = 13;
  // The names of the online session's connection events by id; id 3 and any id outside 0 to 7
  // have none (the empty text), so nothing is recorded for them.
  static std::string KindName(int id);
  // A connection event by this name (any case) is never recorded; nor a timed-out request whose
  // command starts with the reserved prefix.
  static constexpr std::string_view kIgnoredEventName = "Ping";
  static constexpr std::string_view kReservedCommandPrefix = "Spare";
  // Keys of a connection event's values.
  static constexpr const char* kProblemKey = "problem";
  static constexpr const char* kLanguageKey = "language";

  static constexpr const char* kFolderName = "journal/";
  static constexpr const char* kPendingFile = "events.log";
  static constexpr const char* kSecondaryFile = "store_events.log";
  static constexpr const char* kArchiveFile = "archive.log";
  static constexpr const char* kCountersFile = "counters.xml";

  // Bounds: events kept in memory, values per event and bytes per name or value (longer ones
  // are cut), bytes kept per line file (a trim keeps the newest lines within kTrimmedBytes),
  // bytes a buffer holds while its file cannot be written, and the largest counters file read.
  static constexpr std::size_t kMaxEvents = 1000;
  static constexpr std::size_t kMaxValues = 64;
  static constexpr std::size_t kMaxTextBytes = 2048;
  static constexpr std::size_t kMaxLineFileBytes = 16 * 1024 * 1024;
  static constexpr std::size_t kTrimmedBytes = kMaxLineFileBytes / 4 * 3;
  static constexpr std::size_t kMaxBufferBytes = 1024 * 1024;
  static constexpr std::size_t kMaxCountersBytes = 64 * 1024;

  // Uploads: a chunk holds whole lines up to the first that brings it to kChunkBytes or more;
  // a resume this long after the last upload start uploads again.
  static constexpr std::size_t kChunkBytes = 2'000'000;
  static constexpr int64_t kResumeUploadSeconds = 900'001;
  // The upload switches: 0 off, 1 on, 2 not known yet (until the start reply).
  static constexpr int32_t kSwitchOff = 0;
  static constexpr int32_t kSwitchOn = 1;
  static constexpr int32_t kSwitchUnknown = 2;
  // The kind texts of the three channels' chunks (settings; SetKindTexts changes them).
  static constexpr const char* kPendingKind = "journal";
  static constexpr const char* kSecondaryKind = "store_journal";
  static constexpr const char* kArchiveKind = "journal_archive";
  // The reply key and text of a confirmed chunk.
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kConfirmedText = "ok";
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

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
  // A connection event of the online session by id (named by KindName), or by name; dropped
  // while the game is offline and for an empty or the ignored name.
  void AddById(int id);
  void AddText(const std::string& name);
  // A request that had no answer in time, by its command (empty and reserved ones skipped).
  void AddTimeout(std::string_view command);

  // Uploads. Each channel sends one chunk and the next after a confirmation; a chunk that is not
  // confirmed ends its chain. The primary channel needs switch 1, the secondary its own switch 1,
  // the archive channel none (it first moves the pending file into the archive).
  void Upload();
  void UploadSecondary();
  void UploadAll();
  // On: 1 and an upload; off: 0.
  void SetUploadSwitch(bool on);
  void SetSecondarySwitch(bool on);
  int32_t UploadSwitch() const { return upload_switch_; }
  int32_t SecondarySwitch() const { return secondary_switch_; }
  int64_t LastUploadTime() const { return last_upload_time_; }
  int64_t ArchiveOffset() const { return archive_offset_; }
  void SetKindTexts(std::string pending, std::string secondary, std::string archive);
  // Whether a reply confirms a chunk: a post that succeeded with the service's success status.
  static bool IsConfirmed(bool success, std::string_view reply);
  // Whole lines from `offset`, each with its line feed, up to the first that brings the chunk to
  // `limit` bytes or more; `offset` moves to the end of the last line taken. None (logged, the
  // offset kept) when the file cannot be read; an empty chunk for a missing file or nothing new.
  static std::optional<std::string> ReadChunk(const std::string& path, int64_t& offset, std::size_t limit);

  // The transport in use (the process's by default).
  void SetTransport(JournalTransport transport);
  static JournalTransport DefaultTransport();
  // Lines waiting for their file.
  const std::string& PrimaryBuffer() const { return primary_buffer_; }
  const std::string& SecondaryBuffer() const { return secondary_buffer_; }

  // This process's events, oldest first, and how many older ones were dropped.
  const std::deque<JournalEvent>& Events() const { return events_; }
  std::size_t DroppedCount() const { return dropped_; }

  // Add one, answer the new number; the counters are written at the next save point.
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
  // the time become the snapshot, saved. A resume kResumeUploadSeconds or more after the last
  // upload start uploads.
  void OnPause(bool paused);
  void TakeSnapshot();

  // The counters file: false (logged) when it could not be written; the old file stays. A
  // journal without a folder has nothing to write.
  bool Save();
  // A save point: the counters written when a change waits (true when nothing waits).
  bool Flush();
  bool HasUnsavedCounters() const { return unsaved_; }
  // Hub ticks a changed counter waits at most before it is written.
  static constexpr int kSaveTicks = 5;
  // A missing or unreadable file resets the counters (the offsets stay).
  void Load();

  const std::string& Folder() const { return folder_; }

  // The hub's once-a-second tick: one more second of this session's play, in memory (the next
  // save writes it); it stops at the largest count. Counters changed kSaveTicks ticks ago
  // are written.
  void OnTick();
  // Listens to this hub's tick from now on, leaving the one followed before; the same live hub
  // again changes nothing, a null one only leaves.
  void FollowHub(const engine::Ref<EventHub>& hub);
  bool FollowsHub() const { return static_cast<bool>(tick_hub_); }

  // The plain line of an event: a one-line JSON object of the kind and the values' text forms
  // in order.
  static std::string FormatLine(const JournalEvent& event);
  // The line of a connection event (kind 13, its problem name and the device's language).
  static std::string ConnectionLine(const JournalEvent& event);
  // Plain values of the game's journal calls: "name=value" keeps its name, any other value is
  // named by its position ("1", "2", ...).
  static JournalValues NameValues(const std::vector<std::string>& values);

  // The counters document and its reader. The reader refuses texts over kMaxCountersBytes and
  // documents without the root; a missing or bad number reads 0.
  static std::string WriteCounters(const JournalCounters& counters);
  static std::optional<JournalCounters> ParseCounters(std::string_view text, std::string* error = nullptr);

 private:
  void Record(int kind, bool secondary, JournalValues values);
  void Record(int kind, bool secondary, JournalValues values, std::string (*format)(const JournalEvent& event));
  void AddNamed(const std::string& name);
  void AppendLine(std::string& buffer, const std::string& line);
  // False (logged) when the buffer could not be written; it then keeps its lines.
  bool FlushBuffer(std::string& buffer, const char* file, int64_t& offset);
  void TrimFile(const std::string& path, int64_t& offset);
  // A line file opened for appending in the journal's folder, reached once by the path walk and
  // kept open while it stays in place; -1 with `error`.
  int OpenForAppend(const char* file, std::string& error);
  void UploadFile(const char* file, int64_t& offset, bool save, const std::string& kind,
                  void (EventJournal::*done)(const std::string& chunk));
  void OnUploadDone(const std::string& chunk);
  void OnSecondaryUploadDone(const std::string& chunk);
  void OnUploadAllDone(const std::string& chunk);
  void ContinueUpload();
  void FinishSecondary();
  void MovePendingToArchive();
  void AppendToArchive(const std::string& text);
  void EmptyFile(const char* file);
  void RunNextFrame(void (EventJournal::*action)());
  int64_t Now() const;
  void ResetCounters();
  std::string PathOf(const char* file) const;
  void SaveLater();
  void OnHubTick(HubEvent& event);
  void LeaveHub();

  std::string folder_;
  // The cache root the process's journal took its folder from.
  std::string cache_root_;
  JournalCounters counters_;
  bool unsaved_ = false;
  int ticks_unsaved_ = 0;
  // A journal's end is a save point, but for the process's own (Instance).
  bool flush_at_end_ = true;
  std::deque<JournalEvent> events_;
  std::size_t dropped_ = 0;
  int32_t video_count_ = 0;
  int32_t video_gem_count_ = 0;
  engine::Ref<EventHub> tick_hub_;
  std::string primary_buffer_;
  std::string secondary_buffer_;
  int32_t upload_switch_ = kSwitchUnknown;
  int32_t secondary_switch_ = kSwitchUnknown;
  int64_t last_upload_time_ = 0;
  int64_t archive_offset_ = 0;
  std::string pending_kind_ = kPendingKind;
  std::string secondary_kind_ = kSecondaryKind;
  std::string archive_kind_ = kArchiveKind;
  JournalTransport transport_;
  engine::Fd folder_fd_;
  std::string folder_fd_path_;
  // Replies and next-frame steps that arrive after the journal went find it gone.
  std::shared_ptr<EventJournal*> self_;
};

}  // namespace riposte
