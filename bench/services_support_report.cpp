// The problem report's archive of a full 4 MiB log tail (the report text and the log entry,
// zipped in memory) beside zlib's compress2 of the same log bytes, and beside libzip writing the
// log alone at the same level (the archive writer's former way). Goal: near zlib, as the
// archive's cost is the deflate of the log.
#include <benchmark/benchmark.h>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/player_loop.h"
#include "services/support_manager.h"

namespace riposte {
namespace {

// Log lines of a run: numbers and words that repeat as a real log does.
std::string LogLine(int i) {
  return "Frame " + std::to_string(i) + ": fighter 2 took " + std::to_string(i % 97) + " damage, combo " +
         std::to_string(i % 13) + ", stage night arena";
}

SupportManager& FilledManager() {
  static SupportManager* manager = [] {
    engine::EngineHost::ResetForTests();
    // A release build makes the component only with its release switch.
    static pugi::xml_document settings;
    settings.load_string("<support><timer enabled=\"false\" release=\"true\"/></support>");
    SupportManager::Setup(settings.document_element());
    SupportManager* made = SupportManager::Instance();
    for (int i = 0; made->LogTail().size() < SupportManager::kMaxLogBytes; ++i) {
      made->OnLogMessage(LogLine(i), "", engine::LogType::Log);
    }
    return made;
  }();
  return *manager;
}

void BM_ReportArchive(benchmark::State& state) {
  SupportManager& manager = FilledManager();
  const std::string report = manager.BuildReport("benchmark");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> archive = manager.ZipFiles(report);
    bytes = archive.size();
    benchmark::DoNotOptimize(archive.data());
  }
  state.counters["archive_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SupportManager::kMaxLogBytes));
}
BENCHMARK(BM_ReportArchive)->Unit(benchmark::kMillisecond);

// The reference: the same log bytes deflated once by zlib at its default level.
void BM_ZlibOfTheLog(benchmark::State& state) {
  const std::string log = FilledManager().LogTail();
  std::vector<Bytef> out(compressBound(static_cast<uLong>(log.size())));
  std::size_t bytes = 0;
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(out.size());
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(log.data()), static_cast<uLong>(log.size()),
              Z_DEFAULT_COMPRESSION);
    bytes = size;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["zlib_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SupportManager::kMaxLogBytes));
}
BENCHMARK(BM_ZlibOfTheLog)->Unit(benchmark::kMillisecond);

// The former writer's way: libzip's in-memory archive of the log at zlib's default level.
void BM_LibzipOfTheLog(benchmark::State& state) {
  const std::string log = FilledManager().LogTail();
  std::size_t bytes = 0;
  for (auto _ : state) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_source_t* data = zip_source_buffer(zip, log.data(), log.size(), 0);
    const zip_int64_t index = zip_file_add(zip, "log.txt", data, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    zip_close(zip);
    std::vector<std::uint8_t> out;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
      out.resize(stat.size);
      out.resize(static_cast<std::size_t>(std::max<zip_int64_t>(0, zip_source_read(target, out.data(), out.size()))));
      zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["libzip_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SupportManager::kMaxLogBytes));
}
BENCHMARK(BM_LibzipOfTheLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace riposte
