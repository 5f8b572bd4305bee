/*
 * Runs a developer console command on the folder that holds the game's data. Run lower-cases the
 * word at the given index, ActionOf turns it into a number, and the switch carries it out and
 * picks the answer text. The folder path is one static string shared by the whole class: empty
 * until GetFolder first fills it with the persistent root, then changed by ResetFolder or
 * UseExternalFolder. PlantFiles works below that folder, while ClearCache works on the user folder
 * instead.
 */
#include "content/saved/data_folder_command.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "base/file_paths.h"
#include "core/startup/app_root.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/ascii.h"

namespace riposte {
namespace {

namespace dn = data_folder_names;

// A function-local static is built on first use, so no other static initialiser can reach it too
// early.
std::string& Folder() {
  static std::string folder;
  return folder;
}

int ActionOf(std::string_view word) {
  // Both words for ending the game share 0. The numbers 0 to 4 are also indexes into kResults, so
  // the order here and there must agree.
  if (word == dn::kQuit || word == dn::kExit) return 0;
  if (word == dn::kDelete) return 1;
  if (word == dn::kClear) return 2;
  if (word == dn::kPlant) return 3;
  if (word == dn::kReset) return 4;
  if (word == dn::kExternal) return 5;
  return -1;
}

std::string Arg(const std::vector<std::string>& args, std::size_t i, std::string_view fallback) {
  return i < args.size() ? args[i] : std::string(fallback);
}

// Adds a slash only where one is needed: "a" and "a/" with "b" both give "a/b", and an empty
// folder gives just "b".
std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace

std::string DataFolderCommand::TestContent() {
  std::string content;
  for (char c = 65; c <= 96; ++c) content += c;
  return content;
}

std::string DataFolderCommand::GetFolder() {
  if (Folder().empty()) ResetFolder();
  return Folder();
}

void DataFolderCommand::ResetFolder() { Folder() = FilePaths::PersistentRoot(); }

void DataFolderCommand::DeleteFolder() {
  const std::string folder = GetFolder();
  try {
    FileUtils::DeleteDirectory(folder, true);
  } catch (const std::exception& e) {
    Log::Error("dataFolder: cannot delete " + folder + ": " + e.what());
  }
}

void DataFolderCommand::ClearCache() { FileUtils::ClearDirectory(FilePaths::GetUserFolder()); }

void DataFolderCommand::PlantFiles(std::string_view set, std::string_view which, std::string_view third) {
  (void)third;
  const std::string subfolder = Join(GetFolder(), dn::kSubfolder);
  // The markers are searched as substrings, so "First+Second" sets both flags and "second" only
  // the second.
  const std::string lower = engine::ToLowerAscii(which);
  WriteFilePair(set, subfolder, lower.find(dn::kFirstMarker) != std::string::npos,
                lower.find(dn::kSecondMarker) != std::string::npos);
}

void DataFolderCommand::WriteFilePair(std::string_view set, const std::string& subfolder, bool first, bool second) {
  FileUtils::EnsureDirectory(subfolder);
  const std::string word = engine::ToLowerAscii(set);
  for (std::size_t i = 0; i < 3; ++i) {
    // An unknown set matches no row: the subfolder has been created by then, but no file is
    // touched.
    if (word != dn::kSets[i]) continue;
    // A set first file is left as it is; the second is written or removed.
    if (!first) FileUtils::TryDelete(Join(subfolder, dn::kPairs[i][0]));
    const std::string secondPath = Join(subfolder, dn::kPairs[i][1]);
    if (second) {
      FileUtils::WriteAllBytes(secondPath, std::string_view(TestContent()));
    } else {
      FileUtils::TryDelete(secondPath);
    }
  }
}

bool DataFolderCommand::UseExternalFolder() {
  if (!BuildConfig::IsAndroid()) return false;
  const std::string external(dn::kExternalFolder);
  std::error_code ec;
  // The error_code overload answers false on a failed check instead of throwing, which matters
  // outside the try.
  if (!std::filesystem::is_directory(external, ec)) {
    Log::Error("dataFolder: no external folder " + external);
    ResetFolder();
    return false;
  }
  const std::string probe = Join(external, dn::kProbeFile);
  try {
    FileUtils::WriteAllText(probe, dn::kProbeText);
    const std::string back = FileUtils::ReadAllText(probe);
    if (back != dn::kProbeText) throw std::runtime_error("the probe read back as '" + back + "'");
    FileUtils::Delete(probe);
    if (FileUtils::Exists(probe)) throw std::runtime_error("the probe file stayed");
  } catch (const std::exception& e) {
    Log::Error(std::string("dataFolder: the external folder does not work: ") + e.what());
    ResetFolder();
    return false;
  }
  // Switched only after the probe was written, read back equal and deleted; the failures above put
  // the persistent root back instead.
  Folder() = external;
  return true;
}

std::string DataFolderCommand::Run(std::size_t index, const std::vector<std::string>& args) {
  if (!BuildConfig::IsDebugMode()) return std::string(dn::kNotDebug);
  const std::string word = engine::ToLowerAscii(Arg(args, index, ""));
  const int action = ActionOf(word);
  switch (action) {
    case 0:
      AppRoot::Terminate("dataFolder");
      break;
    case 1:
      DeleteFolder();
      break;
    case 2:
      ClearCache();
      AppRoot::Terminate("dataFolder");
      break;
    case 3:
      PlantFiles(Arg(args, index + 1, dn::kDefaultSet), Arg(args, index + 2, dn::kDefaultWhich),
                 Arg(args, index + 3, dn::kDefaultThird));
      break;
    case 4:
      ResetFolder();
      break;
    case 5:
      // Returns here because kResults has no entry for 5.
      return std::string(UseExternalFolder() ? dn::kExternalDone : dn::kExternalFailed);
    default:
      return std::string(dn::kUsage);
  }
  return std::string(dn::kResults[action]);
}

void DataFolderCommand::ResetForTests() { Folder().clear(); }

}  // namespace riposte
