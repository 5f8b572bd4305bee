// The version documents: the stored one in the player's folder (its copy under the other name
// too) says which data version the home holds. Any file is read, refused for its signature or
// refused with a configuration error; nothing crashes. The first byte picks the file and
// whether signatures are checked.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "base/file_paths.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/config_names.h"
#include "fuzz/fuzz_files.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  namespace nv = riposte::names::version;
  using riposte::FilePaths;
  static const bool ready = [] {
    const auto& folder = riposte::fuzzing::Folder("versions");
    FilePaths::InitForTests((folder / "home").string(), (folder / "cache").string());
    return true;
  }();
  (void)ready;
  const std::filesystem::path user = FilePaths::Path2();
  const bool alternative = (data[0] & 1) != 0;
  riposte::LocalStorage::SetIntegrityChecksEnabled((data[0] & 2) != 0);
  riposte::fuzzing::Remove(user / nv::StoredVersionFileName);
  riposte::fuzzing::Remove(user / nv::StoredVersionAltFileName);
  riposte::fuzzing::WriteBytes(user / (alternative ? nv::StoredVersionAltFileName : nv::StoredVersionFileName),
                               std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  riposte::ConfigLoader::ResetForTests();
  try {
    riposte::ConfigLoader::LoadVersionFiles();
    (void)riposte::ConfigLoader::versionDocumentPending();
  } catch (const riposte::ConfigError&) {
  } catch (const std::exception&) {
  }
  try {
    (void)riposte::ConfigLoader::GetBuiltInVersionIfDownloaded();
  } catch (const std::exception&) {
  }
  // What the reads registered as damaged is dropped, so that nothing stays from one input to
  // the next.
  riposte::DamagedFiles::ResetForTests();
  return 0;
}
