#pragma once
// Player preferences: typed int / float / string values by key, kept in one file.
//
// A key holds one value of one type; Get of another type answers the default, as the engine
// does. The file (EngineSettings' prefs file, or SetStorageFile) is read on first use and
// written atomically (temporary file, then rename) by Save and by Flush, which the host calls
// on quit. Floats are stored so that they read back bit for bit. Any thread.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int default_value = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view default_value = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the file when something changed since it was read or last written. A failed write
  // is logged as an error and retried by the next Save.
  static void Save();
  static void Flush();

  // Where the values live; empty goes back to EngineSettings' prefs file. Unsaved changes of
  // the previous file are dropped; the new file is read on next use.
  static void SetStorageFile(std::string path);
  static std::string storageFile();

  // Forgets everything in memory and the storage override, without writing.
  static void ResetForTests();
};

}  // namespace engine
