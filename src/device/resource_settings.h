#pragma once
// The resource settings: a small document of the built-in resources that maps folder keys to
// resource folders and names the fallback image. Loaded once at start-up; the root placeholder
// is replaced by the resource root then, so every path handed out is complete.
// Main thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace riposte {

struct ResourcePathSettings {
  bool flag = false;
  nlohmann::json value;             // handed out unchanged
  std::optional<std::string> path;  // the fallback image, addressed by path
};

class ResourceSettings {
 public:
  // Reads the document (Resources::LoadText), publishes it as the instance, then replaces the
  // placeholder by the resource root; returns the settings path. A missing document, a text
  // that is no such JSON object, or a document without a settings path throws
  // std::runtime_error (the last after the instance was published).
  static std::string Load();
  // The document's table, unpublished; a text that is no such JSON object throws
  // std::runtime_error.
  static ResourceSettings Read(std::string_view text);
  // Replaces every occurrence of the placeholder by `root` in each folder path and in the
  // settings path; returns the new settings path. Throws std::logic_error without an instance
  // or a settings path.
  static std::string ApplyRoot(std::string_view root);

  static bool IsLoaded() { return Instance() != nullptr; }
  static const ResourceSettings* Instance();

  // The folder of the key; none before a load or for an unknown key (keys compare exactly).
  static std::optional<std::string> Get(std::string_view key);
  // The settings and their members; std::logic_error before a load.
  static const ResourcePathSettings& Settings();
  static const std::string& SettingsPath();
  static bool SettingsFlag();
  static const nlohmann::json& SettingsValue();
  static std::string Describe();

  // The names other code uses.
  static std::optional<std::string> GetFolderPath(std::string_view key) { return Get(key); }
  static const std::string& GetFallbackImagePath() { return SettingsPath(); }

  // Publishes a table made by code (tests); nullopt drops the instance.
  static void SetInstance(std::optional<ResourceSettings> table);

  std::map<std::string, std::string, std::less<>> paths;
  ResourcePathSettings settings;
};

// The name other code uses for the same table.
using ResourcePathTable = ResourceSettings;

}  // namespace riposte
