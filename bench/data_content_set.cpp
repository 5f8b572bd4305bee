// The content set of assets/data/content loaded by the content service from its folder (every
// table read, parsed and filled into its slot), beside pugixml's raw parse of the same documents
// read from the same files; and loaded from the deciphered archive (the zip of the same tables),
// beside zlib inflating the same entries and pugixml parsing them.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "data/content_service.h"
#include "data/content_source.h"
#include "foundation/log.h"
#include "bench/raw_parse.h"
#include "platform/engine/debug.h"
#include "bench_assets.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
using bench_support::Paired;
using bench_support::RawParseFiles;
using bench_support::ReadFile;

// Two fixtures each build a private data root under the temp directory, point FilePaths at it and
// remove it on destruction. With ContentFolder the local content switch is on and
// LoadFrom(nullptr) reads the copied files; with ContentArchive it is off and LoadFrom gets the
// zip bytes. Each source is measured as the service's load, as the reference work, and as both
// handed to Paired. FilePaths and SwitchFlags are process-wide, so a fixture must exist before the
// service loads and two must not be alive together.
const fs::path kAssets = riposte::bench::AssetsDir() / "data";

// The content set copied into the content folder of a data root of its own.
class ContentFolder {
 public:
  ContentFolder() {
    root_ = fs::temp_directory_path() / "riposte-bench-content-set";
    // The folder name is fixed, so whatever an interrupted run left there goes first; copy_file
    // below throws when its target already exists.
    fs::remove_all(root_);
    FilePaths::ResetForTests();
    FilePaths::InitForTests((root_ / "persistent").string(), (root_ / "cache").string());
    const fs::path folder = ContentService::ContentFolder();
    fs::create_directories(folder);
    for (const auto& file : fs::directory_iterator(kAssets / "content")) {
      if (!file.is_regular_file()) continue;
      fs::copy_file(file.path(), folder / file.path().filename());
      // The copy's path is kept, not the source's, so the raw parse opens the very files the
      // service reads.
      files_.push_back(folder / file.path().filename());
    }
    SwitchFlags::SetLocalContent(true);
  }
  // Puts the process-wide switch and paths back for the next benchmark. The error_code overload
  // keeps a failed removal from throwing out of the destructor.
  ~ContentFolder() {
    SwitchFlags::SetLocalContent(false);
    FilePaths::ResetForTests();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::vector<fs::path>& files() const { return files_; }

 private:
  fs::path root_;
  std::vector<fs::path> files_;
};

void BM_ContentSetFolderLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentFolder folder;
  ContentService service;
  int loaded = 0;
  // Counts load events by reference; the check after the loop expects exactly one per iteration,
  // so 500 iterations with 499 events mark the run as failed.
  service.Loaded().Add(engine::Delegate<void()>([&loaded] { ++loaded; }));
  for (auto _ : state) service.LoadFrom(nullptr);
  if (loaded != static_cast<int>(state.iterations())) state.SkipWithError("the content set did not load");
}

void BM_ContentSetRawParse(benchmark::State& state) {
  ContentFolder folder;
  for (auto _ : state) RawParseFiles(folder.files());
}

void BM_ContentSetPaired(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentFolder folder;
  ContentService service;
  Paired(state, [&] { service.LoadFrom(nullptr); }, [&] { RawParseFiles(folder.files()); });
}

// The archive the download hands over once deciphered: the same tables as zip entries, written
// by the archive writer the tests use.
class ContentArchive {
 public:
  // Packs the tables in memory. The content folder is created but stays empty, so the tables can
  // come only from the bytes passed to LoadFrom.
  ContentArchive() {
    root_ = fs::temp_directory_path() / "riposte-bench-content-archive";
    fs::remove_all(root_);
    FilePaths::ResetForTests();
    FilePaths::InitForTests((root_ / "persistent").string(), (root_ / "cache").string());
    fs::create_directories(ContentService::ContentFolder());
    SwitchFlags::SetLocalContent(false);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (const auto& file : fs::directory_iterator(kAssets / "content")) {
      if (!file.is_regular_file()) continue;
      const std::string text = ReadFile(file.path());
      // The entry name is the bare file name, the same string kept in names_, which is later used
      // to ask the loader for the text.
      entries.emplace_back(file.path().filename().string(), std::vector<uint8_t>(text.begin(), text.end()));
      names_.push_back(file.path().filename().string());
    }
    bytes_ = ZipArchive::Write(entries);
    // Must follow the assignment above, since the index is read out of bytes_ and holds offsets
    // into it.
    IndexEntries();
  }
  // The switch needs no restoring here, as the constructor already left it off.
  ~ContentArchive() {
    FilePaths::ResetForTests();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  const std::vector<std::string>& names() const { return names_; }

  // The reference: each entry's stored bytes inflated by zlib (raw deflate), then parsed.
  void InflateAndParse() const {
    for (const Entry& entry : entries_) {
      std::string text(entry.size, '\0');
      // Method 0 is a stored entry: its bytes are the text itself, so they are copied without
      // zlib.
      if (entry.method == 0) {
        std::memcpy(text.data(), bytes_.data() + entry.offset, entry.size);
      } else {
        // Zeroed fields give zlib its default allocators and an empty input, which inflateInit2
        // requires to be set beforehand.
        z_stream z{};
        // Negative window bits select raw deflate. Zip entries carry no zlib header or trailer, so
        // the positive value would reject them.
        inflateInit2(&z, -MAX_WBITS);
        // The cast only satisfies zlib's non-const pointer type; inflate does not write to its
        // input.
        z.next_in = const_cast<Bytef*>(bytes_.data() + entry.offset);
        z.avail_in = static_cast<uInt>(entry.compressed);
        z.next_out = reinterpret_cast<Bytef*>(text.data());
        z.avail_out = static_cast<uInt>(text.size());
        // The output buffer has exactly the size the directory gives, so one Z_FINISH call must
        // reach the end of the stream. Truncated data, or a text longer than that size, gives
        // another code and throws.
        const int rc = inflate(&z, Z_FINISH);
        // Released before the result is checked, so the throw does not leak the inflate state.
        inflateEnd(&z);
        if (rc != Z_STREAM_END) throw std::runtime_error("bench archive: entry does not inflate");
      }
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  }

 private:
  struct Entry {
    // Position in bytes_ of the first data byte, past the local header, not of the header itself.
    std::size_t offset = 0;
    std::size_t compressed = 0;
    std::size_t size = 0;
    int method = 0;
  };
  // Zip numbers are little-endian: bytes 50 4b read as 0x4b50. The caller must keep at + 1 inside
  // bytes_.
  uint32_t U16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
  // Bytes 50 4b 05 06 give 0x4b50 | (0x0605 << 16) = 0x06054b50. U16 returns an unsigned 32-bit
  // value, so the shift cannot overflow a signed int.
  uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }

  // Where each entry's data lies, from the central directory (the writer adds no comment).
  void IndexEntries() {
    if (bytes_.size() < 22) throw std::runtime_error("bench archive: too short");
    // The end record is 22 bytes long when it has no comment, so it starts exactly 22 bytes before
    // the end; a trailing comment would fail the signature check below.
    const std::size_t end = bytes_.size() - 22;
    if (U32(end) != 0x06054b50) throw std::runtime_error("bench archive: no end record");
    // The end record holds the directory's start at 16 and the number of entries at 10.
    std::size_t at = U32(end + 16);
    for (uint32_t i = 0, n = U16(end + 10); i < n; ++i) {
      if (U32(at) != 0x02014b50) throw std::runtime_error("bench archive: bad directory");
      Entry entry;
      entry.method = static_cast<int>(U16(at + 10));
      entry.compressed = U32(at + 20);
      entry.size = U32(at + 24);
      const std::size_t local = U32(at + 42);
      // The data follows the 30-byte local header, its name and its extra field. These lengths
      // come from the local header because its extra field may differ from the directory's. A
      // header at 0 with a 9-byte name and no extra field puts the data at 39.
      entry.offset = local + 30 + U16(local + 26) + U16(local + 28);
      entries_.push_back(entry);
      // A directory record is 46 bytes plus name, extra field and comment; a 9-byte name alone
      // moves on by 55.
      at += 46 + U16(at + 28) + U16(at + 30) + U16(at + 32);
    }
  }

  fs::path root_;
  std::vector<uint8_t> bytes_;
  std::vector<std::string> names_;
  std::vector<Entry> entries_;
};

void BM_ContentSetArchiveLoad(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentArchive archive;
  ContentService service;
  int loaded = 0;
  service.Loaded().Add(engine::Delegate<void()>([&loaded] { ++loaded; }));
  for (auto _ : state) service.LoadFrom(&archive.bytes());
  if (loaded != static_cast<int>(state.iterations())) state.SkipWithError("the archive did not load");
}

void BM_ContentSetArchiveInflateParse(benchmark::State& state) {
  ContentArchive archive;
  for (auto _ : state) archive.InflateAndParse();
}

void BM_ContentSetArchivePaired(benchmark::State& state) {
  engine::LogCapture quiet;
  ContentArchive archive;
  ContentService service;
  Paired(state, [&] { service.LoadFrom(&archive.bytes()); }, [&] { archive.InflateAndParse(); });
}

// The archive reader's share of the load: open, each entry's text, a plain parse; no table.
void BM_ContentSetArchiveReaderPaired(benchmark::State& state) {
  ContentArchive archive;
  auto read = [&] {
    // A new loader is made on each pass, so opening the archive counts in the measured time.
    ArchiveLoader loader{std::span<const uint8_t>(archive.bytes())};
    for (const std::string& name : archive.names()) {
      const std::optional<std::string> text = loader.GetText(name);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text->data(), text->size()));
    }
  };
  Paired(state, read, [&] { archive.InflateAndParse(); });
}

}  // namespace

BENCHMARK(BM_ContentSetFolderLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetRawParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetPaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetArchiveLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetArchiveInflateParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetArchivePaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentSetArchiveReaderPaired)->Unit(benchmark::kMicrosecond);

}  // namespace riposte

