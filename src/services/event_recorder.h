#pragma once
// The recorder of play sessions: a JSON cache file in the cache folder holds one record per
// session (the player's values when it started and when it was last paused, three counters, an
// event count and the counter events), the current session being the last record. The cache is
// read once when the recorder is made (a damaged or unreadable file gives an empty object) and
// saved whole through the one atomic write. A resume after a pause of at least ResumeGap seconds
// ends the session: the finished one is reported to the event journal and the next begins.
// Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/json/json_node.h"
#include "platform/engine/event.h"

namespace riposte {

class EventRecorder {
 public:
  static constexpr const char* kCacheFileName = "events.json";
  static constexpr int64_t kDefaultResumeGap = 900;
  // A cache file is outside input: a longer one counts as damaged.
  static constexpr std::size_t kMaxCacheBytes = 1024 * 1024;
  // Bounds that keep a written cache well within kMaxCacheBytes: records kept (oldest go
  // first), counter events per record and bytes of a counter event's texts.
  static constexpr std::size_t kMaxRecords = 16;
  static constexpr std::size_t kMaxCounterEvents = 200;
  static constexpr std::size_t kMaxCounterTextBytes = 256;

  // Keys of the cache.
  static constexpr const char* kRecordsKey = "sessions";
  static constexpr const char* kGemsKey = "gems";
  static constexpr const char* kTimeKey = "time";
  static constexpr const char* kLevelKey = "level";
  static constexpr const char* kCoinsKey = "coins";
  static constexpr const char* kExperienceKey = "experience";
  static constexpr const char* kCappedKey = "energy";
  static constexpr const char* kCounterAKey = "gemVideos";
  static constexpr const char* kCounterBKey = "ticketVideos";
  static constexpr const char* kCounterCKey = "grantedGems";
  static constexpr const char* kEventCountKey = "eventCount";
  static constexpr const char* kPlayTimeKey = "playTime";
  static constexpr const char* kMarkerKey = "marker";
  static constexpr const char* kNoteKey = "note";
  static constexpr const char* kNumberKey = "number";
  static constexpr const char* kHolderKey = "counters";
  static constexpr const char* kCounterEventsKey = "events";
  static constexpr const char* kNameKey = "name";
  static constexpr const char* kValueKey = "value";
  static constexpr const char* kMarkerText = "session";
  // The session summary's journal kind and the names of its three counters.
  static constexpr int kSessionStartKind = 1;
  static constexpr int kSessionSummaryKind = 8;
  static constexpr const char* kSummaryA = "gem_videos";
  static constexpr const char* kSummaryB = "ticket_videos";
  static constexpr const char* kSummaryC = "granted_gems";

  static EventRecorder& Instance();
  static void ResetForTests();

  // The cache text as the recorder takes it: never null; an object when the text does not
  // parse or holds no value.
  static JsonNode::Ptr ParseCache(std::string_view text);
  // The records array of a cache root and its current record, each made (or put in place of a
  // node of another shape) when missing; the root becomes an object when it is none.
  static JsonNode::Ptr RecordsOf(JsonNode::Ptr& root);
  static JsonNode::Ptr CurrentRecordOf(JsonNode::Ptr& root);
  static std::string CacheFilePath();
  void LoadCache();
  void OnPause(bool paused);

  // Sessions: a new record (filled when a profile is loaded) and its start journalled; the
  // end updates the record, reports and starts the next.
  void StartSession();
  void EndSession();
  // The oldest record's summary journalled when it counted an event; that record then goes.
  void Report();
  // The report and the next session's start, the cache written once.
  void ReportAndStartSession();
  // The current record: the last one, made when there is none.
  JsonNode::Ptr BuildRecord();
  // Updates the current record and saves the cache; false (logged) when it was not written.
  bool WriteCache();

  void AddCounterA(int32_t amount);
  void AddCounterB(int32_t amount);
  void AddCounterC(int32_t amount);
  // The names the game's callers use for the three counters.
  void AddGemVideos(int32_t count) { AddCounterA(count); }
  void AddTicketVideos(int32_t count) { AddCounterB(count); }
  void AddGrantedGems(int64_t count);
  int32_t EventCount();
  void CountEvent();
  // A counter event with the player's values of the moment; nothing without a profile.
  void BuildCounterEvent(const std::string& name, const std::string& value);
  void AddPlayTime(float seconds) { playTime_ += seconds; }

  engine::Event<> SessionStarting;
  engine::Event<> SessionStarted;
  engine::Event<> SessionEnding;
  engine::Event<> SessionEnded;

  JsonNode::Ptr Events;
  int64_t PausedAt = 0;
  int64_t ResumeGap = kDefaultResumeGap;
  float PlayTime() const { return playTime_; }
  // Sessions begun by this process.
  int32_t Sessions() const { return sessions_; }

  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;
  ~EventRecorder();

 private:
  EventRecorder();
  JsonNode::Ptr Records();
  void AppendRecord();
  void ReportEnded();
  void InitRecord(const JsonNode::Ptr& record);
  void UpdateRecord(const JsonNode::Ptr& record);
  void AddTo(const char* key, int32_t amount);
  static void Raise(engine::Event<>& event, const char* name);

  int32_t sessions_ = 0;
  float playTime_ = 0.0f;
};

}  // namespace riposte
