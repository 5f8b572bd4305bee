// The user storage file on the player's disk: whatever it holds, it is read or set aside and
// started afresh, a user id is always there afterwards, and deciphered texts cipher back to the
// same text. The first byte: bit 0 ciphers the rest first (so that seeds can be plain text),
// bit 1 turns the signature checks on, bits 2 and 3 both set read the file whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "data/xml_utils.h"
#include "foundation/secrets_file.h"
#include "fuzz/fuzz_files.h"
#include "storage/damaged_files.h"
#include "profile/game_data.h"
#include "storage/local_storage.h"
#include "profile/user_storage.h"

// The storage key comes from the shipped secrets file, as the runner reads it at start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!riposte::SecretsFile::Load(riposte::SecretsFile::PathIn(RIPOSTE_FUZZ_ASSETS), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  using riposte::UserStorage;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file = (data[0] & 1) ? UserStorage::EncodeText(rest) : std::string(rest);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  if (const auto text = UserStorage::DecodeText(bytes); text && !text->empty()) {
    const auto again = UserStorage::DecodeText([&] {
      const std::string coded = UserStorage::EncodeText(*text);
      return std::vector<std::uint8_t>(coded.begin(), coded.end());
    }());
    if (!again || *again != *text) __builtin_trap();
  }
  // The file's load saves it again when it starts afresh: a quarter of the inputs take that
  // path, so that the fixed runs stay short.
  if ((data[0] & 12) != 12) {
    if (const auto text = UserStorage::DecodeText(bytes)) (void)riposte::XmlUtils::LoadText(*text, true, false);
    return 0;
  }
  const std::string path = riposte::GameData::GetUserStorageFilePath();
  riposte::fuzzing::WriteBytes(path, file);
  riposte::LocalStorage::SetIntegrityChecksEnabled((data[0] & 2) != 0);
  try {
    UserStorage storage;
    storage.Load();
    const auto id = storage.GetUserId();
    if (!id || id->empty()) __builtin_trap();
    (void)storage.GetLastRaidBattleId();
    (void)storage.GetClanName();
    (void)storage.GetClanRole();
  } catch (const std::exception&) {
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(riposte::fuzzing::Folder("storage"), ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  // What the reads registered as damaged is dropped, so that nothing stays from one input to
  // the next.
  riposte::DamagedFiles::ResetForTests();
  return 0;
}
