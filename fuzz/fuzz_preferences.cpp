// The device's preference store and the remote grants' kept-id list (both files on the player's
// disk): the store reads any file or starts afresh, and the id list reads any text into bounded
// lists that write and read back the same. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_paths.h"
#include "data/preference_store.h"
#include "fuzz/fuzz_files.h"
#include "storage/local_storage.h"
#include "rules/remote_grants.h"

namespace {

void KeptIds(std::string_view text) {
  using riposte::RemoteGrants;
  const riposte::KeptGrantIds ids = RemoteGrants::ParseKeptIds(text);
  if (ids.applied.size() > RemoteGrants::kMaxAppliedIds || ids.unconfirmed.size() > RemoteGrants::kMaxKeptIds) {
    __builtin_trap();
  }
  const riposte::KeptGrantIds again = RemoteGrants::ParseKeptIds(RemoteGrants::FormatKeptIds(ids));
  if (again.applied != ids.applied || again.unconfirmed != ids.unconfirmed) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    KeptIds(rest);
    return 0;
  }
  static const bool ready = [] {
    const auto& folder = riposte::fuzzing::Folder("preferences");
    riposte::FilePaths::InitForTests((folder / "home").string(), (folder / "cache").string());
    return true;
  }();
  (void)ready;
  riposte::LocalStorage::SetIntegrityChecksEnabled((data[0] & 2) != 0);
  riposte::fuzzing::WriteBytes(riposte::PreferenceStore::FilePath(), rest);
  const riposte::PreferenceStore store;  // reads its file
  (void)store.GetLanguage();
  KeptIds(store.Root().attribute(riposte::RemoteGrants::kKeptIdsKey).value());
  return 0;
}
