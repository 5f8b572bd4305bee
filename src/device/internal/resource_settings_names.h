#pragma once
// The names of the resource settings document (a JSON text asset of the built-in resources):
// shared by its loader, the tests and the data in assets/.
//   {"folders": {"<key>": "{root}/ui/icons/", ...},
//    "settings": {"enabled": true, "value": <any>, "fallbackImage": "ui/fallback"}}
// Folder paths carry their own trailing separator; "{root}" stands for the resource root.
namespace riposte {

struct ResourceSettingsNames {
  // Below the resource root, without extension.
  static constexpr const char* kDocument = "resource_settings";
  static constexpr const char* kRootPlaceholder = "{root}";
  static constexpr const char* kFolders = "folders";
  static constexpr const char* kSettings = "settings";
  static constexpr const char* kFlag = "enabled";
  static constexpr const char* kValue = "value";
  static constexpr const char* kPath = "fallbackImage";
};

}  // namespace riposte
