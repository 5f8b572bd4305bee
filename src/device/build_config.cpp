/*
 * Keeps the configuration that depends on the device, in one shared state object behind static
 * methods. Init reads the base configuration document into the device record and the profile list,
 * picks a reference size from the primary quality mode and then computes the screen scales.
 * UpdateScreenScale later repeats only the last step, from the sides Init stored. The platform
 * tests ask the engine each time, while the editor flag comes from the device record. The id list
 * is kept apart from this state, in the player preferences.
 */
#include "device/build_config.h"

#include <stdexcept>

#include "device/internal/base_config_names.h"
#include "device/device_info.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/screen.h"
#include "platform/engine/system_info.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace base_config_n = base_config;
using engine::RuntimePlatform;
using engine::Vector2;

namespace {

constexpr int32_t kDefaultMemoryThresholdMb = 1024;

struct BuildConfigState {
  DeviceRecord device;
  int32_t choice_count = 0;
  std::vector<DeviceProfile> text_entries;
  Vector2 reference_size{0.0f, 0.0f};
  Vector2 screen_scale{1.0f, 1.0f};
  Vector2 screen_size_in_reference{0.0f, 0.0f};
  // Empty until BuildKind is first called, which also makes its log line appear once.
  std::optional<int32_t> cached_build_kind;
  int32_t memory_threshold_mb = kDefaultMemoryThresholdMb;
};

// A function-local static is built on first use, so callers do not depend on the initialization
// order of other globals.
BuildConfigState& SharedBuildConfigState() {
  static BuildConfigState state;
  return state;
}

RuntimePlatform Platform() {
  return engine::Application::platform();
}

// The exception leaves ReadDocument and Init at once; values already written to the device record
// stay as they are.
[[noreturn]] void Invalid(const std::string& what) {
  throw std::runtime_error("Invalid base configuration document: " + what);
}

// int.Parse: the whole text an integer (white space and sign allowed), else an error.
int32_t ParseInteger(const pugi::xml_attribute& attribute, const char* what) {
  int32_t value = 0;
  if (!engine::TryParseInt32(attribute.value(), engine::NumberStyles::Integer, value)) {
    Invalid(std::string(what) + " \"" + attribute.value() + "\" is not an integer");
  }
  return value;
}

// Only an absent attribute is refused here; an empty value passes and is left to the parser that
// follows.
pugi::xml_attribute Required(const pugi::xml_node& node, const char* attribute) {
  pugi::xml_attribute a = node.attribute(attribute);
  if (!a) Invalid(std::string(node.name()) + " has no " + attribute + " attribute");
  return a;
}

pugi::xml_node RequiredChild(const pugi::xml_node& node, const char* name) {
  pugi::xml_node child = node.child(name);
  if (!child) Invalid(std::string(node.name()) + " has no " + name);
  return child;
}

// Step 4 of Init: scales from a size in pixels.
void ComputeScales(int32_t width, int32_t height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The vertical scale also converts the screen into reference units, so the resulting height
  // equals ReferenceSizeWide.y and only the width follows the aspect ratio. With a reference
  // height of 600, a 1920 x 1200 screen has scale 2 and measures 960 x 600. The height must not be
  // 0, as it becomes a divisor.
  const float y = h / BuildConfig::ReferenceSizeWide.y;
  SharedBuildConfigState().screen_scale = Vector2(w / BuildConfig::ReferenceSizeSmall.x, y);
  SharedBuildConfigState().screen_size_in_reference = Vector2(w / y, h / y);
}

}  // namespace

DeviceRecord& BuildConfig::Device() {
  return SharedBuildConfigState().device;
}

bool BuildConfig::IsIOS() {
  return Platform() == RuntimePlatform::IPhonePlayer;
}
bool BuildConfig::IsAndroid() {
  return Platform() == RuntimePlatform::Android;
}
bool BuildConfig::IsSwitchPlatform() {
  return Platform() == RuntimePlatform::Switch;
}
bool BuildConfig::IsWindows() {
  auto p = Platform();
  return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor;
}
bool BuildConfig::IsMac() {
  auto p = Platform();
  return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::OSXEditor;
}
// True in the desktop editors too, because IsWindows and IsMac accept the editor platforms.
bool BuildConfig::IsDesktop() {
  return IsWindows() || IsMac();
}
bool BuildConfig::Flag() {
  return Device().IsEditor;
}

int32_t BuildConfig::BuildKind() {
  if (!SharedBuildConfigState().cached_build_kind) {
    SharedBuildConfigState().cached_build_kind = kBuildKind;
    Log::DebugFormat("Build kind {0}, {1}, debug build {2}", kBuildKind,
                     engine::Application::identifier(), engine::Debug::isDebugBuild());
  }
  return *SharedBuildConfigState().cached_build_kind;
}

// The order matters: the editor flag is tested before macOS and Windows, whose tests also accept
// the editors, so an editor reports "editor" and not its host system.
std::string BuildConfig::PlatformValue() {
  if (IsAndroid()) return "android";
  if (IsIOS()) return "ios";
  if (Flag()) return "editor";
  if (IsMac()) return "osx";
  if (IsWindows()) return "windows";
  if (IsSwitchPlatform()) return "switch";
  return "other";
}

// Display form of PlatformValue; keep the same order of tests in both.
std::string BuildConfig::PlatformText() {
  if (IsAndroid()) return "Android";
  if (IsIOS()) return "iOS";
  if (Flag()) return "Editor";
  if (IsMac()) return "macOS";
  if (IsWindows()) return "Windows";
  if (IsSwitchPlatform()) return "Switch";
  return "other";
}

// Joins the platform and the form factor, for example "android-tablet".
std::string BuildConfig::PlatformFormText() {
  return engine::Format("{0}-{1}", PlatformValue(), IsLargeScreen() ? "tablet" : "phone");
}

// Maps a mode name to -1 (unset), 0 (low) or 1 (high). A null or unknown name is logged and counts
// as unset.
int32_t BuildConfig::ParseMode(NullableText name) {
  if (name && *name == base_config_n::kModeUnset) return -1;
  if (name && *name == base_config_n::kModeLow) return 0;
  if (name && *name == base_config_n::kModeHigh) return 1;
  Log::ErrorFormat("Unknown quality mode \"{0}\"", name ? *name : std::string_view());
  return -1;
}

// Not the exact inverse of ParseMode: -1 is named like the high mode, so only 0 and 1 survive a
// round trip.
std::string BuildConfig::ModeName(int32_t mode) {
  if (mode == 1 || mode == -1) return base_config_n::kModeHigh;
  if (mode == 0) return base_config_n::kModeLow;
  return base_config_n::kModeUnset;
}

// The document has to be read first, since PrimaryMode selects the reference size. A mode still
// unset after reading, as when the root element is missing, takes the default branch: an error log
// and the small size.
void BuildConfig::Init(const pugi::xml_node& document) {
  ReadDocument(document);
  switch (Device().PrimaryMode) {
    case 1:
      SharedBuildConfigState().reference_size = ReferenceSizeLarge;
      break;
    case 0:
      SharedBuildConfigState().reference_size = ReferenceSizeSmall;
      break;
    default:
      Log::ErrorFormat("No reference size for quality mode {0}; using {1}x{2}",
                       Device().PrimaryMode, ReferenceSizeSmall.x, ReferenceSizeSmall.y);
      SharedBuildConfigState().reference_size = ReferenceSizeSmall;
      break;
  }
  Device().ContentScale = 1.0f;
  ComputeScales(engine::Screen::width(), engine::Screen::height());
}

void BuildConfig::UpdateScreenScale() {
  // Uses the stored sides, so a 1080 x 1920 portrait screen is scaled as 1920 x 1080, whereas Init
  // passes the engine's width and height as they are. Init must have run for the sides to be
  // filled.
  ComputeScales(Device().LongSide, Device().ShortSide);
}

// Later sources override earlier ones: values measured from the screen, then the screen section,
// then the device entry whose name equals the model, then the values gathered under the copy-all
// attribute.
void BuildConfig::ReadDocument(const pugi::xml_node& document) {
  DeviceRecord& d = Device();
  // Cleared before the early return below, so a document without the root leaves no profiles of an
  // earlier one.
  SharedBuildConfigState().text_entries.clear();

  const int32_t width = engine::Screen::width();
  const int32_t height = engine::Screen::height();
  d.LongSide = width > height ? width : height;
  d.ShortSide = width > height ? height : width;
  // First estimate from pixels alone; a screen section replaces it with a diagonal in inches.
  d.IsLargeScreen = ReferenceSizeSmall.y < static_cast<float>(d.ShortSide);
  d.PrimaryMode = ParseMode(base_config_n::kModeUnset);
  d.SecondaryMode = ParseMode(base_config_n::kModeUnset);

  const pugi::xml_node root = document.child(base_config_n::kRoot);
  if (!root) return;

  // The section may be absent, but once present it must hold both children with their value
  // attributes, or reading fails.
  if (const pugi::xml_node screen = root.child(base_config_n::kScreen)) {
    d.SizeValue = ParseInteger(
        Required(RequiredChild(screen, base_config_n::kSizeValue), base_config_n::kValue),
        base_config_n::kSizeValue);
    const float threshold = ParseUtils::ParseFloat(
        Required(RequiredChild(screen, base_config_n::kLargeScreenDiagonal), base_config_n::kValue)
            .value());
    const float dpi = engine::Screen::dpi();
    const float x = static_cast<float>(width) / dpi;
    const float y = static_cast<float>(height) / dpi;
    // The limit itself counts as large. A dpi of 0 makes the diagonal infinite, hence large, for a
    // screen with pixels.
    d.IsLargeScreen = threshold <= engine::Mathf::Sqrt(x * x + y * y);
  }

  if (const pugi::xml_node table = root.child(base_config_n::kDevices)) {
    // The fallback entry: large flag, mode A, mode B, device text.
    std::string fallback[4];
    const char* const optional_names[4] = {base_config_n::kLarge, base_config_n::kModeA,
                                           base_config_n::kModeB, base_config_n::kText};
    for (pugi::xml_node child = table.first_child(); child; child = child.next_sibling()) {
      // Such nodes have no name attribute, so without this skip Required would throw on them.
      if (!child.first_attribute()) continue;  // comments, text, bare elements
      const pugi::xml_attribute copy_all = table.attribute(base_config_n::kCopyAll);
      // Gathering happens before the model is compared, so entries for other devices contribute
      // too. Each attribute is kept separately and the last entry that has it wins: low in one
      // entry and high in a later one leaves high.
      if (copy_all && ParseInteger(copy_all, base_config_n::kCopyAll) > 0) {
        for (int i = 0; i < 4; ++i) {
          if (auto a = child.attribute(optional_names[i])) fallback[i] = a.value();
        }
      }
      // Demanded of every entry that has attributes, so one nameless entry fails the whole
      // document even when another matches.
      const pugi::xml_attribute model = Required(child, base_config_n::kName);
      // There is no break after a match: the loop goes on gathering, and among entries with the
      // same model the last one wins.
      if (d.Model != model.value()) continue;
      const pugi::xml_attribute large = child.attribute(base_config_n::kLarge);
      // A matching entry without this attribute sets the flag to false, discarding the measured
      // result.
      d.IsLargeScreen = large && ParseInteger(large, base_config_n::kLarge) > 0;
      const pugi::xml_attribute mode_a = child.attribute(base_config_n::kModeA);
      d.PrimaryMode = ParseMode(mode_a ? mode_a.value() : base_config_n::kModeUnset);
      const pugi::xml_attribute mode_b = child.attribute(base_config_n::kModeB);
      d.SecondaryMode = ParseMode(mode_b ? mode_b.value() : base_config_n::kModeUnset);
      // pugixml gives an empty text for a missing attribute, so a match without one clears
      // DeviceText.
      d.DeviceText = child.attribute(base_config_n::kText).value();
    }
    // An empty text means that nothing was gathered, so the value read so far is kept; this holds
    // for all four slots.
    if (!fallback[0].empty()) {
      int32_t flag = 0;
      if (!engine::TryParseInt32(fallback[0], engine::NumberStyles::Integer, flag)) {
        Invalid(std::string(base_config_n::kLarge) + " \"" + fallback[0] + "\" is not an integer");
      }
      d.IsLargeScreen = flag > 0;
    }
    if (!fallback[1].empty()) d.PrimaryMode = ParseMode(fallback[1]);
    if (!fallback[2].empty()) d.SecondaryMode = ParseMode(fallback[2]);
    if (!fallback[3].empty()) d.DeviceText = fallback[3];
  }

  // Unlike the sections above, this one is required: a root without it throws, after the device
  // record has been filled.
  LoadDeviceProfiles(RequiredChild(root, base_config_n::kDeviceTexts));
}

void BuildConfig::LoadDeviceProfiles(const pugi::xml_node& section) {
  // Clearing here lets the method be called repeatedly without piling up profiles.
  SharedBuildConfigState().text_entries.clear();
  // Only elements are profiles: a text or comment child would make a nameless profile that
  // matches every device and hides the ones after it.
  for (const pugi::xml_node child : section.children()) {
    if (child.type() == pugi::node_element)
      SharedBuildConfigState().text_entries.emplace_back(child);
  }
}

std::string BuildConfig::DeviceProfileName() { return DeviceInfo::Collect(); }

int32_t BuildConfig::ChoiceCount() {
  return SharedBuildConfigState().choice_count;
}
// The reference is to the shared list, which reading a document clears and refills; do not hold
// entries across that.
const std::vector<DeviceProfile>& BuildConfig::TextEntries() {
  return SharedBuildConfigState().text_entries;
}
Vector2 BuildConfig::ReferenceSize() {
  return SharedBuildConfigState().reference_size;
}
Vector2 BuildConfig::ScreenScale() {
  return SharedBuildConfigState().screen_scale;
}
Vector2 BuildConfig::ScreenSizeInReference() {
  return SharedBuildConfigState().screen_size_in_reference;
}

void BuildConfig::SetVersions(const AppVersion& first, const AppVersion& second) {
  Device().FirstVersion = first;
  Device().SecondVersion = second;
  Log::InfoFormat("Data versions: built-in {0}, downloaded {1}", first, second);
}

// An id given to SetValue takes precedence over the engine's device identifier.
std::string BuildConfig::Value() {
  const auto& override_id = Device().ReportedIdOverride;
  return override_id ? *override_id : engine::SystemInfo::deviceUniqueIdentifier();
}

void BuildConfig::SetValue(std::string id) {
  Device().ReportedIdOverride = std::move(id);
}

// Pieces that are not integers are skipped without a log, while order and duplicates are kept:
// "3,x,7,7" gives 3, 7, 7.
std::vector<int32_t> BuildConfig::LoadIdList() {
  const std::string text = engine::PlayerPrefs::GetString(kIdListKey, "");
  std::vector<int32_t> ids;
  if (text.empty()) return ids;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    int32_t id = 0;
    // For the last piece comma is npos, and the huge count that results is cut by substr to the
    // rest of the text. After a trailing comma start equals the length, which substr still
    // accepts.
    if (engine::TryParseInt32(std::string_view(text).substr(start, comma - start),
                              engine::NumberStyles::Integer, id)) {
      ids.push_back(id);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

// Writes the form LoadIdList reads: 3 and 7 become "3,7", and an empty list becomes an empty text,
// which loads as an empty list.
void BuildConfig::SaveIdList(const std::vector<int32_t>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += engine::FormatInt(ids[i]);
  }
  engine::PlayerPrefs::SetString(kIdListKey, text);
}

int32_t BuildConfig::MemoryThresholdMb() {
  return SharedBuildConfigState().memory_threshold_mb;
}
void BuildConfig::SetMemoryThresholdMb(int32_t mb) {
  SharedBuildConfigState().memory_threshold_mb = mb;
}

void BuildConfig::ResetForTests() {
  // Replaces the whole state, including the device record, any id override and the cached build
  // kind, so the next BuildKind call logs again.
  SharedBuildConfigState() = BuildConfigState();
  SetDebugMode(false);
}

}  // namespace riposte
