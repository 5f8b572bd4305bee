// The save-file layer over whatever a crash or a damaged disk left: a data file, its signature
// and the temporaries of a save cut short. The interrupted save is finished or rolled back, the
// data read whole and its signature checked; nothing crashes and no file outside the folder is
// touched. The first byte says which of the four files exist and whether signatures are
// checked; the rest holds their texts, parted by "\n--\n".
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "fuzz/fuzz_files.h"
#include "storage/damaged_files.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  using riposte::LocalStorage;
  using riposte::SignedSave;
  const auto& folder = riposte::fuzzing::Folder("saves");
  const std::string path = (folder / "profile.xml").string();
  const std::string sig = LocalStorage::SignaturePath(path);
  const std::string files[4] = {path, sig, SignedSave::TempPath(path), SignedSave::TempPath(sig)};
  const auto parts = riposte::fuzzing::Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                                             "\n--\n", 4);
  for (int i = 0; i < 4; ++i) {
    riposte::fuzzing::Remove(files[i]);
    if ((data[0] >> i) & 1) riposte::fuzzing::WriteBytes(files[i], static_cast<std::size_t>(i) < parts.size() ? parts[i] : "");
  }
  LocalStorage::ResetForTests();
  LocalStorage::SetIntegrityChecksEnabled((data[0] & 16) != 0);
  try {
    // A small bound, so that the roll-back of an over-long data file is reached too.
    SignedSave::FinishInterrupted(path, (data[0] & 32) ? 64 : SignedSave::kMaxFinishedBytes);
    (void)LocalStorage::ReadSignature(sig);
    (void)LocalStorage::VerifyFile(path);
    (void)riposte::FileUtils::ReadAllBytesIfExists(path);
    (void)riposte::XmlUtils::LoadByName(path, riposte::XmlSourceKind::File, true, true, false);
  } catch (const std::exception&) {
    // A read error is reported by the caller; it is no crash.
  }
  for (const std::string& file : files) riposte::fuzzing::Remove(file);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
  // What the reads registered as damaged is dropped, so that nothing stays from one input to
  // the next.
  riposte::DamagedFiles::ResetForTests();
  return 0;
}
