// The event journal's line files are read back from their tail before each line is added: any
// file (a crash may cut it anywhere) keeps the journal working and the file within its bound.
// The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "services/event_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 300 * 1024) return 0;
  using riposte::EventJournal;
  const std::filesystem::path folder = riposte::fuzzing::Folder("journal");
  const bool secondary = (data[0] & 1) != 0;
  const auto file = folder / (secondary ? EventJournal::kSecondaryFile : EventJournal::kPendingFile);
  riposte::fuzzing::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  {
    // A journal of its own per input: one kept for the process would grow its event list, and
    // the leak check would scan the memory after every input.
    EventJournal journal(folder.string() + "/");
    if (secondary) {
      journal.AddSecondary(3, {{"item", "gems_small"}});
    } else {
      journal.Add(EventJournal::kLevelUp, {{"level", "4"}});
    }
  }
  std::error_code ec;
  if (std::filesystem::file_size(file, ec) > EventJournal::kMaxLineFileBytes && !ec) __builtin_trap();
  return 0;
}
