#include "base/file_paths.h"

#include <exception>

#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/application.h"

namespace riposte {
namespace {

struct PathState {
  std::string data_root;
  std::string persistent_root;
  std::string cache_root;
  bool use_resources = true;
  bool initialized = false;
};

PathState& State() {
  static PathState state;
  return state;
}

// Folder failures are logged, never thrown: the paths stay usable.
void EnsureFolder(const std::string& folder) {
  try {
    FileUtils::EnsureDirectory(folder);
  } catch (const std::exception& e) {
    Log::Error("Could not create folder " + folder + ": " + e.what());
  }
}

std::string Join(const std::string& root, std::string_view name) {
  if (root.empty()) return std::string(name);
  std::string out = root;
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out += name;
  return out;
}

}  // namespace

void FilePaths::Init() {
  PathState& s = State();
  if (s.initialized) return;
  s.initialized = true;
  s.data_root.clear();
  s.persistent_root = engine::Application::persistentDataPath();
  s.cache_root = engine::Application::temporaryCachePath();
  s.use_resources = true;
  EnsureFolders();
  Log::Info("Persistent data path: " + s.persistent_root);
  Log::Info("Temporary cache path: " + s.cache_root);
}

void FilePaths::InitForTests(std::string persistent_root, std::string cache_root) {
  PathState& s = State();
  s = PathState{};
  s.initialized = true;
  s.persistent_root = std::move(persistent_root);
  s.cache_root = std::move(cache_root);
  EnsureFolders();
}

void FilePaths::ResetForTests() {
  State() = PathState{};
}

bool FilePaths::IsInitialized() {
  return State().initialized;
}

void FilePaths::EnsureFolders() {
  EnsureFolder(GetUserFolder());
  EnsureFolder(GetCachePath());
}

const std::string& FilePaths::DataRoot() {
  return State().data_root;
}
const std::string& FilePaths::PersistentRoot() {
  return State().persistent_root;
}
const std::string& FilePaths::CacheRoot() {
  return State().cache_root;
}
bool FilePaths::UseResources() {
  return State().use_resources;
}

std::string FilePaths::GetDataPath() {
  return Join(DataRoot(), FilePathNames::kDataFolder);
}
std::string FilePaths::GetCachePath() {
  return Join(CacheRoot(), FilePathNames::kDataFolder);
}
std::string FilePaths::GetUserFolder() {
  return Join(PersistentRoot(), FilePathNames::kUserFolder);
}

std::string FilePaths::GetDataFile1() {
  return GetDataPath() + std::string(FilePathNames::kDataName1);
}
std::string FilePaths::GetDataFile2() {
  return GetDataPath() + std::string(FilePathNames::kDataName2);
}
std::string FilePaths::GetArenasPath() {
  return GetDataPath() + std::string(FilePathNames::kDataName7);
}

std::string FilePaths::GetVideoFolder() {
  return GetDataPath() + std::string(FilePathNames::kDataName8);
}

std::string FilePaths::GetDataFile3() {
  return GetDataPath() + std::string(FilePathNames::kDataName3);
}
std::string FilePaths::GetDataFile4() {
  return GetDataPath() + std::string(FilePathNames::kDataName4);
}
std::string FilePaths::GetDataFile5() {
  return GetDataPath() + std::string(FilePathNames::kDataName5);
}
std::string FilePaths::GetDataFile6() {
  return GetDataPath() + std::string(FilePathNames::kDataName6);
}
std::string FilePaths::GetCacheFile1() {
  return GetCachePath() + std::string(FilePathNames::kCacheName1);
}
std::string FilePaths::GetCacheFile2() {
  return GetCachePath() + std::string(FilePathNames::kCacheName2);
}
std::string FilePaths::GetCacheFile3() {
  return GetCachePath() + std::string(FilePathNames::kCacheName3);
}
std::string FilePaths::GetCacheFile4() {
  return GetCachePath() + std::string(FilePathNames::kCacheName4);
}
std::string FilePaths::GetCacheFile5() {
  return GetCachePath() + std::string(FilePathNames::kCacheName5);
}
std::string FilePaths::Name1() {
  return std::string(FilePathNames::kAssetFolder1);
}
std::string FilePaths::Name2() {
  return std::string(FilePathNames::kAssetFolder2);
}
std::string FilePaths::Name3() {
  return std::string(FilePathNames::kAssetFolder3);
}
std::string FilePaths::ContentFolderName() {
  return std::string(FilePathNames::kContentFolder);
}

std::string FilePaths::ToCachePath(std::string_view path) {
  std::string out;
  ToCachePath(path, out);
  return out;
}

void FilePaths::ToCachePath(std::string_view path, std::string& out) {
  const std::string& root = CacheRoot();
  if (path.find(root) != std::string_view::npos) {
    out.assign(path);
    return;
  }
  out.clear();
  out.reserve(root.size() + 1 + path.size());
  out += root;
  out += '/';
  out += path;
}

void FilePaths::ResetCacheFolder() {
  const std::string folder = GetCacheFile3();
  FileUtils::DeleteDirectory(folder, true);
  EnsureFolder(folder);
}

}  // namespace riposte
