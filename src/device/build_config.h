#pragma once
// What the game runs on and how it was built: platform tests, the build kind, constant build
// switches, per-platform texts, the two data versions, the device-dependent settings of the
// base configuration document (screen class, two quality modes, a device text), the device
// record that DeviceInfo fills, the screen scale factors and an id list in the preferences.
// All state is static and lives for the process. Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "device/device_profile.h"
#include "foundation/diagnostic_switches.h"
#include "foundation/text/app_version.h"
#include "platform/engine/vector2.h"

namespace riposte {

struct DeviceRecord {
  int32_t PrimaryMode = 0;    // quality mode A: -1 unset, 0 or 1 (0 until Init)
  int32_t SecondaryMode = 0;  // quality mode B
  float ContentScale = 1.0f;
  int32_t SizeValue = 0;  // the integer of the document's screen section
  bool IsLargeScreen = false;
  bool IsEditor = false;
  // Texts are empty until DeviceInfo::Fill.
  std::string Model;
  std::string OsName;
  std::string OsFamily;  // lower case
  std::string OsVersion;
  std::string PreferredLanguage;
  std::string UniqueId;
  std::optional<std::string> ReportedIdOverride;  // replaces the unique id in reports
  int32_t LongSide = 0;                           // pixels
  int32_t ShortSide = 0;                          // pixels
  int32_t ProcessorCount = 0;
  int64_t MemoryBytes = 0;
  int64_t FreeMemoryEstimate = 0;
  int32_t SleepTimeout = 0;
  // The names mislead: the first is the built-in data version (fourth component 0), the
  // second the downloaded data version.
  AppVersion FirstVersion;
  AppVersion SecondVersion;
  std::string DeviceText;  // chosen by the device table; empty when none
  // The value some reports read "from a value provider": nothing provides it in this build.
  int32_t ProviderValue = 0;
};

class BuildConfig {
 public:
  static constexpr engine::Vector2 ReferenceSizeSmall{1024.0f, 768.0f};   // mode 0
  static constexpr engine::Vector2 ReferenceSizeLarge{2048.0f, 1536.0f};  // mode 1
  static constexpr engine::Vector2 ReferenceSizeWide{1365.0f, 768.0f};    // its height is used
  static constexpr int32_t kBuildKind = 1;
  static constexpr const char* kIdListKey = "IdList";

  static DeviceRecord& Device();
  // BuildConfig.Current of other parts of the game.
  static DeviceRecord& Current() { return Device(); }

  // Platform tests, read from Application::platform at every call.
  static bool IsIOS();
  static bool IsAndroid();
  static bool IsSwitchPlatform();
  static bool IsWindows();  // player or editor
  static bool IsMac();      // player or editor
  static bool IsDesktop();
  // The same as DeviceRecord::IsEditor (false until DeviceInfo::Fill), under its older name.
  static bool Flag();

  // Constant switches of this build. IsDebugMode is off; tests and the developer console can
  // switch it on. The value lives with the foundation's log switches, which read it.
  static bool IsDebugMode() { return DiagnosticSwitches::DebugMode(); }
  static void SetDebugMode(bool on) { DiagnosticSwitches::SetDebugMode(on); }
  // True in a build configured with the developer features; without them SetDebugMode(true)
  // logs once and leaves the switch off.
  static bool DeveloperBuild() { return DiagnosticSwitches::DeveloperBuild(); }
  static bool IsSecondSwitch() { return false; }
  static bool IsThirdSwitch() { return false; }
  static bool IsFourthSwitch() { return false; }
  static bool IsFifthSwitch() { return false; }
  static bool IsSixthSwitch() { return false; }
  static bool IsSeventhSwitch() { return true; }
  static std::string AdjustText(std::string text) { return text; }
  // Does nothing (a frame-rate hook of the configuration loader and the fight controller).
  static void NoteValue(int32_t value) { (void)value; }

  // The build kind, 1 in this build; the first call logs it (debug level).
  static int32_t BuildKind();
  static bool IsReleaseBuild() { return BuildKind() == 0; }
  static bool IsDebugBuildKind() { return BuildKind() == 1; }
  static bool IsBuildKindTwo() { return BuildKind() == 2; }
  static bool IsBuildKindThree() { return BuildKind() == 3; }

  // Android, iPhone, editor, macOS, Windows, Switch, anything else: the first that applies.
  static std::string PlatformValue();
  static std::string PlatformText();
  // "<PlatformValue>-tablet" on a large screen, "<PlatformValue>-phone" otherwise.
  static std::string PlatformFormText();

  // Reads the base configuration document and derives the reference size and the scales. An
  // invalid document throws (std::runtime_error, or the number parsers' errors), keeping what
  // was set before that point.
  static void Init(const pugi::xml_node& document);
  static int32_t PrimaryMode() { return Device().PrimaryMode; }
  static int32_t SecondaryMode() { return Device().SecondaryMode; }
  // "none" -1, "low" 0, "high" 1; anything else logs an error and gives -1.
  static int32_t ParseMode(NullableText name);
  // 1 and -1 give "high", 0 "low", anything else "none".
  static std::string ModeName(int32_t mode);
  static bool IsLargeScreen() { return Device().IsLargeScreen; }
  static float ContentScale() { return Device().ContentScale; }
  static void SetContentScale(float scale) { Device().ContentScale = scale; }
  // The scales from the landscape sides of the record, whatever the orientation.
  static void UpdateScreenScale();
  static int32_t ChoiceCount();

  static const std::vector<DeviceProfile>& TextEntries();
  // The profiles of the section, one per child element in file order (replacing the list).
  static void LoadDeviceProfiles(const pugi::xml_node& section);
  // The explicit device text, else the first profile, in file order, whose conditions hold
  // (DeviceInfo::Collect); empty when none does.
  static std::string DeviceProfileName();
  static engine::Vector2 ReferenceSize();
  // Screen pixels per reference unit: (width / 1024, height / 768).
  static engine::Vector2 ScreenScale();
  static engine::Vector2 ScreenSizeInReference();

  // The built-in (first) and downloaded (second) data versions.
  static void SetVersions(const AppVersion& first, const AppVersion& second);
  static const AppVersion& Settings() { return Device().FirstVersion; }
  static const AppVersion& Options() { return Device().SecondVersion; }
  static const AppVersion& DataVersion() { return Settings(); }
  static const AppVersion& ContentVersion() { return Options(); }

  // The id reports carry: the override when set, else the engine's device id.
  static std::string Value();
  static void SetValue(std::string id);

  // Comma-separated integers in the player preferences; pieces that are not integers are
  // skipped.
  static std::vector<int32_t> LoadIdList();
  static void SaveIdList(const std::vector<int32_t>& ids);

  // Physical memory (MB) from which the quality levels default to high and below which scene
  // transitions free memory. A setting: nothing in the document sets it.
  static int32_t MemoryThresholdMb();
  static void SetMemoryThresholdMb(int32_t mb);

  // A fresh record and state, as at process start (debug mode off).
  static void ResetForTests();

 private:
  static void ReadDocument(const pugi::xml_node& document);
};

// The frame-rate hook under the name the configuration loader and the fight controller use.
struct DeviceHooks {
  static void SetFrameRate(int32_t value) { BuildConfig::NoteValue(value); }
};

}  // namespace riposte
