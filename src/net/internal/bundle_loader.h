#pragma once
// Loads, for a name, a pair of asset bundles from the bundle server: a main bundle whose main
// asset (a prefab) is instantiated, and a companion bundle whose main asset carries a
// BundleCompanion component that is handed out. Each bundle is looked up in memory, then in the
// cache folder on the device, and is otherwise downloaded and written to the cache folder.
// Results are events of the loader: kMainLoaded (data: Ref<GameObject>, a new instance) and
// kCompanionLoaded (data: Ref<BundleCompanion>).
//
// Every bundle file is checked against the hash the installed bundle manifest
// (BundleCache::Manifest) carries for it, before it is written to the cache and before it is
// opened; a bundle without an entry, or whose bytes do not match, is refused with an error line
// (a bad cached file is deleted, so the next load downloads it again).
//
// One loader per process, kept across scene loads. Main thread, in coroutines of the loader.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/event_behaviour.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

namespace engine {
class WWW;
}

namespace riposte {

// The component a companion bundle's main asset carries: named settings of the bundle.
class BundleCompanion : public engine::MonoBehaviour {
 public:
  std::map<std::string, std::string> values;
};

class BundleLoader : public EventBehaviour {
 public:
  static constexpr const char* kHostName = "BundleLoader";
  static constexpr int32_t kMainLoaded = 0;
  static constexpr int32_t kCompanionLoaded = 1;
  // The longest bundle file kept in memory: what a bundle's entries may hold in all.
  static constexpr std::size_t kMaxBundleBytes = std::size_t{512} << 20;

  // Paths and addresses: {0} root (cache folder or server base), {1} platform folder, {2} name.
  static constexpr std::string_view kCacheFolderFormat = "{0}/{1}";
  static constexpr std::string_view kCacheFolderName = "bundles";
  static constexpr const char* kInvalidNameText = "the name is not a plain file name";
  static constexpr const char* kTimeoutText = "the request timed out";
  static constexpr std::string_view kMainFileFormat = "{0}/{1}/{2}.bundle";
  static constexpr std::string_view kCompanionFileFormat = "{0}/{1}/{2}.companion.bundle";
  static constexpr std::string_view kMainAddressFormat = "file://{0}/{1}/{2}.bundle";
  static constexpr std::string_view kCompanionAddressFormat = "file://{0}/{1}/{2}.companion.bundle";
  // The bundles' names in the bundle manifest: {0} name.
  static constexpr std::string_view kMainBundleFormat = "{0}.bundle";
  static constexpr std::string_view kCompanionBundleFormat = "{0}.companion.bundle";
  // Built-in fallbacks (prefabs below the resource root): {0} name.
  static constexpr std::string_view kMainResourceFormat = "bundles/{0}";
  static constexpr std::string_view kCompanionResourceFormat = "bundles/{0}_companion";
  static constexpr std::string_view kMainFailureFormat = "Bundle {0} could not be loaded: {1}";
  static constexpr std::string_view kCompanionFailureFormat =
      "Companion bundle {0} could not be loaded: {1}";
  static constexpr std::string_view kDefaultServerBase = "https://bundles.riposte-game.net";

  // The engine platform numbers 0 to 11 index this table; any other number gives the default.
  static constexpr std::string_view kPlatformFolders[12] = {"osx", "osx",     "windows", "osx",
                                                            "osx", "windows", "osx",     "windows",
                                                            "ios", "ps3",     "xbox360", "android"};
  static constexpr std::string_view kDefaultPlatformFolder = "default";

  // The live loader: the first one found in the loaded scenes, else a new one on its own host.
  static engine::Ref<BundleLoader> Instance();
  static bool IsAlive() { return static_cast<bool>(instance_); }

  // A loader that wakes while another one lives destroys its own game object.
  void Awake() override;

  // The main bundle, then the companion: from memory at once, else from the cache folder or
  // the bundle server in coroutines of the loader.
  static void Load(const std::string& name);

  static void InitCacheFolder();
  static const std::string& CacheFolder() { return cache_folder_; }
  static void SetCacheFolder(std::string folder) { cache_folder_ = std::move(folder); }
  static const std::string& ServerBase() { return server_base_; }
  static void SetServerBase(std::string base) { server_base_ = std::move(base); }
  // The overall time-out of each bundle request (seconds of the engine's monotonic clock, 30 by
  // default): past it the request ends as failed, as a refused download does.
  static double RequestTimeoutSeconds() { return request_timeout_; }
  static void SetRequestTimeoutSeconds(double seconds) { request_timeout_ = seconds; }
  static std::string PlatformFolder();

  static std::string MainFilePath(std::string_view name);
  static std::string CompanionFilePath(std::string_view name);
  static std::string MainDownloadAddress(std::string_view name);
  static std::string CompanionDownloadAddress(std::string_view name);
  static std::string MainCacheAddress(std::string_view name);
  static std::string CompanionCacheAddress(std::string_view name);

  static bool HasMain(std::string_view name);
  static bool HasCompanion(std::string_view name);
  static void ResetForTests();

 private:
  enum class Kind { Main, Companion };
  static engine::Routine CacheLoad(engine::Ref<BundleLoader> self, std::string name, Kind kind);
  static engine::Routine Download(engine::Ref<BundleLoader> self, std::string name, Kind kind);
  // The bytes match the manifest's hash for the bundle; logs the refusal otherwise.
  bool Verified(const std::string& name, Kind kind, const std::vector<std::uint8_t>& bytes);
  void Loaded(const std::string& name, Kind kind, engine::WWW& www);
  void Failed(const std::string& name, Kind kind, const std::string& error, bool warning = false);
  void Fallback(const std::string& name, Kind kind, const std::string& error);

  static inline engine::Ref<BundleLoader> instance_;
  static inline double request_timeout_ = 30.0;
  static inline std::string cache_folder_;
  static inline std::string server_base_{kDefaultServerBase};
  static inline std::map<std::string, engine::Ref<engine::AssetBundle>, std::less<>> mains_;
  static inline std::map<std::string, engine::Ref<BundleCompanion>, std::less<>> companions_;
};

}  // namespace riposte
