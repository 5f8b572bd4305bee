#include "services/event_recorder.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "device/file_utils.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "services/analytics_tracker.h"
#include "services/event_journal.h"

namespace riposte {
namespace {

std::unique_ptr<EventRecorder>& Slot() {
  static std::unique_ptr<EventRecorder> recorder;
  return recorder;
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
    return;
  }
  if (PausedAt != 0 && EventHub::Now() >= PausedAt + ResumeGap) StartSession();
  PausedAt = 0;
}

void EventRecorder::Report() { Log::Info("Event recorder: the previous session counted no events"); }

void EventRecorder::StartSession() {
  EventJournal::Instance().Add(static_cast<int>(AnalyticsEventKind::SessionStart), {});
  ++sessions_;
  gemVideos_ = 0;
  ticketVideos_ = 0;
  grantedGems_ = 0;
}

}  // namespace riposte
