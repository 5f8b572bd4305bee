// The event journal: Add of a fight's end (its line built and appended to the pending file)
// beside appending the same bytes to a file by hand; a chunk of 2,000,000 bytes read as whole
// lines beside reading the same file whole. Goals: Add at most three times the plain append;
// the chunk read near the whole read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/event_journal.h"

namespace riposte {
namespace {

std::filesystem::path Folder(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("riposte-bench-journal-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The values the runner's fight end journals.
JournalValues FightValues() {
  return {{"summary", "outcome 1, coins 120, gems 2, experience 45, items 1"},
          {"abandoned", "false"},
          {"value", "1.5"},
          {"fight", "campaign|first|f1"},
          {"duration", "62.25"}};
}

void BM_JournalAddFightEvent(benchmark::State& state) {
  const auto folder = Folder("add");
  {
    EventJournal journal(folder.string());
    JournalTransport none;
    journal.SetTransport(none);
    for (auto _ : state) journal.Add(EventJournal::kFightFinished, FightValues());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JournalAddFightEvent)->Iterations(20000);

// The reference: the line's bytes, made once, appended with a feed to the file opened each time.
void BM_AppendFightLineBytes(benchmark::State& state) {
  const auto folder = Folder("append");
  const std::string path = (folder / "events.log").string();
  const std::string bytes = "\n" + EventJournal::FormatLine({EventJournal::kFightFinished, false, FightValues()});
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AppendFightLineBytes)->Iterations(20000);

// A file of journal-like lines a little past one chunk.
std::string ChunkFile() {
  static const std::string path = [] {
    const auto folder = Folder("chunk");
    const std::string file = (folder / "events.log").string();
    const std::string line = EventJournal::FormatLine({EventJournal::kFightFinished, false, FightValues()});
    std::string text;
    while (text.size() < EventJournal::kChunkBytes) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

void BM_JournalReadChunk(benchmark::State& state) {
  const std::string path = ChunkFile();
  for (auto _ : state) {
    int64_t offset = 0;
    auto chunk = EventJournal::ReadChunk(path, offset, EventJournal::kChunkBytes);
    benchmark::DoNotOptimize(chunk);
  }
}
BENCHMARK(BM_JournalReadChunk)->Unit(benchmark::kMillisecond);

// The reference: the same file read whole into one text.
void BM_ReadFileWhole(benchmark::State& state) {
  const std::string path = ChunkFile();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ReadFileWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte
