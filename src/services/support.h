#pragma once
// The customer-support service over the platform's support kit: the player's metadata given
// once a process, the help pages and the conversation screen each with freshly built metadata,
// and the rate-the-app alert. Headless kits record and show nothing. Main thread.
#include <string>

#include <nlohmann/json.hpp>

namespace riposte {

// The metadata's keys and placeholders, one table.
struct SupportMetadataKeys {
  static constexpr const char* kTag = "tag";
  static constexpr const char* kDeviceId = "device_id";
  static constexpr const char* kVersion = "version";
  static constexpr const char* kModel = "model";
  static constexpr const char* kDeviceText = "device_text";
  static constexpr const char* kSystem = "system";
  static constexpr const char* kMemory = "memory";
  static constexpr const char* kLocale = "locale";
  static constexpr const char* kSystemName = "system_name";
  static constexpr const char* kSizeValue = "size_value";
  static constexpr const char* kReachability = "reachability";
  static constexpr const char* kLevel = "level";
  static constexpr const char* kGems = "gems";
  static constexpr const char* kCoins = "coins";
  static constexpr const char* kProfile = "profile";
  static constexpr const char* kUser = "user";
  static constexpr const char* kOnlineGems = "online_gems";
  static constexpr const char* kName = "name";
  static constexpr const char* kNickname = "nickname";
  static constexpr const char* kPlayer = "player";
  static constexpr const char* kDan = "dan";
  static constexpr const char* kExperience = "experience";
  static constexpr const char* kProgressTitle = "progress_title";
  static constexpr const char* kAccount = "clan";
  static constexpr const char* kAccountKind = "clan_role";
  static constexpr const char* kOnline = "online";
  static constexpr const char* kExceptions = "exceptions";
  static constexpr const char* kExceptionKind = "exception_kind";
  static constexpr const char* kLastReport = "last_report";
  static constexpr const char* kInstallMode = "install_mode";
  static constexpr const char* kInstaller = "installer";
  static constexpr const char* kNone = "none";
  static constexpr const char* kSeen = "seen";
  static constexpr const char* kFirstKind = "first kind";
  static constexpr const char* kOtherKind = "other kinds";
};

class SupportMetadata {
 public:
  // The player's and the device's values at the time of the call.
  static nlohmann::ordered_json Build();
};

class Support {
 public:
  // Once a process: the metadata registered with the kit; later calls do nothing.
  static void SetMetadata();
  static void ShowFaqs();
  static void ShowConversation();
  static void ShowRateAlert();
  // Whether the platform has help pages to show.
  static bool IsAvailable();
  // The address the rate-the-app alert receives: the product's store page.
  static std::string InfoText() { return kInfoText; }
  static constexpr const char* kInfoText = "https://riposte.example/store/riposte";
  static void ResetForTests();
};

}  // namespace riposte
