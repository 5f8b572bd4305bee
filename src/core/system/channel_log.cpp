/*
 * Formats log entries, writes them to per-channel text files and forwards them to Log. The static
 * entry points lead to Write, which creates the single component on demand and lets WriteChannel
 * do the file work. Init fixes the file paths and obtains the fight report, which LateUpdate then
 * drives. The instance, the test override and the base folder sit in one shared state, so the
 * override and folder have to be set before the first Instance call to shape its set-up.
 */
#include "core/system/channel_log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/core_hosts.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "foundation/date_time.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace riposte {
namespace {

struct LogState {
  engine::Ref<ChannelLog> instance;
  // Three states: empty means the normal conditions decide, while true or false overrides them.
  std::optional<bool> forcedActive;
  std::string folder;
};

LogState& ChannelLogState() {
  static LogState s;
  return s;
}

constexpr const char* kSeparator = " | ";
constexpr const char* kRule = "----------------------------------------\n";
constexpr const char* kHeader = "log started";

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

const char* ChannelLog::ChannelName(int channel) {
  static constexpr const char* kNames[kChannelCount] = {"all", "general", "fight", "rules", "fight_report",
                                                        "profile", "online", "ui", "console"};
  if (channel < 0 || channel >= kChannelCount) return "";
  return kNames[channel];
}

bool ChannelLog::IsInactive() {
  // The first test asks whether an override exists, the second reads its value; a forced false
  // therefore makes the log inactive.
  if (ChannelLogState().forcedActive) return !*ChannelLogState().forcedActive;
  return !(engine::Application::isEditor() && BuildConfig::IsDebugMode() && engine::Application::isPlaying());
}

ChannelLog& ChannelLog::Instance() {
  LogState& s = ChannelLogState();
  if (!s.instance) {
    auto host = engine::GameObject::Create(kHostName);
    s.instance = host->AddComponent<ChannelLog>();
    // The instance is stored before Init runs, so a call to Instance from within Init, for example
    // by the report factory, finds it instead of creating a second one.
    s.instance->Init();
  }
  return *s.instance;
}

void ChannelLog::Init() {
  engine::Object::DontDestroyOnLoad(gameObject());
  std::string base = ChannelLogState().folder;
  // The error-code overload doesn't throw when the working folder can't be read; the base then
  // stays empty and the paths start at kBaseText.
  if (base.empty()) {
    std::error_code ec;
    base = std::filesystem::current_path(ec).string();
  }
  std::replace(base.begin(), base.end(), '\\', '/');
  base += kBaseText;
  for (int c = 0; c < kChannelCount; ++c) {
    std::string name = ChannelName(c);
    const std::string lower = engine::ToLowerAscii(name);
    // With base folder /tmp/x, channel 2 gets /tmp/x/logs/channel_fight.txt, and channel 4, whose
    // name holds the marker, gets /tmp/x/logs/channel_fight_report.report.txt.
    paths_[static_cast<size_t>(c)] =
        base + name + (lower.find(kMarker) != std::string::npos ? kReportSuffix : kSuffix);
    // Paths are set even while inactive, so logging that is switched on later has its files named,
    // though without this header.
    if (!IsInactive()) {
      const std::string header = std::string(kRule) + FormatLine(kHeader) + kRule;
      try {
        FileUtils::UseTextWriter(paths_[static_cast<size_t>(c)], [&header](TextFileWriter& w) { w.Write(header); },
                                 true);
      } catch (const std::exception& e) {
        Log::Error(std::string("Channel log: ") + e.what());
      }
    }
  }
  const auto& factory = CoreHosts::Current().fightReportFactory;
  // The do-nothing default stands in when no factory is installed, which spares callers a null
  // check unless a factory itself returns null.
  fightReport_ = factory ? factory() : std::make_shared<ChannelFightReport>();
}

std::string ChannelLog::FormatLine(const std::string& text) {
  const DateTime now = DateTime::Now();
  std::string line = std::to_string(now.Year()) + "-" + Two(now.Month()) + "-" + Two(now.Day()) + " " +
                     Two(now.Hour()) + ":" + Two(now.Minute()) + ":" + Two(now.Second()) + kSeparator + text;
  const std::string_view end(kLineEnd);
  // Adds the line end only when it is missing, so a message that already ends in one isn't
  // followed by a blank line.
  if (line.size() < end.size() || line.compare(line.size() - end.size(), end.size(), end) != 0) line += kLineEnd;
  return line;
}

void ChannelLog::Write(const std::string& context, const std::string& message, int level,
                       const std::vector<int>& channels) {
  if (!IsInactive()) {
    const char* prefix = level == 1 ? "[warning] " : (level == 2 ? "[error] " : "[info] ");
    // The time stamp comes from FormatLine, so level and context stand in front of it.
    const std::string line = prefix + context + FormatLine(message);
    ChannelLog& log = Instance();
    for (int channel : channels) {
      // Channel 0 is skipped here and written once below: {0, 2} writes to channel 2 and then once
      // to channel 0. Other duplicates aren't filtered, so {2, 2} writes twice.
      if (channel != 0) log.WriteChannel(line, channel);
    }
    log.WriteChannel(line, 0);
  }
  // Runs whether or not files are written, and passes the message without context or stamp. Level
  // 3, used by ChannelOnly, matches no case and so stays out of Log.
  switch (level) {
    case 2:
      Log::Error(message);
      break;
    case 1:
      Log::Warning(message);
      break;
    case 0:
      Log::Info(message);
      break;
    default:
      break;
  }
}

void ChannelLog::Info(const std::string& message, const std::vector<int>& channels) {
  Write("", message, 0, channels);
}
void ChannelLog::Warning(const std::string& message, const std::vector<int>& channels) {
  if (BuildConfig::IsDebugMode()) Write("", message, 1, channels);
}
void ChannelLog::Error(const std::string& message, const std::vector<int>& channels) {
  if (BuildConfig::IsDebugMode()) Write("", message, 2, channels);
}
void ChannelLog::InfoDebug(const std::string& message, const std::vector<int>& channels) {
  if (BuildConfig::IsDebugMode()) Write("", message, 0, channels);
}
void ChannelLog::ChannelOnly(const std::string& message, const std::vector<int>& channels) {
  Write("", message, 3, channels);
}

void ChannelLog::WriteChannel(const std::string& line, int channel) {
  if (IsInactive()) return;
  // The number indexes paths_ directly below, so one outside 0 to 8 is reported and dropped.
  if (channel < 0 || channel >= kChannelCount) {
    engine::Debug::LogError("Channel log: no channel " + std::to_string(channel));
    return;
  }
  try {
    const std::string& path = paths_[static_cast<size_t>(channel)];
    FileUtils::UseTextWriter(path, [&line](TextFileWriter& w) { w.Write(line); }, true);
  } catch (const std::exception& e) {
    // Goes to Log directly; reporting through Write would try the channel files again.
    Log::Error(std::string("Channel log: ") + e.what());
  }
}

void ChannelLog::LateUpdate() {
  if (IsInactive()) return;
  if (fightReport_) fightReport_->Report();
}

ChannelFightReport* ChannelLog::DebugFightReport() {
  if (!BuildConfig::IsDebugMode()) return nullptr;
  // The logger keeps ownership, so callers must allow for null and not hold the pointer across
  // SetFightReport.
  return Instance().fightReport_.get();
}

void ChannelLog::SetActiveForTests(std::optional<bool> active, std::string folder) {
  // An existing instance keeps the paths computed in its Init; a new folder counts only for an
  // instance created afterwards.
  ChannelLogState().forcedActive = active;
  ChannelLogState().folder = std::move(folder);
}

void ChannelLog::ResetForTests() {
  ChannelLogState() = LogState();
  CoreHosts::Modify([](CoreHosts& hosts) { hosts.fightReportFactory = nullptr; });
}

}  // namespace riposte
