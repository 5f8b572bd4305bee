/*
 * Supplies the settings that describe the device the game runs on, and converts platform and
 * device types to and from text. One shared object, reached through Current(), starts from fixed
 * defaults; FillFromHost overwrites part of it and ResetToDefaults all of it. The path getters
 * derive empty fields at each call, so a new home_folder also moves the persistent, cache and
 * prefs paths that were left empty.
 */
#include "platform/engine/engine_settings.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

// Both ToString and ParseRuntimePlatform search this table, so a new platform needs a row here and
// a larger array size.
constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 16> kPlatformNames{{
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
    {RuntimePlatform::WSAPlayerX86, "WSAPlayerX86"},
    {RuntimePlatform::WSAPlayerX64, "WSAPlayerX64"},
    {RuntimePlatform::WSAPlayerARM, "WSAPlayerARM"},
    {RuntimePlatform::PS4, "PS4"},
    {RuntimePlatform::XboxOne, "XboxOne"},
    {RuntimePlatform::tvOS, "tvOS"},
    {RuntimePlatform::Switch, "Switch"},
}};

// A variable that is set but empty counts as unset. With neither variable usable the path is
// relative to the working directory.
std::string DefaultHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/riposte";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/riposte";
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
  for (const auto& [p, name] : kPlatformNames) {
    if (p == platform) return name;
  }
  return "Unknown";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
  int number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "11" finds Android, while "11x" stops at the x and is
  // compared as a name. A number without a row, such as 3, gives nullopt.
  bool numeric = ec == std::errc() && end == text.data() + text.size() && !text.empty();
  for (const auto& [p, name] : kPlatformNames) {
    if (numeric ? static_cast<int>(p) == number : EqualsIgnoreCaseAscii(name, text)) return p;
  }
  return std::nullopt;
}

std::string_view ToString(DeviceType type) {
  switch (type) {
    case DeviceType::Unknown:
      return "Unknown";
    case DeviceType::Handheld:
      return "Handheld";
    case DeviceType::Console:
      return "Console";
    case DeviceType::Desktop:
      return "Desktop";
  }
  return "Unknown";
}

EngineSettings::EngineSettings() : home_folder(DefaultHome()) {}

std::string EngineSettings::PersistentDataPath() const {
  return persistent_data_path.empty() ? home_folder + "/persistent" : persistent_data_path;
}
std::string EngineSettings::TemporaryCachePath() const {
  return temporary_cache_path.empty() ? home_folder + "/cache" : temporary_cache_path;
}
std::string EngineSettings::StreamingAssetsPath() const {
  return streaming_assets_path.empty() ? data_path + "/StreamingAssets" : streaming_assets_path;
}
std::string EngineSettings::PrefsFile() const {
  return prefs_file.empty() ? home_folder + "/prefs.json" : prefs_file;
}

// Each value is replaced only when its query succeeds; otherwise the earlier setting stays.
void EngineSettings::FillFromHost() {
  char host[256] = {};
  // Holding back one byte of the zeroed buffer keeps the name terminated even if it is cut short.
  if (gethostname(host, sizeof(host) - 1) == 0 && host[0]) device_name = host;
  utsname info{};
  if (uname(&info) == 0) {
    device_model = info.machine;
    operating_system = std::string(info.sysname) + " " + info.release;
  }
  unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is unknown.
  if (cores > 0) processor_count = static_cast<int>(cores);
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page_size > 0) {
    // Widened before multiplying, so the byte count fits where long has 32 bits. 2,097,152 pages
    // of 4096 bytes give 8192 megabytes.
    system_memory_size = static_cast<int>(static_cast<long long>(pages) * page_size / 1048576);
  }
}

EngineSettings& EngineSettings::Current() {
  static EngineSettings settings;
  return settings;
}

void EngineSettings::ResetToDefaults() {
  // Assigns into the existing object, so references obtained from Current() stay valid and see the
  // defaults.
  Current() = EngineSettings();
}

void ResetSettingsForTests() {
  // The reset must come first, as it would overwrite the test home folder set below. The process
  // id in that folder's name keeps test processes running at the same time apart.
  EngineSettings::ResetToDefaults();
  // Tests never read or write the user's real home folder.
  const char* tmp = std::getenv("TMPDIR");
  EngineSettings::Current().home_folder =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/riposte-test-" + std::to_string(getpid());
}

void ResetServicesForTests() {
  EngineHost::ResetForTests();
}

}  // namespace engine
