/*
 * Works out where the Android expansion file lies and opens the download screen, all through calls
 * into Java. The package name and version code are read once into a shared state, from which the
 * folder and file names are then built. FileName and MainFileName take that state as it stands, so
 * ReadPackage must have succeeded before them; Folder and FilePath call it themselves. Without the
 * Android runtime there is no folder and the download call does nothing.
 */
#include "generic/internal/expansion_files.h"

#include <memory>

#include "foundation/log.h"
#include "generic/internal/generic_names.h"
#include "platform/engine/android_java.h"
#include "platform/engine/text_format.h"

namespace riposte {
namespace n = names::expansion;
namespace {

struct ExpansionFilesState {
  std::unique_ptr<engine::JavaClass> probe;
  std::unique_ptr<engine::JavaClass> environment;
  std::string packageName;
  int32_t versionCode = 0;
};

ExpansionFilesState& S() {
  static ExpansionFilesState state;
  return state;
}

// Path combination as the platform does it: a rooted second part stands alone.
std::string Combine(const std::string& first, const std::string& second) {
  // An empty first part also gives the second alone. An empty second part still gets the
  // separator: "/a" and "" give "/a/".
  if (first.empty() || (!second.empty() && second.front() == '/')) return second;
  if (first.back() == '/') return first + second;
  return first + "/" + second;
}

engine::JavaObjectPtr CurrentActivity() {
  const engine::JavaClass player(n::kPlayerClass);
  return engine::AsObject(player.GetStatic(n::kCurrentActivity));
}

engine::JavaClass* Environment() {
  if (!S().environment) S().environment = std::make_unique<engine::JavaClass>(n::kEnvironmentClass);
  return S().environment.get();
}

}  // namespace

bool ExpansionFiles::IsAndroidRuntime() {
  // The probe object is built once and kept; a raw class of 0 means the Java class was not found,
  // which counts as not running on Android.
  if (!S().probe) S().probe = std::make_unique<engine::JavaClass>(n::kProbeClass);
  return S().probe->GetRawClass() != 0;
}

void ExpansionFiles::ReadPackage() {
  // Version code 0 doubles as "not read yet": a failed read is tried again at the next call, a
  // successful one ends the Java calls.
  if (S().versionCode != 0 || !IsAndroidRuntime()) return;
  const engine::JavaObjectPtr activity = CurrentActivity();
  if (!activity) return;
  // Stored before the version is known, so the name can be set while the version code is still 0.
  S().packageName = engine::AsString(activity->Call(n::kGetPackageName));
  const engine::JavaObjectPtr manager = engine::AsObject(activity->Call(n::kGetPackageManager));
  const engine::JavaObjectPtr info =
      manager ? engine::AsObject(manager->Call(n::kGetPackageInfo, {S().packageName, 0})) : nullptr;
  if (info) S().versionCode = engine::AsInt(info->Get(n::kVersionCode));
}

const std::string& ExpansionFiles::PackageName() { return S().packageName; }
int32_t ExpansionFiles::VersionCode() { return S().versionCode; }

std::optional<std::string> ExpansionFiles::Folder() {
  ReadPackage();
  if (!IsAndroidRuntime()) return std::nullopt;
  engine::JavaClass* environment = Environment();
  const std::string state = engine::AsString(environment->CallStatic(n::kStorageState));
  // Any storage state other than the mounted one gives no folder.
  if (state != engine::AsString(environment->GetStatic(n::kMountedState))) return std::nullopt;
  const engine::JavaObjectPtr directory = engine::AsObject(environment->CallStatic(n::kStorageDirectory));
  if (!directory) return std::nullopt;
  return Combine(Combine(engine::AsString(directory->Call(n::kGetPath)), n::kRelativeFolder), S().packageName);
}

std::string ExpansionFiles::FileName(const std::string& kind) {
  return engine::Format(n::kFileNamePattern, kind, S().versionCode, S().packageName);
}

std::string ExpansionFiles::MainFileName() { return FileName(n::kMainKind); }

// Reads the package itself because the folder may come from a caller that never went through
// Folder.
std::optional<std::string> ExpansionFiles::FilePath(const std::optional<std::string>& folder, const std::string& kind) {
  ReadPackage();
  if (!folder) return std::nullopt;
  return Combine(*folder, FileName(kind));
}

std::optional<std::string> ExpansionFiles::MainFilePath() { return FilePath(Folder(), n::kMainKind); }

void ExpansionFiles::StartDownload() {
  if (!IsAndroidRuntime()) return;
  const engine::JavaObjectPtr activity = CurrentActivity();
  if (activity) {
    const engine::JavaObjectPtr intent = engine::JavaBridge::New(n::kIntentClass, {activity, n::kDownloaderClass});
    if (intent) {
      intent->Call(n::kAddFlags, {n::kNoAnimationFlag});
      const engine::JavaObjectPtr type = engine::AsObject(activity->Call(n::kGetClass));
      intent->Call(n::kPutExtra, {n::kExtraKey, type ? engine::AsString(type->Call(n::kGetName)) : std::string()});
      activity->Call(n::kStartActivity, {intent});
    }
  }
  // Checked even when the activity or intent was null, since a failed Java call can leave an
  // exception pending, and most further JNI calls are not allowed until it is cleared. It is
  // described first because clearing drops it.
  if (engine::JavaBridge::ExceptionOccurred()) {
    Log::Error("Expansion files: the download screen could not be started");
    engine::JavaBridge::ExceptionDescribe();
    engine::JavaBridge::ExceptionClear();
  }
}

void ExpansionFiles::ResetForTests() {
  // Drops the kept Java classes too, so the next call probes the platform again.
  S() = ExpansionFilesState();
}

}  // namespace riposte
