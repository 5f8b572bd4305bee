#pragma once
// Where this layer keeps its own files: a writable root (below the persistent data folder), a
// second folder beside it, a build-kind folder name and named location templates
// that expand into folder paths. JsonDumpStore keeps named JSON dumps of objects.
// Main thread.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "device/file_utils.h"

namespace riposte {

// Three variants of one location: first the template with its markers removed, second with
// the root and build placeholders filled in, third with the kind marker filled in. A variant
// that comes out empty is absent (its flag false).
struct LocationPaths {
  std::string First;
  std::string Second;
  std::string Third;
  std::string Template;
  bool HasThird = false;
  bool HasFirst = false;
  bool HasSecond = false;

  // Every present folder with '/' and the name appended.
  LocationPaths WithFile(std::string_view name) const;
  LocationPaths Append(std::string_view name) const { return WithFile(name); }
  bool operator==(const LocationPaths&) const = default;
};

using PathVariants = LocationPaths;

class StoragePaths {
 public:
  // Placeholders of the location templates.
  static constexpr const char* kRootPlaceholder = "<root>";
  static constexpr const char* kBuildKindPlaceholder = "<build>";
  static constexpr const char* kLocalOnlyMarker = "<local>";
  static constexpr const char* kKindMarker = "<kind>";

  // "<base>/Data": base is the persistent data folder (trailing '/' cut) on every platform, so
  // nothing is written into the installed data set.
  static std::string RootFolder();
  // The same base with "/Shared".
  static std::string SecondFolder();
  // The data folder with "/Data", on every platform.
  static std::string BuiltinFolder();
  // "debug" for build kind 1, else "release".
  static std::string BuildKindFolder();
  // The persistent data folder on mobile; <working directory>/Content in the editor;
  // <data folder>/Content elsewhere.
  static std::string ContentFolder();

  // The expanded template with '/' and '\\' cut at both ends; an unknown name writes an error
  // line (debug log) and gives the empty text.
  static std::string GetLocation(std::string_view name);
  // The same with '/' cut only at the end.
  static std::string GetAbsoluteLocation(std::string_view name);
  // The template itself, cut, placeholders left.
  static std::string GetRawLocation(std::string_view name);
  static LocationPaths GetLocationPaths(std::string_view name);
  static LocationPaths LocationPathsFromTemplate(std::string_view text);

  // The location table starts empty and nothing in this build fills it; data or tests may.
  static void SetLocation(std::string name, std::string location_template);
  static void ResetForTests();
};

class JsonDumpStore {
 public:
  template <class T>
  static void Save(std::string_view name, const T& value) {
    FileUtils::WriteAllText(PathOf(name), nlohmann::json(value).dump());
  }
  // The type's default value when there is no dump of that name.
  template <class T>
  static T Load(std::string_view name) {
    const std::string path = PathOf(name);
    if (!FileUtils::Exists(path)) return T{};
    return nlohmann::json::parse(FileUtils::ReadAllText(path)).get<T>();
  }

  // The dump folder, formed and created on first use.
  static const std::string& Folder();
  static std::string PathOf(std::string_view name);
  static void ResetForTests();  // the folder is formed again on next use
};

}  // namespace riposte
