/*
 * Turns named location templates into folder paths, and picks the folder for JSON dumps.
 * SetLocation fills a table of templates; the getters look a name up, replace the placeholders for
 * the root and build kind where needed, and trim the ends. Templates are stored unexpanded, so
 * each lookup uses the current root and build kind. The dump folder is instead worked out once and
 * kept until its own reset.
 */
#include "device/internal/storage_paths.h"

#include <filesystem>
#include <optional>

#include "device/build_config.h"
#include "device/debug_log.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

constexpr const char* kFolderFormat = "{0}/{1}";
constexpr const char* kFirstSubfolder = "Data";
constexpr const char* kSecondSubfolder = "Shared";
// Taken out of the data folder's path off mobile, so the root sits beside the data set.
constexpr const char* kDebugKindFolder = "debug";
constexpr const char* kReleaseKindFolder = "release";
constexpr const char* kContentName = "Content";
constexpr const char* kDumpFolderName = "JsonDumps";
constexpr const char* kDumpFileFormat = "{0}/{1}.json";
constexpr std::size_t kEditorDataSuffix = 7;  // "/Assets" of the editor's data folder

// The transparent comparator lets a string_view be looked up without building a string. The dump
// folder has no value until it is first asked for.
struct StoragePathsState {
  std::map<std::string, std::string, std::less<>> locations;
  std::optional<std::string> dump_folder;
};

StoragePathsState& SharedStoragePathsState() {
  static StoragePathsState state;
  return state;
}

// Removes whole runs of the character: "//a/" trimmed at both ends gives "a". Text made only of
// that character gives an empty string.
std::string TrimChar(std::string_view text, char c, bool start, bool end) {
  std::size_t b = 0, e = text.size();
  if (start) {
    while (b < e && text[b] == c) ++b;
  }
  if (end) {
    while (e > b && text[e - 1] == c) --e;
  }
  return std::string(text.substr(b, e - b));
}

// '/' then '\\' cut at both ends.
std::string Cut(std::string_view text) {
  return TrimChar(TrimChar(text, '/', true, true), '\\', true, true);
}

// The persistent data folder on every platform: the installed data set is never written (and a
// folder derived from its path by text replacement could land anywhere).
std::string Base() {
  return TrimChar(engine::Application::persistentDataPath(), '/', false, true);
}

// The pointer leads into the table, so it must not be kept across a SetLocation of the same name
// or a reset. An unknown name is logged and gives null, which the callers turn into an empty
// result.
const std::string* StoragePathsFind(std::string_view name) {
  auto it = SharedStoragePathsState().locations.find(name);
  if (it == SharedStoragePathsState().locations.end()) {
    DebugLog::LogError(engine::Format("No storage location named \"{0}\"", name));
    return nullptr;
  }
  return &it->second;
}

// The root goes in first, so a build kind placeholder inside the root's own path would be replaced
// too.
std::string Expand(std::string text) {
  text = StringUtils::ReplaceAll(text, StoragePaths::kRootPlaceholder, StoragePaths::RootFolder());
  text = StringUtils::ReplaceAll(text, StoragePaths::kBuildKindPlaceholder,
                                 StoragePaths::BuildKindFolder());
  return text;
}

// Makes three readings of one template: First with both markers removed, Second with the
// placeholders expanded, and Third with the local-only marker removed and the kind marker replaced
// by the build kind folder.
LocationPaths FromTemplate(const std::string& text) {
  LocationPaths p;
  std::string first = text;
  first = StringUtils::ReplaceAll(first, StoragePaths::kLocalOnlyMarker, "");
  first = StringUtils::ReplaceAll(first, StoragePaths::kKindMarker, "");
  std::string second = Expand(text);
  std::string third = text;
  third = StringUtils::ReplaceAll(third, StoragePaths::kLocalOnlyMarker, "");
  third =
      StringUtils::ReplaceAll(third, StoragePaths::kKindMarker, StoragePaths::BuildKindFolder());
  // The flag is decided before trimming, so a reading of just "/" counts as present although its
  // path ends up empty.
  auto set = [](const std::string& folder, std::string& out, bool& flag) {
    flag = !folder.empty();
    if (flag) out = Cut(folder);
  };
  set(first, p.First, p.HasFirst);
  set(second, p.Second, p.HasSecond);
  set(third, p.Third, p.HasThird);
  p.Template = Cut(text);
  return p;
}

}  // namespace

// Works on a copy and extends only the readings that are present, so an absent one stays empty.
// Template keeps the folder's text without the file name.
LocationPaths LocationPaths::WithFile(std::string_view name) const {
  LocationPaths out = *this;
  const std::string tail = "/" + std::string(name);
  if (HasFirst) out.First += tail;
  if (HasSecond) out.Second += tail;
  if (HasThird) out.Third += tail;
  return out;
}

// Base has lost its trailing slashes, so "/data/app/" gives "/data/app/Data" with no doubled
// slash.
std::string StoragePaths::RootFolder() {
  return engine::Format(kFolderFormat, Base(), kFirstSubfolder);
}

std::string StoragePaths::SecondFolder() {
  return engine::Format(kFolderFormat, Base(), kSecondSubfolder);
}

std::string StoragePaths::BuiltinFolder() {
  return engine::Format(kFolderFormat, engine::Application::dataPath(), kFirstSubfolder);
}

// Only build kind 1 selects the debug folder; every other value falls to release.
std::string StoragePaths::BuildKindFolder() {
  return BuildConfig::BuildKind() == 1 ? kDebugKindFolder : kReleaseKindFolder;
}

// Mobile uses the persistent folder itself, with no subfolder added. The editor uses the working
// directory, which need not be the data folder's parent.
std::string StoragePaths::ContentFolder() {
  if (engine::Application::isMobilePlatform()) return engine::Application::persistentDataPath();
  if (engine::Application::isEditor()) {
    // The error code overload does not throw for a failed query; it gives an empty path, and the
    // result is then "/Content".
    std::error_code ec;
    return std::filesystem::current_path(ec).string() + "/" + kContentName;
  }
  return engine::Application::dataPath() + "/" + kContentName;
}

std::string StoragePaths::GetLocation(std::string_view name) {
  const std::string* t = StoragePathsFind(name);
  return t ? Cut(Expand(*t)) : std::string();
}

std::string StoragePaths::GetAbsoluteLocation(std::string_view name) {
  const std::string* t = StoragePathsFind(name);
  if (!t) return {};
  // Slashes are trimmed only at the end, because GetLocation's trimming at both ends would turn
  // "/data/app" into "data/app".
  return TrimChar(TrimChar(Expand(*t), '/', false, true), '\\', true, true);
}

std::string StoragePaths::GetRawLocation(std::string_view name) {
  const std::string* t = StoragePathsFind(name);
  return t ? Cut(*t) : std::string();
}

LocationPaths StoragePaths::GetLocationPaths(std::string_view name) {
  const std::string* t = StoragePathsFind(name);
  return t ? FromTemplate(*t) : LocationPaths{};
}

LocationPaths StoragePaths::LocationPathsFromTemplate(std::string_view text) {
  // The marker put in front is taken out again for First and Third. The table is not consulted, so
  // no name has to be registered.
  return FromTemplate(kLocalOnlyMarker + std::string(text));
}

// Replaces any earlier template of the same name.
void StoragePaths::SetLocation(std::string name, std::string location_template) {
  SharedStoragePathsState().locations[std::move(name)] = std::move(location_template);
}

// Leaves the cached dump folder alone; JsonDumpStore resets that itself.
void StoragePaths::ResetForTests() {
  SharedStoragePathsState().locations.clear();
}

const std::string& JsonDumpStore::Folder() {
  if (!SharedStoragePathsState().dump_folder) {
    std::string root;
    if (engine::Application::isEditor()) {
      root = engine::Application::dataPath();
      // "/proj/Assets" has 12 characters and is cut to 5, "/proj". A path no longer than the
      // suffix becomes empty, which avoids unsigned wraparound in the subtraction.
      root.resize(root.size() > kEditorDataSuffix ? root.size() - kEditorDataSuffix : 0);
    } else {
      root = engine::Application::persistentDataPath();
    }
    std::string folder = engine::Format(kFolderFormat, root, kDumpFolderName);
    // Runs only when the path is first worked out; later calls return the cached path without
    // checking the directory again.
    FileUtils::EnsureDirectory(folder);
    SharedStoragePathsState().dump_folder = std::move(folder);
  }
  return *SharedStoragePathsState().dump_folder;
}

std::string JsonDumpStore::PathOf(std::string_view name) {
  return engine::Format(kDumpFileFormat, Folder(), name);
}

void JsonDumpStore::ResetForTests() {
  SharedStoragePathsState().dump_folder.reset();
}

}  // namespace riposte
