#pragma once
// Where the game's files live: three base folders (the built-in data set, the persistent data
// folder, the temporary cache folder), the resources switch, and every fixed path built from
// them. Init runs once per process during start-up; before it every root is empty, so each
// derived path is just its fixed name. Main thread.
//
// A root and a folder name are joined with one '/' between them when the root is not empty
// (the engine's roots carry no trailing separator); fixed names are appended to the folders by
// plain concatenation.
#include <string>
#include <string_view>

namespace riposte {

// The fixed names, shared by the paths below and the data set in assets/.
struct FilePathNames {
  static constexpr std::string_view kDataFolder = "data/";
  static constexpr std::string_view kUserFolder = "user/";
  // Below the data path.
  static constexpr std::string_view kDataName1 = "fights/";        // fight definitions folder
  static constexpr std::string_view kDataName2 = "moves.bytes";    // move combination data
  static constexpr std::string_view kDataName3 = "bodies/";        // fighter body files
  static constexpr std::string_view kDataName7 = "arenas/";        // arena files
  static constexpr std::string_view kDataName8 = "video/";         // video files
  // The base configuration document, below the data path.
  static constexpr std::string_view kBaseConfigFile = "base_config.xml";
  static constexpr std::string_view kDataName4 = "named/";         // assets loaded by name
  static constexpr std::string_view kDataName5 = "languages.xml";  // language settings
  static constexpr std::string_view kDataName6 = "view_objects.xml";
  // Below the cache path.
  static constexpr std::string_view kCacheName1 = "misc/";       // callers add their names
  static constexpr std::string_view kCacheName2 = "news.xml";    // news feed cache
  static constexpr std::string_view kCacheName3 = "downloads/";  // settings and content
  static constexpr std::string_view kCacheName4 = "service_settings.xml";
  static constexpr std::string_view kCacheName5 = "tables/";  // cached content tables
  // Returned as they are.
  static constexpr std::string_view kAssetFolder1 = "items/";
  static constexpr std::string_view kAssetFolder2 = "pictures/";
  static constexpr std::string_view kAssetFolder3 = "effects/";
  static constexpr std::string_view kContentFolder = "content/";
};

class FilePaths {
 public:
  // Once per process: the roots from the engine, the folders created, both paths logged.
  static void Init();
  static bool IsInitialized();
  static bool IsInitialised() { return IsInitialized(); }
  // Creates the user folder and the cache data folder when missing.
  static void EnsureFolders();

  static const std::string& DataRoot();
  static const std::string& PersistentRoot();
  static const std::string& CacheRoot();
  // True before and after Init: assets come from the built-in resources (paths without
  // extension). Nothing in the game clears it.
  static bool UseResources();

  static std::string GetDataPath();    // DataRoot + data folder
  static std::string GetCachePath();   // CacheRoot + data folder
  static std::string GetUserFolder();  // PersistentRoot + user folder
  static std::string GetDataFile1();
  static std::string GetDataFile2();
  static std::string GetDataFile3();
  static std::string GetDataFile4();
  static std::string GetDataFile5();
  static std::string GetDataFile6();
  static std::string GetArenasPath();   // data path + data name 7
  static std::string GetVideoFolder();  // data path + data name 8
  static std::string GetCacheFile1();
  static std::string GetCacheFile2();
  static std::string GetCacheFile3();
  static std::string GetCacheFile4();
  static std::string GetCacheFile5();
  static std::string Name1();
  static std::string Name2();
  static std::string Name3();
  static std::string ContentFolderName();

  // The path itself when it contains CacheRoot anywhere, else CacheRoot + "/" + path.
  static std::string ToCachePath(std::string_view path);
  // The same into a string of the caller's (its storage is kept for the next use).
  static void ToCachePath(std::string_view path, std::string& out);
  // Deletes the downloads folder (GetCacheFile3) with its contents and creates it again.
  static void ResetCacheFolder();

  // Names other code uses for the same members.
  static bool ResourcesMode() { return UseResources(); }
  static bool ReadFromResources() { return UseResources(); }
  static std::string GetCacheCopyPath(std::string_view path) { return ToCachePath(path); }
  static std::string Path2() { return GetUserFolder(); }

  // Tests: the state before Init, or Init over chosen roots (no engine paths, no log).
  static void ResetForTests();
  static void InitForTests(std::string persistent_root, std::string cache_root);
};

}  // namespace riposte
