/*
 * Collects facts about the device and hands out its ids and signing secret. Fill writes the shared
 * BuildConfig record, from which OperatingSystem and SleepTimeout read, so it has to run before
 * them. Ids and the secret pass through KeptId, which prefers a copy in a file to the keychain;
 * the device id and the secret are then held in statics for the process. GetDeviceId and
 * GetSigningSecret each try to make both values on a new keychain, so they share flags that record
 * which call made the secret.
 */
#include "device/device_info.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "device/build_config.h"
#include "device/file_utils.h"
#include "device/internal/keychain.h"
#include "device/locale.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/mathf.h"
#include "platform/engine/screen.h"
#include "platform/engine/system_info.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {

constexpr const char* kIdFormat = "{0}:{1}";
// The read below asks for 257 bytes, one more than allowed: 256 are accepted, and a 257th shows
// that the file is too long without reading the rest.
constexpr std::size_t kMaxKeptIdBytes = 256;

std::optional<std::string> kept_device_id;

// Where an id lives when the keychain does not keep it: a file of the game's own, named after
// the service (kept to letters, digits, '.', '-' and '_').
std::string FallbackIdPath(std::string_view service) {
  std::string name = "keychain-";
  for (char c : service) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    // Slashes are replaced too, so the service stays one file name: "my app/1" gives
    // "keychain-my_app_1.id". Services that differ only in replaced characters share a file.
    name += plain ? c : '_';
  }
  return engine::Application::persistentDataPath() + "/" + name + ".id";
}

// The keychain's id for a service. A keychain that refuses writes hands out a new id at every
// call, which would rename the local files and the online account at every launch: then the id
// is kept in the game's own file, and that copy wins from then on.
std::optional<std::string> KeptId(std::string_view service,
                                  const std::function<std::optional<std::string>()>& ask) {
  const std::string fallback = FallbackIdPath(service);
  try {
    // An id is a short text: a longer file is damage, read no further than that tells.
    if (FileUtils::Exists(fallback)) {
      std::string stored = FileUtils::ReadTextStart(fallback, kMaxKeptIdBytes + 1);
      if (stored.size() > kMaxKeptIdBytes) {
        Log::Warning("The kept device id is damaged (too long); asking the keychain again");
      } else if (!stored.empty()) {
        return stored;
      }
    }
  } catch (const std::exception& e) {
    // A failed read falls through to the keychain instead of ending the call.
    Log::Warning(std::string("Cannot read the kept device id: ") + e.what());
  }
  std::optional<std::string> id = ask();
  // The second ask is the test for a keychain that stores: the same answer twice means it does,
  // and no file is written. A missing or empty id goes back as it is, for the caller to replace.
  if (!id || id->empty() || ask() == id) return id;
  try {
    // Saves the first answer, the one returned below, so this launch and the next use the same id.
    FileUtils::SaveText(fallback, *id);
  } catch (const std::exception& e) {
    // The id is still returned, but without the file a later launch may get another one.
    Log::Warning(std::string("Cannot keep the device id: ") + e.what());
  }
  return id;
}

// The engine layer has no memory profiler: nothing counts as allocated by the engine.
int64_t EngineAllocatedBytes() {
  return 0;
}

}  // namespace

void DeviceInfo::Fill() {
  DeviceRecord& d = BuildConfig::Device();
  d.Model = engine::SystemInfo::deviceModel();
  Log::Info("Device model: " + d.Model);
  const auto platform = engine::Application::platform();
  d.IsEditor = platform == engine::RuntimePlatform::WindowsEditor ||
               platform == engine::RuntimePlatform::OSXEditor;

  const std::string os = engine::SystemInfo::operatingSystem();
  d.OsName = os;
  if (platform == engine::RuntimePlatform::Android) {
    const std::size_t at = os.find(kTrimSeparator);
    // In "Android OS 8.0.0 / API-26" the slash has index 17, so 16 characters stay and the space
    // before it goes too. The test for 0 keeps the unsigned at - 1 from wrapping round, which
    // would keep the whole text.
    if (at != std::string::npos) d.OsName = os.substr(0, at == 0 ? 0 : at - 1);
  }
  const std::size_t first = os.find(kFamilySeparator);
  // Family and version are cut from the full text, not from the trimmed OsName. A text without a
  // space becomes the family in its own letter case.
  d.OsFamily = first == std::string::npos ? os : StringUtils::ToLowerText(os.substr(0, first));
  const std::size_t last = os.rfind(kFamilySeparator);
  // The separator stays in the version: "iOS 17.2" gives " 17.2", and the Android text above gives
  // " API-26".
  d.OsVersion = last == std::string::npos ? std::string() : os.substr(last);

  d.PreferredLanguage = NativeLocale::GetPreferredLanguage().value_or(std::string());
  d.ProcessorCount = engine::SystemInfo::processorCount();
  // Widened before multiplying: 4096 gives 4294967296, more than a 32-bit integer holds.
  d.MemoryBytes = static_cast<int64_t>(engine::SystemInfo::systemMemorySize()) * 1048576;
  d.FreeMemoryEstimate = static_cast<int64_t>(engine::SystemInfo::systemMemorySize()) * 1048576 -
                         EngineAllocatedBytes();
  Log::Info(engine::Format("Device memory: {0} bytes", d.MemoryBytes));
  // This is the engine's id; the keychain's id comes from GetDeviceId and is not put into the
  // record here.
  d.UniqueId = engine::SystemInfo::deviceUniqueIdentifier();
  d.SleepTimeout = engine::Screen::sleepTimeout();
}

const std::string& DeviceInfo::OperatingSystem() {
  return BuildConfig::Device().OsName;
}

int32_t DeviceInfo::SleepTimeout() {
  return BuildConfig::Device().SleepTimeout;
}

std::string DeviceInfo::Model() {
  return engine::SystemInfo::deviceModel();
}

std::string DeviceInfo::UniqueId() {
  return engine::SystemInfo::deviceUniqueIdentifier();
}

float DeviceInfo::ScreenWidthCm() {
  // Pixels divided by dots per inch are inches, at 2.54 cm each: 1170 pixels at 460 dpi give about
  // 6.46 cm.
  return static_cast<float>(engine::Screen::width()) * 2.54f / engine::Screen::dpi();
}

float DeviceInfo::ScreenHeightCm() {
  return static_cast<float>(engine::Screen::height()) * 2.54f / engine::Screen::dpi();
}

float DeviceInfo::ScreenSizeCm() {
  const float w = ScreenWidthCm();
  const float h = ScreenHeightCm();
  return engine::Mathf::Sqrt(w * w + h * h);
}

bool DeviceInfo::IsNarrowAspect() {
  // 4:3 (1.33) and 16:10 (1.6) are narrow, 16:9 (1.78) is not; a portrait screen is below 1 and so
  // counts as narrow.
  return static_cast<float>(engine::Screen::width()) /
             static_cast<float>(engine::Screen::height()) <
         1.66f;
}

int64_t DeviceInfo::Describe() {
  using engine::DeviceClock;
  // Looks the zone up by local time and keeps nothing, unlike GetUtcOffsetSeconds, which looks it
  // up by UTC.
  const int64_t offset_ticks = static_cast<int64_t>(DeviceClock::LocalUtcOffsetSecondsAtLocal(
                                   DeviceClock::LocalNowTicks())) *
                               DeviceClock::kTicksPerSecond;
  return static_cast<int64_t>(static_cast<double>(offset_ticks) / 10000000.0);
}

namespace {
struct KeptOffset {
  int64_t at = 0;
  int64_t seconds = 0;
  // Tells an empty cache from a kept offset of 0 seconds, which is a valid answer.
  bool have = false;
};
KeptOffset kept_offset;
}  // namespace

int64_t DeviceInfo::GetUtcOffsetSeconds() {
  using engine::DeviceClock;
  int64_t& keptAt = kept_offset.at;
  int64_t& kept = kept_offset.seconds;
  bool& have = kept_offset.have;
  const int64_t now = DeviceClock::UtcNowTicks();
  constexpr int64_t kKeepTicks = 60 * DeviceClock::kTicksPerSecond;
  // A clock set back also asks again.
  if (!have || now - keptAt >= kKeepTicks || now < keptAt) {
    // An answer kept at second 0 still serves at second 59 and is renewed at second 60, so a
    // daylight-saving change can show up to a minute late.
    kept = DeviceClock::LocalUtcOffsetSeconds(now);
    keptAt = now;
    have = true;
  }
  return kept;
}

std::string DeviceInfo::Collect() {
  const std::string& text = BuildConfig::Device().DeviceText;
  if (!text.empty()) return text;
  for (const auto& entry : BuildConfig::TextEntries()) {
    // The first match ends the search even when it has no text; later entries are not tried.
    if (entry.Matches()) return entry.Text().value_or(std::string());
  }
  return {};
}

std::optional<std::string> DeviceInfo::LocalAddress() {
  char host[256] = {};
  // The last byte is held back and stays zero, so the name is terminated even if the system cuts
  // it short.
  if (::gethostname(host, sizeof host - 1) != 0) {
    throw std::runtime_error("The host's name could not be read");
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  addrinfo* list = nullptr;
  if (int err = ::getaddrinfo(host, nullptr, &hints, &list); err != 0) {
    throw std::runtime_error(std::string("Could not resolve ") + host + ": " + gai_strerror(err));
  }
  std::optional<std::string> address;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    auto* in = reinterpret_cast<sockaddr_in*>(a->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
      address = text;
      // Leaves the loop rather than the method, so the list is still freed.
      break;
    }
  }
  ::freeaddrinfo(list);
  return address;
}

namespace {
// Unset means not asked yet; an empty string means asked and none obtained.
std::optional<std::string> kept_signing_secret;
bool signing_secret_new = false;
// The signing secret this process made beside the device id (a new keychain).
bool signing_secret_made_with_id = false;
}  // namespace

std::string DeviceInfo::GetDeviceId() {
  if (kept_device_id) return *kept_device_id;
  std::optional<std::string> id = KeptId(engine::Application::identifier(), [] {
    // A new keychain is asked for the signing secret too: both are written in one write.
    if (!kept_signing_secret && !FileUtils::Exists(FallbackIdPath(Keychain::SigningService())) &&
        Keychain::MakeDeviceIdWithSigningSecret()) {
      signing_secret_made_with_id = true;
    }
    return Keychain::GetDeviceId();
  });
  if (!id || id->empty()) {
    Log::Warning("The keychain gave no device id; using the engine's device id");
    // The engine's id is kept for this process but not written to the file, so the next launch
    // asks the keychain again.
    id = engine::SystemInfo::deviceUniqueIdentifier();
  }
  kept_device_id = id;
  return *id;
}


std::string DeviceInfo::GetSigningSecret() {
  if (kept_signing_secret) return *kept_signing_secret;
  const std::string service = Keychain::SigningService();
  // Has to be worked out before KeptId, which may create the secret. If GetDeviceId has just made
  // it, the keychain already holds one, and only the flag keeps it from counting as old.
  const bool had = (Keychain::HasSigningSecret() && !signing_secret_made_with_id) ||
                   FileUtils::Exists(FallbackIdPath(service));
  std::optional<std::string> secret = KeptId(service, [] {
    // The mirror of GetDeviceId's test: a device id already obtained or kept in a file rules out
    // making a new pair.
    if (!kept_device_id && !FileUtils::Exists(FallbackIdPath(engine::Application::identifier()))) {
      Keychain::MakeDeviceIdWithSigningSecret();
    }
    return Keychain::GetSigningSecret();
  });
  if (!secret || secret->empty()) {
    // No secret can be had: the key stays the one without it.
    Log::Warning("The keychain gave no signing secret");
    // The empty result is kept as well, so the keychain is not asked again in this process and the
    // secret does not count as new.
    secret = std::string();
  }
  signing_secret_new = !had && !secret->empty();
  kept_signing_secret = secret;
  return *secret;
}

bool DeviceInfo::SigningSecretIsNew() {
  // Called for its effect: it sets the flag on the first call and returns the kept secret later.
  GetSigningSecret();
  return signing_secret_new;
}

std::string DeviceInfo::SigningKeyLoss() {
  if (!SigningSecretIsNew()) return {};
  const std::string why = Keychain::LostWhy();
  return "the keychain " + Keychain::StoreFile() + " " + (why.empty() ? "held no signing secret" : why);
}

std::string DeviceInfo::PlatformDeviceId() {
  return engine::Format(kIdFormat, BuildConfig::PlatformValue(), GetDeviceId());
}

bool DeviceInfo::KeychainSupported() { return Keychain::IsSupported(); }

std::string DeviceInfo::PlatformFixedServiceId() {
  // Not held in a static, so each call goes through the file and the keychain again.
  std::optional<std::string> id =
      KeptId(Keychain::kFixedService, [] { return Keychain::GetFixedServiceId(); });
  if (!id || id->empty()) {
    Log::Warning("The keychain gave no support id; using the engine's device id");
    id = engine::SystemInfo::deviceUniqueIdentifier();
  }
  return engine::Format(kIdFormat, BuildConfig::PlatformValue(), *id);
}

// Clears only what the process holds; the files and the keychain stay, so the next call can return
// the same id.
void DeviceInfo::ResetForTests() {
  kept_device_id.reset();
  kept_signing_secret.reset();
  signing_secret_new = false;
  signing_secret_made_with_id = false;
  kept_offset = KeptOffset();
}

}  // namespace riposte
