/*
 * Gathers a snapshot of the device, the profile, the online player and the captured problems as
 * one JSON object and hands it to the platform's support kit as text. Each way into support
 * registers the metadata first, which takes effect once per process through a shared flag. The
 * help pages and the conversation then build a second snapshot, so they show the values of the
 * moment rather than those registered earlier. A source that is not there is replaced by a
 * placeholder or left out, so a snapshot can be built before a profile or an online session
 * exists.
 */
#include "services/support.h"

#include "device/build_config.h"
#include "device/device_info.h"
#include "foundation/text/string_utils.h"
#include "online/player_state.h"
#include "platform/engine/application.h"
#include "platform/native/social_kits.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "protocol/enums.h"
#include "protocol/message.h"
#include "services/support_manager.h"

namespace riposte {
namespace {

using Keys = SupportMetadataKeys;

// The engine's names of its reachability and install mode, as the support service shows them.
const char* ReachabilityName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable:
      return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the named ones; it then reads as having no connection.
  return "NotReachable";
}

const char* InstallModeName(engine::ApplicationInstallMode mode) {
  switch (mode) {
    case engine::ApplicationInstallMode::Unknown:
      return "Unknown";
    case engine::ApplicationInstallMode::Store:
      return "Store";
    case engine::ApplicationInstallMode::DeveloperBuild:
      return "DeveloperBuild";
    case engine::ApplicationInstallMode::Adhoc:
      return "Adhoc";
    case engine::ApplicationInstallMode::Enterprise:
      return "Enterprise";
    case engine::ApplicationInstallMode::Editor:
      return "Editor";
  }
  return "Unknown";
}

bool& Registered() {
  static bool registered = false;
  return registered;
}

}  // namespace

nlohmann::ordered_json SupportMetadata::Build() {
  const DeviceRecord& device = BuildConfig::Device();
  // The ordered kind keeps the keys in the order they are added below, so moving a line moves its
  // entry in the text.
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data[Keys::kTag] = SupportManager::GetPlayerTag();
  data[Keys::kDeviceId] = DeviceInfo::GetDeviceId();
  data[Keys::kVersion] = engine::Application::version();
  data[Keys::kModel] = device.Model;
  data[Keys::kDeviceText] = device.DeviceText.empty() ? device.UniqueId : device.DeviceText;
  data[Keys::kSystem] = device.OsName;
  data[Keys::kMemory] = device.MemoryBytes;
  data[Keys::kLocale] = device.PreferredLanguage;
  data[Keys::kSystemName] = StringUtils::ToUpperText(device.OsFamily);
  data[Keys::kSizeValue] = device.SizeValue;
  data[Keys::kReachability] = ReachabilityName(engine::Application::internetReachability());
  // Without a profile one "profile": "none" entry stands in for the five values. With one, the
  // numbers are written as text, unlike the online gems further down.
  if (const std::shared_ptr<PlayerProfile>& profile = GameData::Profile()) {
    data[Keys::kLevel] = std::to_string(profile->GetProtectedInt());
    data[Keys::kExperience] = std::to_string(profile->GetExperience());
    data[Keys::kProgressTitle] = profile->GetProgressName();
    data[Keys::kGems] = std::to_string(profile->GetProtectedLong());
    data[Keys::kCoins] = std::to_string(profile->GetProtectedLongB());
  } else {
    data[Keys::kProfile] = Keys::kNone;
  }
  // A current state is not enough: the id must be at least 1. Otherwise the single "online":
  // "none" entry replaces the whole block.
  if (PlayerState::Current() && PlayerState::GetPlayerId() >= 1) {
    std::string user;
    // The id stays an empty string, with its key still present, when there is no game data or no
    // stored id.
    if (GameData::Exists()) user = GameData::Instance().GetUserStorage().GetUserId().value_or("");
    data[Keys::kUser] = user;
    data[Keys::kOnlineGems] = PlayerState::GetGems();
    data[Keys::kName] = PlayerState::GetDisplayName();
    data[Keys::kNickname] = SupportManager::NicknameTag(PlayerState::GetNickname());
    data[Keys::kPlayer] = PlayerState::GetPlayerId();
    data[Keys::kDan] = PlayerState::GetDan();
    // The stored clan only when there is one.
    if (std::string clan = PlayerState::GetStoredClanName(); !clan.empty()) {
      data[Keys::kAccount] = std::move(clan);
      data[Keys::kAccountKind] =
          std::string(protocol::EnumName(static_cast<protocol::ClanRole>(PlayerState::GetStoredClanRole())));
    }
  } else {
    data[Keys::kOnline] = Keys::kNone;
  }
  if (const SupportManager* manager = SupportManager::Instance()) {
    const SupportManager::Counts& counts = manager->Counters();
    // Only unfiltered exceptions count here; logged errors, warnings and filtered exceptions leave
    // these keys out.
    if (counts.first + counts.second + counts.others > 0) {
      data[Keys::kExceptions] = Keys::kSeen;
      // One exception of the first kind decides the text: counts of 1, 0 and 5 give "first kind",
      // while 0, 2 and 5 give "other kinds".
      data[Keys::kExceptionKind] = counts.first > 0 ? Keys::kFirstKind : Keys::kOtherKind;
    }
    if (!manager->LastSentText().empty()) data[Keys::kLastReport] = manager->LastSentText();
  }
  data[Keys::kInstallMode] = InstallModeName(engine::Application::installMode());
  data[Keys::kInstaller] = engine::Application::installerName();
  return data;
}

void Support::SetMetadata() {
  if (Registered()) return;
  // Set before the kit is called, so the registration is not tried again even if building the
  // metadata throws.
  Registered() = true;
  native::SupportKit::Current().RegisterMetadata(SupportMetadata::Build().dump());
}

void Support::ShowFaqs() {
  SetMetadata();
  // On the first call in a process the metadata is built twice, once to register and once for this
  // page.
  native::SupportKit::Current().ShowFaqs(SupportMetadata::Build().dump());
}

void Support::ShowConversation() {
  SetMetadata();
  native::SupportKit::Current().ShowConversation(SupportMetadata::Build().dump());
}

void Support::ShowRateAlert() {
  SetMetadata();
  // The alert receives the fixed store address, not metadata.
  native::SupportKit::Current().ShowRateAlert(kInfoText);
}

bool Support::IsAvailable() { return native::SupportKit::Current().HasPages(); }

void Support::ResetForTests() { Registered() = false; }

}  // namespace riposte
