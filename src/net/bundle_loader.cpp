/*
 * Loads a named pair of bundles, a main one and a companion, each independently of the other.
 * Load() takes each from memory, else from the cache folder, else from the server, and the last
 * two run as coroutines on the single loader instance. Bytes from either source must match the
 * manifest hash before Loaded() opens them as a bundle. Success is announced by an event for the
 * main object or the companion. When a download fails, Fallback() tries a prefab from the
 * resources.
 */
#include "net/internal/bundle_loader.h"

#include <fmt/format.h>

#include "device/bundle_cache.h"
#include "device/debug_log.h"
#include "device/file_utils.h"
#include "device/persistent_objects.h"
#include "device/resources.h"
#include "foundation/log.h"
#include "net/internal/request_wait.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/web/www.h"

namespace riposte {

namespace {

// The patterns arrive at run time, so a malformed one throws instead of failing the build.
// Arguments a pattern does not use are ignored, which lets patterns with one, two or three places
// share this helper.
std::string Fill(std::string_view format, std::string_view a, std::string_view b = {},
                 std::string_view c = {}) {
  return fmt::format(fmt::runtime(format), a, b, c);
}

// The cache folder as it goes into a file:// address.
std::string AddressFolder(std::string folder) {
  // A Windows path such as C:\data\cache becomes C:/data/cache, since addresses use forward
  // slashes.
  for (char& ch : folder) {
    if (ch == '\\') ch = '/';
  }
  return folder;
}

}  // namespace

// Looks for a loader already in the scene before making one, so a loader placed there is reused. A
// handle that no longer tests true leads to a new search.
engine::Ref<BundleLoader> BundleLoader::Instance() {
  if (instance_) return instance_;
  if (auto found = engine::Object::FindObjectOfType<BundleLoader>()) {
    instance_ = found;
    return instance_;
  }
  auto host = engine::GameObject::Create(kHostName);
  auto loader = host->AddComponent<BundleLoader>();
  instance_ = loader;
  PersistentObjects::Keep(host, false);
  return instance_;
}

void BundleLoader::Awake() {
  // Only a live other loader counts: a loader made after the first one was destroyed stays.
  if (instance_ && instance_.get() != this) {
    // The duplicate leaves before it touches the shared cache folder or instance_.
    engine::Object::Destroy(gameObject());
    return;
  }
  engine::Application::set_targetFrameRate(60);
  InitCacheFolder();
  instance_ = this;
  PersistentObjects::Keep(gameObject(), false);
}

void BundleLoader::InitCacheFolder() {
  // Below the persistent data on every platform: the installed data set is never written.
  cache_folder_ =
      Fill(kCacheFolderFormat, engine::Application::persistentDataPath(), kCacheFolderName);
  try {
    FileUtils::EnsureDirectory(cache_folder_);
  } catch (const std::exception& e) {
    // A missing folder does not stop the loader: Download() also catches a failed save and goes on
    // with the bytes it holds in memory.
    Log::Error(fmt::format("Bundle cache folder {} cannot be made: {}", cache_folder_, e.what()));
  }
}

std::string BundleLoader::PlatformFolder() {
  const int number = static_cast<int>(engine::Application::platform());
  // Platform numbers 0 to 11 index the folder table; a negative number or one from 12 up gets the
  // default folder.
  if (number >= 0 && number < 12) return std::string(kPlatformFolders[number]);
  return std::string(kDefaultPlatformFolder);
}

std::string BundleLoader::MainFilePath(std::string_view name) {
  return Fill(kMainFileFormat, cache_folder_, PlatformFolder(), name);
}
std::string BundleLoader::CompanionFilePath(std::string_view name) {
  return Fill(kCompanionFileFormat, cache_folder_, PlatformFolder(), name);
}
// Uses the same pattern as MainFilePath() with the server base in place of the cache folder, so
// the server's layout mirrors the cache's. A change to the pattern moves both.
std::string BundleLoader::MainDownloadAddress(std::string_view name) {
  return Fill(kMainFileFormat, server_base_, PlatformFolder(), name);
}
std::string BundleLoader::CompanionDownloadAddress(std::string_view name) {
  return Fill(kCompanionFileFormat, server_base_, PlatformFolder(), name);
}
std::string BundleLoader::MainCacheAddress(std::string_view name) {
  return Fill(kMainAddressFormat, AddressFolder(cache_folder_), PlatformFolder(), name);
}
std::string BundleLoader::CompanionCacheAddress(std::string_view name) {
  return Fill(kCompanionAddressFormat, AddressFolder(cache_folder_), PlatformFolder(), name);
}

// Searches without inserting. An entry with an empty handle counts as not loaded, so Load() goes
// on to the cache or the server.
bool BundleLoader::HasMain(std::string_view name) {
  auto it = mains_.find(name);
  return it != mains_.end() && it->second;
}

bool BundleLoader::HasCompanion(std::string_view name) {
  auto it = companions_.find(name);
  return it != companions_.end() && it->second;
}

void BundleLoader::Load(const std::string& name) {
  // Comes first because the loader's Awake() sets the cache folder from which the file paths below
  // are built.
  auto self = Instance();
  // The name becomes a file name in the cache: one that leads out of it ("../x") is refused
  // before any file is read, written or deleted.
  if (!FileUtils::IsPlainFileName(name)) {
    self->Failed(name, Kind::Main, kInvalidNameText);
    self->Failed(name, Kind::Companion, kInvalidNameText);
    return;
  }
  if (HasMain(name)) {
    auto prefab = engine::RefCast<engine::GameObject>(mains_[name]->mainAsset());
    // Each load of a main bundle gets its own new copy of the prefab. The companion below is
    // handed out as the one stored component, shared by its receivers.
    self->Dispatch(kMainLoaded, engine::Object::Instantiate(prefab));
  } else if (FileUtils::Exists(MainFilePath(name))) {
    self->StartCoroutine(CacheLoad(self, name, Kind::Main));
  } else {
    self->StartCoroutine(Download(self, name, Kind::Main));
  }
  // Handled apart from the main bundle: one may come from memory while the other downloads, so
  // listeners cannot count on the order of the two events.
  if (HasCompanion(name)) {
    self->Dispatch(kCompanionLoaded, companions_[name]);
  } else if (FileUtils::Exists(CompanionFilePath(name))) {
    self->StartCoroutine(CacheLoad(self, name, Kind::Companion));
  } else {
    self->StartCoroutine(Download(self, name, Kind::Companion));
  }
}

bool BundleLoader::Verified(const std::string& name, Kind kind,
                            const std::vector<std::uint8_t>& bytes) {
  const std::string bundle =
      Fill(kind == Kind::Main ? kMainBundleFormat : kCompanionBundleFormat, name);
  const auto& manifest = BundleCache::Manifest();
  // Without a manifest there is no entry, so every bundle is refused, just like one the manifest
  // does not list.
  const BundleEntry* entry = manifest ? manifest->FindBundle(bundle) : nullptr;
  if (entry && BundleCache::MatchesHash(bytes, entry->hash)) return true;
  Log::Error(entry ? fmt::format("Bundle {} does not match its manifest hash; refused", bundle)
                   : fmt::format("Bundle {} has no hash in the bundle manifest; refused", bundle));
  return false;
}

// The handle and the name are taken by value because the coroutine outlives the call that started
// it; references could dangle after the first wait.
engine::Routine BundleLoader::CacheLoad(engine::Ref<BundleLoader> self, std::string name,
                                        Kind kind) {
  const std::string address =
      kind == Kind::Main ? MainCacheAddress(name) : CompanionCacheAddress(name);
  engine::Debug::Log(address);
  auto www = std::make_shared<engine::WWW>(address);
  www->set_maxBodyBytes(kMaxBundleBytes);
  auto wait = std::make_shared<RequestWait>(www, request_timeout_);
  co_yield wait;
  // The loader may have been destroyed during the wait, so the handle is tested before any use.
  if (!self) co_return;
  // Tested before the error and the bytes, since a request that ran out of time may have neither
  // yet.
  if (wait->timedOut()) {
    self->Failed(name, kind, kTimeoutText);
    co_return;
  }
  if (!www->error().empty()) {
    self->Failed(name, kind, www->error());
    co_return;
  }
  if (!self->Verified(name, kind, www->bytes())) {
    // With the bad file gone, the next Load() of this name takes the download path. A timeout or
    // read error above leaves the file in place.
    FileUtils::Delete(kind == Kind::Main ? MainFilePath(name) : CompanionFilePath(name));
    co_return;
  }
  self->Loaded(name, kind, *www);
}

engine::Routine BundleLoader::Download(engine::Ref<BundleLoader> self, std::string name,
                                       Kind kind) {
  const std::string address =
      kind == Kind::Main ? MainDownloadAddress(name) : CompanionDownloadAddress(name);
  auto www = std::make_shared<engine::WWW>(address);
  www->set_maxBodyBytes(kMaxBundleBytes);
  auto wait = std::make_shared<RequestWait>(www, request_timeout_);
  co_yield wait;
  if (!self) co_return;
  std::string error = wait->timedOut() ? std::string(kTimeoutText) : www->error();
  // The hash is checked only for a request that ended without an error. A mismatch then takes the
  // same way to Fallback() as a network failure.
  if (error.empty() && !self->Verified(name, kind, www->bytes())) error = "hash mismatch";
  if (!error.empty()) {
    self->Fallback(name, kind, error);
    co_return;
  }
  try {
    // Only bytes that passed the hash check reach the cache. CacheLoad() still checks them again
    // on reading, as the file may have changed since.
    FileUtils::SaveBytes(kind == Kind::Main ? MainFilePath(name) : CompanionFilePath(name),
                         www->bytes());
  } catch (const std::exception& e) {
    // Not cached, but loaded all the same; the next load downloads again.
    Log::Error(fmt::format("Bundle {} could not be cached: {}", name, e.what()));
  }
  self->Loaded(name, kind, *www);
}

void BundleLoader::Loaded(const std::string& name, Kind kind, engine::WWW& www) {
  auto bundle = www.assetBundle();
  if (!bundle) {
    Failed(name, kind, "not an asset bundle");
    return;
  }
  if (kind == Kind::Main) {
    // Stored before the event goes out, so a listener that loads the same name again is served
    // from memory.
    mains_[name] = bundle;
    auto prefab = engine::RefCast<engine::GameObject>(bundle->mainAsset());
    Dispatch(kMainLoaded, engine::Object::Instantiate(prefab));
    return;
  }
  auto prefab = engine::RefCast<engine::GameObject>(bundle->mainAsset());
  // The component is read from the prefab itself, without making a copy, and is stored only once
  // it is known to exist.
  auto companion = prefab ? prefab->GetComponent<BundleCompanion>() : nullptr;
  if (!companion) {
    Failed(name, kind, "its main asset carries no companion component");
    return;
  }
  companions_[name] = companion;
  Dispatch(kCompanionLoaded, companion);
}

// Only writes to the log; no event tells listeners of the failure.
void BundleLoader::Failed(const std::string& name, Kind kind, const std::string& error,
                          bool warning) {
  const std::string text =
      Fill(kind == Kind::Main ? kMainFailureFormat : kCompanionFailureFormat, name, error);
  if (warning) {
    DebugLog::LogWarning(text, this);
  } else {
    DebugLog::LogError(text, this);
  }
}

// What is found here is not stored in mains_ or companions_, so the next Load() of the name tries
// the cache and the server again.
void BundleLoader::Fallback(const std::string& name, Kind kind, const std::string& error) {
  const std::string path =
      Fill(kind == Kind::Main ? kMainResourceFormat : kCompanionResourceFormat, name);
  auto prefab = device::Resources::Load<engine::GameObject>(path);
  if (!prefab) {
    // A companion missing from both places is only a warning; a missing main bundle is an error.
    Failed(name, kind, error, kind == Kind::Companion);
    return;
  }
  auto copy = engine::Object::Instantiate(prefab);
  if (kind == Kind::Main) {
    Dispatch(kMainLoaded, copy);
    return;
  }
  // The companion's own event, with the component its fallback carries.
  auto companion = copy ? copy->GetComponent<BundleCompanion>() : nullptr;
  if (!companion) {
    Failed(name, kind, "its fallback carries no companion component", true);
    return;
  }
  Dispatch(kCompanionLoaded, companion);
}

// Leaves the cache folder empty until InitCacheFolder() runs again in the Awake() of a new loader.
void BundleLoader::ResetForTests() {
  instance_ = nullptr;
  cache_folder_.clear();
  server_base_ = std::string(kDefaultServerBase);
  request_timeout_ = 30.0;
  mains_.clear();
  companions_.clear();
}

}  // namespace riposte
