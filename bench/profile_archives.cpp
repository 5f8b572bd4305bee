// The player's archives beside their references, in one run: a data pack of binary constants
// loaded from its zlib form beside the same records stored as they are (kind 0), and the
// progress backup of a profile of about 200 KB (user file and backup copy, packed and written
// atomically) beside copying the same two files.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/game_constants.h"
#include "data/move_lookup.h"
#include "platform/engine/debug.h"
#include "profile/backup_archive.h"
#include "profile/data_packs.h"
#include "profile/profile_names.h"
#include "tests/data/binary_block_builder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Int(Bytes& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
void Text(Bytes& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

// A pair pack of 400 records of the sample block, alternating its two types.
const Bytes& PlainPack() {
  static const Bytes pack = [] {
    const Bytes block = riposte::testing::SampleBlock();
    Bytes out;
    for (int i = 0; i < 400; ++i) {
      Int(out, i % 2);
      Text(out, "ken" + std::to_string(i));
      Text(out, "ryu");
      Int(out, static_cast<std::int32_t>(block.size()));
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  }();
  return pack;
}

void LoadPack(benchmark::State& state, int kind) {
  engine::LogCapture quiet;
  riposte::MoveLookup::AddMove(std::make_shared<riposte::MoveAiTarget>("kick"));
  const Bytes packed = riposte::DataPacks::Compress(PlainPack(), kind);
  for (auto _ : state) {
    riposte::GameConstants::ResetForTests();
    riposte::DataPacks::LoadPairBytes("ken", "ryu", riposte::DataPacks::Decompress(packed, kind));
  }
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
  riposte::GameConstants::ResetForTests();
}

void BM_Reference_LoadStoredPack(benchmark::State& state) { LoadPack(state, riposte::DataPacks::kStored); }
BENCHMARK(BM_Reference_LoadStoredPack)->Unit(benchmark::kMicrosecond);
void BM_LoadZlibPack(benchmark::State& state) { LoadPack(state, riposte::DataPacks::kZlib); }
BENCHMARK(BM_LoadZlibPack)->Unit(benchmark::kMicrosecond);

// A user document of about 100 KB: many user entries on lines of their own.
std::string UserText() {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UserData version=\"1\">\n<UserList>\n";
  for (int i = 0; text.size() < 100 * 1024; ++i) {
    text += "  <User index=\"" + std::to_string(i) + "\" id=\"player-" + std::to_string(i * 7919) +
            "\" gems=\"" + std::to_string(i % 500) + "\" />\n";
  }
  return text + "</UserList>\n</UserData>\n";
}

struct Folder {
  fs::path root = fs::temp_directory_path() / ("riposte_bench_archive_" + std::to_string(::getpid()));
  std::vector<std::string> files;
  Folder() {
    fs::create_directories(root / "copy");
    const std::string text = UserText();
    for (auto name : {riposte::profile_names::kUserFile, riposte::profile_names::kBackupFile}) {
      files.push_back((root / std::string(name)).string());
      std::ofstream(files.back(), std::ios::binary) << text;
    }
  }
  ~Folder() { fs::remove_all(root); }
};

void BM_Reference_CopyProfileFiles(benchmark::State& state) {
  Folder f;
  for (auto _ : state) {
    for (const auto& file : f.files) {
      fs::copy_file(file, f.root / "copy" / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    }
  }
}
BENCHMARK(BM_Reference_CopyProfileFiles)->Unit(benchmark::kMillisecond);

void BM_BackupProfile(benchmark::State& state) {
  Folder f;
  const std::string archive = (f.root / "backup.bin").string();
  for (auto _ : state) riposte::BackupArchive::Pack(f.files, archive);
  state.counters["archive_bytes"] = static_cast<double>(fs::file_size(archive));
}
BENCHMARK(BM_BackupProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
