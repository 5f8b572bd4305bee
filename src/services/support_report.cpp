// What a problem report carries: the report text, the zip archive of the log and a few files,
// the header of the first form field, and the developer information logged before it.
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "data/content_source.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "online/player_state.h"
#include "platform/engine/application.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/enums.h"
#include "protocol/message.h"
#include "services/game_exit.h"
#include "services/support_manager.h"
#include "storage/signed_save.h"
#include "base/file_paths.h"

namespace riposte {
namespace {

using Names = SupportReportNames;

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string UtcText() { return DateTime::UtcNow().ToIsoString(); }

// The launch counter when the game data holds one that is not negative.
std::optional<std::int32_t> LaunchCounter() {
  // Existence is tested before Instance() is used, so a report made before the game data is there
  // just goes without a launch number.
  if (!GameData::Exists()) return std::nullopt;
  const std::int32_t count = GameData::Instance().GetLaunchCount();
  if (count < 0) return std::nullopt;
  return count;
}

// The profile's id, empty without one.
std::string ProfileTag() {
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  return profile ? profile->GetId() : std::string();
}

// The file whole as bytes when it exists and is not larger than the archive takes.
std::optional<std::vector<std::uint8_t>> BoundedFile(const std::string& path) {
  // The bound is inclusive: a file of 4194304 bytes is taken, one of 4194305 is logged and left
  // out. The length is checked before reading, so an oversized file is not loaded. An empty path
  // or an absent file gives nothing, without a log line.
  if (path.empty() || !FileUtils::Exists(path)) return std::nullopt;
  const std::int64_t length = FileUtils::GetLength(path);
  if (length < 0 || static_cast<std::uint64_t>(length) > SupportManager::kMaxFileBytes) {
    Log::Warning("The problem report leaves out a file larger than its bound: " + path);
    return std::nullopt;
  }
  // A read failure costs the report this one file, not the whole archive.
  try {
    return FileUtils::ReadAllBytes(path);
  } catch (const std::exception& e) {
    Log::Warning(std::string("The problem report leaves out a file it cannot read: ") + e.what());
    return std::nullopt;
  }
}

// A view without ownership: the text must outlive the span, so do not pass a temporary string.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string SupportManager::GetPlayerTag() {
  std::string tag = ProfileTag();
  return tag.empty() ? std::string(Names::kPlaceholderTag) : tag;
}

void GameExit::Quit() {
  // Takes the raw id rather than GetPlayerTag, so without a profile the log line ends after the
  // quit text instead of carrying the placeholder. The line is logged before the quit request.
  std::string tag = ProfileTag();
  if (!tag.empty()) tag = kTagLead + tag;
  Log::Error(kQuitText + tag);
  engine::Application::Quit();
}

// Returns a reference to one static flag, so callers read and set the same value; it starts false
// and is made on first use.
bool& GameExit::FatalSlot() {
  static bool fatal = false;
  return fatal;
}

void SupportManager::CollectDebugText() {
  Log::Warning("--- developer information ---");
  try {
    Log::Info("Player: " + BuildPlayerInfo() + " ---");
    const bool release = IsEnabled();
    // Comes down to: a build that is not a release runs the commands, a release only with
    // debugInfoInRelease set. A command that throws ends the loop and skips those after it, yet
    // the closing line is still logged.
    if ((release && Config().debugInfoInRelease) || !release) {
      for (const auto& command : infoCommands_) {
        if (command) command();
      }
    }
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  Log::Warning("--- end of developer information ---");
}

// Profile, user storage and online state are tested separately, so the text can be built at any
// stage of the start-up. Gems of -1 mean no online state, which keeps that apart from a real zero.
std::string SupportManager::BuildPlayerInfo() {
  std::string text;
  const std::shared_ptr<PlayerProfile>& profile = GameData::Profile();
  if (profile) {
    text += "currencies " + Number(profile->GetProtectedLong()) + " / " + Number(profile->GetProtectedLongB());
  } else {
    text += "no profile";
  }
  const bool online = PlayerState::Current() != nullptr;
  text += "; gems " + Number(online ? PlayerState::GetGems() : -1);
  std::string user;
  if (GameData::Exists()) user = GameData::Instance().GetUserStorage().GetUserId().value_or("");
  text += "; user " + user;
  if (online) {
    text += "; name " + PlayerState::GetDisplayName();
    text += "; nickname " + NicknameTag(PlayerState::GetNickname());
    text += "; player " + Number(PlayerState::GetPlayerId());
    text += "; dan " + Number(PlayerState::GetDan());
    text += "; raid flag " + std::string(PlayerState::GetStoredRaidFlag() ? "on" : "off");
    text += "; previous league " + Number(PlayerState::GetPrevLeagueId());
    text += "; clan " + PlayerState::GetStoredClanName() + " (" +
            std::string(protocol::EnumName(static_cast<protocol::ClanRole>(PlayerState::GetStoredClanRole()))) + ")";
  }
  return text;
}

// "Ann#1234" gives "#1234", "Ann" stays "Ann", and with several marks the first one counts:
// "A#B#1" gives "#B#1".
std::string SupportManager::NicknameTag(std::string_view nickname) {
  const std::size_t at = nickname.find('#');
  return std::string(at == std::string_view::npos ? nickname : nickname.substr(at));
}

std::string SupportManager::BuildReport(const std::string& subject) const {
  const DeviceRecord& device = BuildConfig::Device();
  std::string text;
  text += "Player: " + GetPlayerTag() + "\n";
  text += "Subject: " + subject + "\n";
  text += "Time (UTC): " + UtcText() + "\n";
  text += "Platform: " + BuildConfig::PlatformValue() + "\n";
  text += "Device id: " + DeviceInfo::GetDeviceId() + "\n";
  text += "Model: " + device.Model + "\n";
  text += "Locale: " + device.PreferredLanguage + "\n";
  text += "System: " + StringUtils::ToUpperText(device.OsFamily) + " (" + device.OsName + ")\n";
  // Integer division drops the remainder: 3221225472 bytes give 3072.
  text += "Memory (MiB): " + Number(device.MemoryBytes / 1048576) + "\n";
  text += "Gems: " + Number(PlayerState::Current() ? PlayerState::GetGems() : -1) + "\n";
  text += "Exceptions: second kind " + Number(counts_.second) + ", others " + Number(counts_.others) +
          ", first kind " + Number(counts_.first) + ", filtered " + Number(counts_.filtered) + "\n";
  text += "Log: errors " + Number(counts_.errors) + ", warnings " + Number(counts_.warnings) + ", lines " +
          Number(counts_.logs) + "\n";
  // Only reads the report number; BuildDeviceInfo is what raises it, so the order of the two calls
  // decides which number stands here.
  if (const auto launches = LaunchCounter()) {
    text += "Launch " + Number(*launches) + ", report " + Number(reportNumber_) + "\n";
  }
  text += "Device text: " + (device.DeviceText.empty() ? device.UniqueId : device.DeviceText) + "\n";
  text += "Install mode: " + Number(static_cast<int>(engine::Application::installMode())) + ", installer " +
          engine::Application::installerName() + "\n";
  text += "Player info: " + BuildPlayerInfo() + "\n";
  return text;
}

std::string SupportManager::BuildLogText(const std::string& report) const {
  // The view is valid only until the next log line, so nothing between here and the append may
  // log. The reserve covers the fixed lines with its spare 256 bytes, so the large tail is copied
  // into a single allocation.
  const std::string_view tail = LogTailView();
  std::string text;
  text.reserve(tail.size() + report.size() + 256);
  text += "Problem report log\n";
  text += "----\n";
  text += report;
  text += "----\n";
  text += tail;
  return text;
}

std::vector<std::uint8_t> SupportManager::ZipFiles(const std::string& report) const {
  std::optional<std::vector<std::uint8_t>> saved;
  // The first file that can be used wins: if the user file is absent, too large or unreadable, the
  // backup is tried. Both go under the same entry name, so the archive does not tell which one it
  // was.
  for (const std::string& path : {GameData::GetUserFilePath(), GameData::GetBackupFilePath()}) {
    if ((saved = BoundedFile(path))) break;
  }
  const std::string log = BuildLogText(report);
  const std::optional<std::vector<std::uint8_t>> settings = BoundedFile(FilePaths::GetCacheFile4());
  // The entries are read where they lie: the log is deflated once, never copied again.
  std::vector<ZipEntryView> entries;
  // The entries point into saved, log, settings and report, so these must stay alive and unchanged
  // until Write returns. The log and the report are always included, the two files only when they
  // could be read.
  if (saved) entries.push_back({Names::kSavedDataEntry, *saved});
  entries.push_back({Names::kLogEntry, BytesOf(log)});
  entries.push_back({Names::kReportEntry, BytesOf(report)});
  if (settings) entries.push_back({Names::kSettingsEntry, *settings});
  return ZipArchive::Write(entries);
}

std::string SupportManager::ArchiveCopyPath() {
  return engine::Application::persistentDataPath() + "/" + Names::kArchiveCopyName;
}

void SupportManager::SaveArchiveCopy(const std::vector<std::uint8_t>& archive) const {
  std::string error;
  // The size is passed explicitly because an archive holds zero bytes, at which a plain C string
  // would end.
  const std::string_view bytes(reinterpret_cast<const char*>(archive.data()), archive.size());
  // A failed write is only logged, so the caller gets no sign of it.
  if (!SignedSave::Write(ArchiveCopyPath(), bytes, false, &error, SignedSave::Temporaries::Removed)) {
    Log::Error("The problem report's copy could not be written: " + error);
  }
}

std::string SupportManager::GetVersionText() { return "version " + engine::Application::version(); }

std::string SupportManager::GetBuildKindText() {
  std::string text;
  if (BuildConfig::IsSecondSwitch()) {
    text = std::string("second mode, ") + (BuildConfig::IsDebugMode() ? "debug" : "plain");
  } else {
    text = BuildConfig::IsDebugMode() ? "developer" : "player";
  }
  if (BuildConfig::IsReleaseBuild()) text += " release";
  return text;
}

std::string SupportManager::GetPlatformLabel() {
  // The trailing blank belongs to the label: BuildDeviceInfo puts the player tag right after it,
  // and on other platforms the empty label leaves no gap.
  if (BuildConfig::IsAndroid()) return "Android ";
  if (BuildConfig::IsIOS()) return "iOS ";
  return {};
}

std::string SupportManager::BuildVersionLine() {
  return GetVersionText() + Names::kHeaderSeparator + GetBuildKindText() + Names::kHeaderSeparator;
}

// Not a plain getter: it can raise reportNumber_, so call it once for each report and keep the
// text.
std::string SupportManager::BuildDeviceInfo() {
  // Whole seconds since the start of 1970, the fraction dropped; 64 bits keep the value from
  // overflowing in 2038.
  std::string text = "[" + std::to_string(static_cast<std::int64_t>((DateTime::UtcNow() - DateTime(1970, 1, 1, 0, 0, 0)).TotalSeconds())) + "] ";
  text += GetBuildKindText() + Names::kHeaderSeparator + GetPlatformLabel() + GetPlayerTag();
  text += Names::kHeaderSeparator + GetVersionText() + Names::kHeaderSeparator;
  // The marks are independent and add up: a fatal problem after one exception of the first kind
  // gives "FATAL FIRST ". Each brings its own blank, so an absent one leaves no gap.
  if (problemReported_) text += "FATAL ";
  if (counts_.first > 0) text += "FIRST ";
  if (counts_.second > 0) text += "SECOND ";
  if (counts_.others > 0) text += "EXCEPTION ";
  if (const auto launches = LaunchCounter()) {
    // Raised before it is printed, so the first report is number 1. Without a launch counter the
    // number neither moves nor appears.
    ++reportNumber_;
    text += "launch " + Number(*launches) + " report " + Number(reportNumber_) + " ";
  }
  text += "at " + UtcText() + ".";
  return text;
}

}  // namespace riposte
