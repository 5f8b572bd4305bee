// The cached-data store's own operations on the bundle index: close everything, and start
// over with an empty cache folder.
#include <fmt/format.h>

#include "base/file_paths.h"
#include "data/bundle_index.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "generic/bundles/bundle_registry.h"
#include "storage/local_storage.h"

namespace riposte {

void BundleIndex::CloseAll() {
  for (const BundleIndexEntry& entry : entries_) {
    if (!IsEntryClosed(entry)) BundleRegistry::Release(entry.name);
  }
  Clear();
}

void BundleIndex::Reset() {
  const std::string path = FilePath();
  if (FileUtils::Exists(path)) {
    FileUtils::Delete(path);
    LocalStorage::DeleteSignature(path);
  }
  CloseAll();
  const std::string folder = FilePaths::GetCachePath();
  // Without the paths set up there is no cache folder to empty.
  if (folder.empty() || !FileUtils::RecreateDirectory(folder)) {
    Log::Error(fmt::format("Cache folder {} could not be emptied", folder));
  }
}

}  // namespace riposte
