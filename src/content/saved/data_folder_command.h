#pragma once
// The developer's data-folder command: ends the game, deletes the data folder, clears the user
// folder, plants or removes test files in a subfolder, resets the folder, or moves it to an
// external folder (Android only). Run answers the text the console prints. Debug mode only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

namespace data_folder_names {
// Sub-command words: two for ending the game, then one per action 1 to 5.
inline constexpr std::string_view kQuit = "quit";
inline constexpr std::string_view kExit = "exit";
inline constexpr std::string_view kDelete = "delete";
inline constexpr std::string_view kClear = "clear";
inline constexpr std::string_view kPlant = "plant";
inline constexpr std::string_view kReset = "reset";
inline constexpr std::string_view kExternal = "external";
inline constexpr std::string_view kUsage = "dataFolder needs quit, exit, delete, clear, plant[,SET,WHICH], reset or external";
inline constexpr std::string_view kResults[5] = {"ending the game", "data folder deleted",
                                                 "user folder cleared; ending the game", "test files planted",
                                                 "data folder reset"};
inline constexpr std::string_view kExternalDone = "data folder moved to the external folder";
inline constexpr std::string_view kExternalFailed = "no external data folder here";
inline constexpr std::string_view kNotDebug = "dataFolder runs only in debug mode";
inline constexpr std::string_view kSubfolder = "test_files";
// The three sets of test file pairs.
inline constexpr std::string_view kSets[3] = {"user", "settings", "cache"};
inline constexpr std::array<std::array<std::string_view, 2>, 3> kPairs = {{
    {"user_a.bin", "user_b.bin"}, {"settings_a.bin", "settings_b.bin"}, {"cache_a.bin", "cache_b.bin"}}};
inline constexpr std::string_view kFirstMarker = "first";
inline constexpr std::string_view kSecondMarker = "second";
inline constexpr std::string_view kDefaultSet = "user";
inline constexpr std::string_view kDefaultWhich = "first+second";
inline constexpr std::string_view kDefaultThird = "-";
inline constexpr std::string_view kExternalFolder = "/sdcard/riposte";
inline constexpr std::string_view kProbeFile = "probe.txt";
inline constexpr std::string_view kProbeText = "riposte probe";
}  // namespace data_folder_names

class DataFolderCommand {
 public:
  static std::string GetFolder();
  static void ResetFolder();
  // The word at index of the arguments chooses the action.
  static std::string Run(std::size_t index, const std::vector<std::string>& args);
  static void DeleteFolder();
  static void ClearCache();
  static void PlantFiles(std::string_view set, std::string_view which, std::string_view third);
  static void WriteFilePair(std::string_view set, const std::string& subfolder, bool first, bool second);
  // False, changing nothing, except on Android with a working external folder.
  static bool UseExternalFolder();
  // 65 to 96.
  static std::string TestContent();
  static void ResetForTests();
};

}  // namespace riposte
