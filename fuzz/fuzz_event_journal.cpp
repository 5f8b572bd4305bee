// The event journal's files as a crash or a tool may leave them. The first byte picks what the
// rest is: a line file the journal appends to (it stays within its bound), the counters file
// (read back as written, 64-bit time and offsets included, never a negative offset), or a line
// file a chunk is read from at an offset (whole lines, each ended by its feed, the offset moved
// to a line's end within the file).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "services/event_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 300 * 1024) return 0;
  using riposte::EventJournal;
  const std::filesystem::path folder = riposte::fuzzing::Folder("journal");
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::error_code ec;
  switch (data[0] % 4) {
    case 0:
    case 1: {
      const bool secondary = data[0] % 4 == 1;
      const auto file = folder / (secondary ? EventJournal::kSecondaryFile : EventJournal::kPendingFile);
      riposte::fuzzing::WriteBytes(file, rest);
      {
        // A journal of its own per input: one kept for the process would grow its event list,
        // and the leak check would scan the memory after every input.
        EventJournal journal(folder.string() + "/");
        if (secondary) {
          journal.AddSecondary(3, {{"item", "gems_small"}});
        } else {
          journal.Add(EventJournal::kLevelUp, {{"level", "4"}});
        }
        if (!journal.PrimaryBuffer().empty() || !journal.SecondaryBuffer().empty()) __builtin_trap();
      }
      if (std::filesystem::file_size(file, ec) > EventJournal::kMaxLineFileBytes && !ec) __builtin_trap();
      break;
    }
    case 2: {
      riposte::fuzzing::WriteBytes(folder / EventJournal::kCountersFile, rest);
      std::filesystem::remove(folder / EventJournal::kPendingFile, ec);
      EventJournal journal(folder.string() + "/");
      const riposte::JournalCounters read = journal.Counters();
      if (read.pendingOffset < 0 || read.secondaryOffset < 0) __builtin_trap();
      if (!journal.Save()) __builtin_trap();
      if (!(EventJournal(folder.string() + "/").Counters() == read)) __builtin_trap();
      break;
    }
    default: {
      if (rest.size() < 8) return 0;
      int64_t offset = 0;
      std::memcpy(&offset, rest.data(), sizeof(offset));
      const std::string_view text = rest.substr(8);
      const auto file = folder / EventJournal::kPendingFile;
      riposte::fuzzing::WriteBytes(file, text);
      const std::size_t limit = 1 + static_cast<std::size_t>(static_cast<uint64_t>(offset) % 4096);
      const auto chunk = EventJournal::ReadChunk(file.string(), offset, limit);
      if (!chunk) __builtin_trap();
      if (offset < 0 || offset > static_cast<int64_t>(text.size())) __builtin_trap();
      if (!chunk->empty() && chunk->back() != '\n') __builtin_trap();
      if (chunk->find("\n\n") != std::string::npos || (!chunk->empty() && chunk->front() == '\n')) __builtin_trap();
      // The offset ends a line: at the file's end or just past a feed.
      if (!chunk->empty() && offset != static_cast<int64_t>(text.size()) && text[static_cast<std::size_t>(offset) - 1] != '\n') {
        __builtin_trap();
      }
      break;
    }
  }
  return 0;
}
