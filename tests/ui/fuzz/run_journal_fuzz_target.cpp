// Fuzz entry of the run journal's file: whatever the last run left (a crash may cut it, a disk
// may damage it), the start reads it or starts afresh, and the file it writes back is one JSON
// object within the file bound.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/json/json.h"
#include "ui/internal/windows/run_journal.h"

namespace riposte::testing {

int FuzzRunJournal(const std::uint8_t* data, std::size_t size) {
  if (size > 2 * RunJournal::kMaxFileBytes) return 0;
  const std::string path = RunJournal::FilePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  RunJournal::ResetForTests();
  auto journal = RunJournal::Instance();
  journal->StartUp();
  (void)journal->PreviousRunCrashed();
  RunJournal::RecordScreen("hub");
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (written.size() > RunJournal::kMaxFileBytes) __builtin_trap();
  const auto document = Json::Parse(written);
  if (!document || !document->IsObject()) __builtin_trap();
  RunJournal::ResetForTests();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_RUN_JOURNAL
#include <filesystem>
#include <unistd.h>

#include "base/file_paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto folder = std::filesystem::temp_directory_path() / ("riposte-fuzz-run-" + std::to_string(::getpid()));
  riposte::FilePaths::InitForTests((folder / "data").string(), (folder / "cache").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzRunJournal(data, size);
}
#endif
