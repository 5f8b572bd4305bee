#pragma once
// The store's expansion files of an Android build: where they lie on shared storage and the
// platform's screen that downloads them, all through the engine's Java bridge. Off Android
// (no Java runtime) every query gives none and nothing is started. Main thread.
#include <cstdint>
#include <optional>
#include <string>

namespace riposte {

class ExpansionFiles {
 public:
  // Whether the platform's probe class exists (made on the first call).
  static bool IsAndroidRuntime();
  // Reads the package name and its installed version code once; later calls reuse them.
  static void ReadPackage();
  static const std::string& PackageName();
  static int32_t VersionCode();

  // The folder of the package's expansion files; none unless shared storage is mounted.
  static std::optional<std::string> Folder();
  static std::string FileName(const std::string& kind);
  static std::string MainFileName();
  // The folder joined with the kind's file name; none for none. Whether it exists is not asked.
  static std::optional<std::string> FilePath(const std::optional<std::string>& folder, const std::string& kind);
  static std::optional<std::string> MainFilePath();
  // Opens the platform's download screen; a Java failure is logged, described and cleared.
  static void StartDownload();

  static void ResetForTests();
};

}  // namespace riposte
