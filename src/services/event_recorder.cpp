#include "services/event_recorder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "device/file_utils.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "services/event_journal.h"

namespace riposte {
namespace {

std::unique_ptr<EventRecorder>& Slot() {
  static std::unique_ptr<EventRecorder> recorder;
  return recorder;
}

// Cut at a UTF-8 character boundary.
std::string EventRecorderBounded(std::string text) {
  if (text.size() <= EventRecorder::kMaxCounterTextBytes) return text;
  std::size_t end = EventRecorder::kMaxCounterTextBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// A counter of a record read as an int: a missing or other node counts 0.
int32_t IntOf(const JsonNode::Ptr& record, const char* key) {
  const JsonNode::Ptr node = record->Get(key);
  if (!node || !node->IsNumber()) return 0;
  const double value = node->GetDouble();
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(value);
}

void SetSnapshot(const JsonNode::Ptr& record, const PlayerProfile& profile, int64_t time) {
  record->Set(EventRecorder::kGemsKey, JsonNode::FromLong(profile.GetGems()));
  record->Set(EventRecorder::kTimeKey, JsonNode::FromLong(time));
  record->Set(EventRecorder::kLevelKey, JsonNode::FromInt(profile.GetLevel()));
  record->Set(EventRecorder::kCoinsKey, JsonNode::FromLong(profile.GetCoins()));
  record->Set(EventRecorder::kExperienceKey, JsonNode::FromLong(profile.GetExperience()));
  record->Set(EventRecorder::kCappedKey, JsonNode::FromInt(profile.GetCappedValue()));
}

}  // namespace

EventRecorder& EventRecorder::Instance() {
  if (!Slot()) Slot().reset(new EventRecorder());
  return *Slot();
}

void EventRecorder::ResetForTests() { Slot().reset(); }

EventRecorder::EventRecorder() {
  const std::string folder = FilePaths::GetCacheFile1();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) FileUtils::EnsureDirectory(folder);
  AppRoot::OnPause().Add(this, [this](bool paused) { OnPause(paused); });
  PausedAt = 0;
  ResumeGap = kDefaultResumeGap;
  LoadCache();
}

EventRecorder::~EventRecorder() { AppRoot::OnPause().RemoveAll(this); }

std::string EventRecorder::CacheFilePath() {
  return (std::filesystem::path(FilePaths::GetCacheFile1()) / kCacheFileName).string();
}

void EventRecorder::LoadCache() {
  const std::string path = CacheFilePath();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Events = JsonObject::New();
    return;
  }
  // One byte past the bound tells a file that is too long. A file that cannot be read counts
  // as missing.
  std::string text;
  try {
    text = FileUtils::ReadTextStart(path, kMaxCacheBytes + 1);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Event recorder: the cache cannot be read: ") + e.what());
  }
  Events = ParseCache(text);
}

void EventRecorder::OnPause(bool paused) {
  if (paused) {
    PausedAt = EventHub::Now();
    WriteCache();
    return;
  }
  // A resume with no pause seen is no gap.
  if (PausedAt != 0 && EventHub::Now() >= PausedAt + ResumeGap) EndSession();
  PausedAt = 0;
}

JsonNode::Ptr EventRecorder::Records() { return RecordsOf(Events); }

JsonNode::Ptr EventRecorder::BuildRecord() { return CurrentRecordOf(Events); }

void EventRecorder::AppendRecord() {
  const JsonNode::Ptr records = Records();
  while (records->Count() > 0 && static_cast<std::size_t>(records->Count()) >= kMaxRecords) records->RemoveAt(0);
  records->Add(JsonObject::New());
}

void EventRecorder::InitRecord(const JsonNode::Ptr& record) {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  SetSnapshot(record, *profile, EventHub::Now());
  for (const char* key : {kCounterAKey, kCounterBKey, kCounterCKey, kEventCountKey, kNumberKey}) {
    record->Set(key, JsonNode::FromInt(0));
  }
  playTime_ = 0.0f;
}

void EventRecorder::UpdateRecord(const JsonNode::Ptr& record) {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  SetSnapshot(record, *profile, PausedAt != 0 ? PausedAt : EventHub::Now());
  record->Set(kPlayTimeKey, JsonNode::FromString(engine::FormatFloat(playTime_)));
  record->Set(kMarkerKey, JsonNode::FromString(kMarkerText));
  record->Set(kNoteKey, JsonNode::FromString(""));
  record->Set(kNumberKey, JsonNode::FromInt(0));
}

bool EventRecorder::WriteCache() {
  UpdateRecord(BuildRecord());
  const std::string path = CacheFilePath();
  std::string error;
  try {
    if (engine::WriteFileAtomic(path, Events->ToString(), &error)) return true;
  } catch (const std::exception& e) {
    error = e.what();
  }
  Log::Error("Event recorder: the cache was not written to " + path + ": " + error);
  return false;
}

void EventRecorder::Raise(engine::Event<>& event, const char* name) {
  try {
    event.Invoke();
  } catch (const std::exception& e) {
    Log::Error(std::string("Event recorder: a listener of ") + name + " failed: " + e.what());
  }
}

void EventRecorder::StartSession() {
  Raise(SessionStarting, "SessionStarting");
  AppendRecord();
  InitRecord(BuildRecord());
  // The report before it, if any, goes to the file in this same write.
  WriteCache();
  ++sessions_;
  Raise(SessionStarted, "SessionStarted");
  EventJournal::Instance().Add(kSessionStartKind, {});
}

void EventRecorder::Report() {
  ReportEnded();
  WriteCache();
}

void EventRecorder::ReportAndStartSession() {
  ReportEnded();
  StartSession();
}

void EventRecorder::ReportEnded() {
  // The current record is the session that just ended (an end updates it first, and at a start
  // it is the one open when the game last stopped); the first record goes, so one stays behind.
  const JsonNode::Ptr records = Records();
  if (records->Count() > 0) {
    const JsonNode::Ptr current = records->GetAt(records->Count() - 1);
    if (current && current->IsObject() && IntOf(current, kEventCountKey) > 0) {
      EventJournal::Instance().Add(kSessionSummaryKind,
                                   {{kSummaryA, engine::FormatInt(IntOf(current, kCounterAKey))},
                                    {kSummaryB, engine::FormatInt(IntOf(current, kCounterBKey))},
                                    {kSummaryC, engine::FormatInt(IntOf(current, kCounterCKey))}});
    }
    records->RemoveAt(0);
  }
}

void EventRecorder::EndSession() {
  Raise(SessionEnding, "SessionEnding");
  UpdateRecord(BuildRecord());
  ReportEnded();
  Raise(SessionEnded, "SessionEnded");
  StartSession();
}

void EventRecorder::AddTo(const char* key, int32_t amount) {
  const JsonNode::Ptr record = BuildRecord();
  const int64_t sum = static_cast<int64_t>(IntOf(record, key)) + amount;
  record->Set(key, JsonNode::FromInt(static_cast<int32_t>(
                       std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))));
}

void EventRecorder::AddCounterA(int32_t amount) { AddTo(kCounterAKey, amount); }
void EventRecorder::AddCounterB(int32_t amount) { AddTo(kCounterBKey, amount); }
void EventRecorder::AddCounterC(int32_t amount) { AddTo(kCounterCKey, amount); }

void EventRecorder::AddGrantedGems(int64_t count) {
  const int64_t bounded = std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  AddCounterC(static_cast<int32_t>(bounded));
  CountEvent();
}

int32_t EventRecorder::EventCount() { return IntOf(BuildRecord(), kEventCountKey); }

void EventRecorder::CountEvent() { AddTo(kEventCountKey, 1); }

void EventRecorder::BuildCounterEvent(const std::string& name, const std::string& value) {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  const JsonNode::Ptr record = BuildRecord();
  JsonNode::Ptr holder = record->Get(kHolderKey);
  if (!holder || !holder->IsObject()) {
    holder = JsonObject::New();
    record->Set(kHolderKey, holder);
  }
  JsonNode::Ptr list = holder->Get(kCounterEventsKey);
  if (!list || !list->IsArray()) {
    list = JsonArray::New();
    holder->Set(kCounterEventsKey, list);
  }
  while (list->Count() > 0 && static_cast<std::size_t>(list->Count()) >= kMaxCounterEvents) list->RemoveAt(0);
  const JsonNode::Ptr event = JsonObject::New();
  event->Set(kNameKey, JsonNode::FromString(EventRecorderBounded(name)));
  event->Set(kValueKey, JsonNode::FromString(EventRecorderBounded(value)));
  event->Set(kLevelKey, JsonNode::FromInt(profile->GetLevel()));
  event->Set(kCoinsKey, JsonNode::FromLong(profile->GetCoins()));
  event->Set(kGemsKey, JsonNode::FromLong(profile->GetGems()));
  event->Set(kCappedKey, JsonNode::FromInt(profile->GetCappedValue()));
  list->Add(event);
}

}  // namespace riposte
