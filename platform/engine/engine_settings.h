#pragma once
// Everything the runner or a test chooses about the device the game believes it runs on:
// folders, platform, identifiers, device information, screen, network and locale.
//
// Application, SystemInfo, Screen and PlayerPrefs read EngineSettings::Current() at every call,
// so a change is seen at once. The game's own setters (Application.set_targetFrameRate,
// Screen.SetResolution, ...) write here too, so ResetToDefaults() also undoes them.
// Main thread (set up before the first frame or between test cases).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/rect.h"

namespace engine {

// The engine's platform numbers.
enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
  WSAPlayerX86 = 18,
  WSAPlayerX64 = 19,
  WSAPlayerARM = 20,
  PS4 = 25,
  XboxOne = 27,
  tvOS = 31,
  Switch = 32,
};
std::string_view ToString(RuntimePlatform platform);
// Accepts the enumerator name (any case) or the number.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

enum class DeviceType : int { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
std::string_view ToString(DeviceType type);

enum class OperatingSystemFamily : int { Other = 0, MacOSX = 1, Windows = 2, Linux = 3 };

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

enum class ApplicationInstallMode : int {
  Unknown = 0,
  Store = 1,
  DeveloperBuild = 2,
  Adhoc = 3,
  Enterprise = 4,
  Editor = 5,
};

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

// Screen.sleepTimeout special values.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// The engine's language numbers (0 Afrikaans .. 39 Vietnamese, 42 Unknown).
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English = 10,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian = 20,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian = 30,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

struct EngineSettings {
  // Folders. Empty derived paths follow home_folder / data_path.
  std::string home_folder;            // $XDG_DATA_HOME/riposte or ~/.local/share/riposte
  std::string data_path = "assets";   // the built-in data set
  std::string persistent_data_path;   // empty: <home>/persistent
  std::string temporary_cache_path;   // empty: <home>/cache
  std::string streaming_assets_path;  // empty: <data_path>/StreamingAssets
  std::string prefs_file;             // empty: <home>/prefs.json

  // Application.
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool is_playing = false;  // set by the host while it runs frames
  bool is_debug_build = false;
  std::string identifier = "com.riposte.game";
  std::string version = "0.1.0";
  std::string product_name = "riposte";
  std::string company_name = "riposte";
  ApplicationInstallMode install_mode = ApplicationInstallMode::Unknown;
  std::string installer_name;
  int target_frame_rate = -1;  // the engine's "platform default"
  bool run_in_background = false;
  NetworkReachability internet_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  SystemLanguage system_language = SystemLanguage::English;
  std::string locale_name = "en-US";  // culture name for number and date texts
  // The process's command line as the game sees it, the program path first.
  std::vector<std::string> command_line_args;

  // SystemInfo. Fixed defaults keep runs the same on every machine; FillFromHost() reads the
  // real machine.
  std::string device_model = "riposte headless";
  std::string device_name = "riposte";
  DeviceType device_type = DeviceType::Desktop;
  std::string device_unique_identifier = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
  std::string operating_system = "Linux";
  OperatingSystemFamily operating_system_family = OperatingSystemFamily::Linux;
  int processor_count = 4;
  int system_memory_size = 4096;  // megabytes
  std::string graphics_device_name = "Null Device";
  int graphics_memory_size = 0;  // megabytes

  // Screen.
  int screen_width = 1280;
  int screen_height = 720;
  float screen_dpi = 96.0f;
  bool full_screen = true;
  int sleep_timeout = SleepTimeout::SystemSetting;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  std::optional<Rect> safe_area;  // empty: the whole screen

  // Input.
  bool touch_supported = false;
  bool multi_touch_enabled = true;

  EngineSettings();

  // Paths with the derived defaults filled in.
  std::string PersistentDataPath() const;
  std::string TemporaryCachePath() const;
  std::string StreamingAssetsPath() const;
  std::string PrefsFile() const;

  // Device name, model, operating system, processor count and memory of this machine.
  void FillFromHost();

  static EngineSettings& Current();
  static void ResetToDefaults();
};

// For test fixtures: every entry of TestResets (test_resets.h), the same as
// EngineHost::ResetForTests: default settings with the home folder in the temporary folder, and
// a fresh state of every service and kit.
void ResetServicesForTests();
// The settings' own entry of TestResets: the defaults, with the home folder moved to
// $TMPDIR/riposte-test-<pid> so that no test touches the user's real data.
void ResetSettingsForTests();

}  // namespace engine
