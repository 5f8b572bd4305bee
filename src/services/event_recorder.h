#pragma once
// The recorder of analytics events: its events live in a JSON cache file in the cache folder,
// read once when the recorder is made (a damaged or unreadable file gives an empty object). A
// pause of at least ResumeGap seconds starts a new recording session on resume. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/json/json_node.h"

namespace riposte {

class EventRecorder {
 public:
  static constexpr const char* kCacheFileName = "events.json";
  static constexpr int64_t kDefaultResumeGap = 900;
  // A cache file is outside input: a longer one counts as damaged.
  static constexpr std::size_t kMaxCacheBytes = 1024 * 1024;

  static EventRecorder& Instance();
  static void ResetForTests();

  // The cache text as the recorder takes it: never null; an object when the text does not
  // parse or holds no value.
  static JsonNode::Ptr ParseCache(std::string_view text);
  static std::string CacheFilePath();
  void LoadCache();
  void OnPause(bool paused);
  // The service start-up: the previous session is reported (nothing counts events yet, so
  // nothing is journalled), then a new one starts, journalled as a session start.
  void Report();
  void StartSession();

  JsonNode::Ptr Events;
  int64_t PausedAt = 0;
  int64_t ResumeGap = kDefaultResumeGap;
  int32_t Sessions() const { return sessions_; }

  // The video and gem counts of the session.
  void AddGemVideos(int32_t count) { gemVideos_ += count; }
  void AddTicketVideos(int32_t count) { ticketVideos_ += count; }
  void AddGrantedGems(int64_t count) { grantedGems_ += count; }
  int32_t GemVideos() const { return gemVideos_; }
  int32_t TicketVideos() const { return ticketVideos_; }
  int64_t GrantedGems() const { return grantedGems_; }

  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;
  ~EventRecorder();

 private:
  EventRecorder();

  int32_t sessions_ = 1;
  int32_t gemVideos_ = 0;
  int32_t ticketVideos_ = 0;
  int64_t grantedGems_ = 0;
};

}  // namespace riposte
