// The whole configuration load over the built-in data set of assets/: the master entry's six
// documents (read, deciphered on mobile, parsed, the master configuration read and every
// section handed on) and the game constants with their templates; beside it pugixml's raw
// parse of the same documents, read from the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/base/file_paths.h"
#include "data/config_loader.h"
#include "data/data_cipher.h"
#include "data/game_constants.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/resources.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "data";
// The documents the master entry and the game constants read.
const char* const kDocuments[] = {"master.xml", "constants.xml", "bodies.xml",
                                  "tables.xml", "counters.xml",  "ai_constants.xml"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data set of its own below the temporary folder, plain or enciphered, and the paths over it.
class DataSet {
 public:
  explicit DataSet(bool enciphered) {
    root_ = fs::temp_directory_path() /
            (std::string("riposte-bench-config-") + (enciphered ? "enc" : "plain"));
    fs::remove_all(root_);
    for (const auto& file : fs::directory_iterator(kAssets)) {
      // The master entry reads the documents of the folder itself, not its subfolders.
      if (!file.is_regular_file()) continue;
      std::string text = ReadFile(file.path());
      const std::string name = file.path().filename().string();
      if (enciphered && name != "version.xml" && name != "service_settings.xml") {
        text = DataCipher::EncryptWithDataKey(text).value();
      }
      fs::create_directories(root_ / "assets" / "data");
      std::ofstream(root_ / "assets" / "data" / name, std::ios::binary) << text;
      files_.push_back(root_ / "assets" / "data" / name);
    }
    engine::EngineSettings::Current().platform =
        enciphered ? engine::RuntimePlatform::Android : engine::RuntimePlatform::LinuxPlayer;
    FilePaths::ResetForTests();
    FilePaths::InitForTests((root_ / "persistent").string(), (root_ / "cache").string());
  }
  ~DataSet() {
    engine::Resources::ResetForTests();
    FilePaths::ResetForTests();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The engine keeps text assets once read: forget them so that every load reads the files.
  void ForgetFiles() const {
    engine::Resources::ResetForTests();
    engine::Resources::SetRoot((root_ / "assets").string());
  }

 private:
  fs::path root_;
  std::vector<fs::path> files_;
};

void ConfigurationLoad(benchmark::State& state, bool enciphered) {
  DataSet data(enciphered);
  for (auto _ : state) {
    data.ForgetFiles();
    GameConstants::ClearAll(false);
    ConfigLoader::LoadMasterEntry();
    GameConstants::Load();
    benchmark::DoNotOptimize(GameConstants::aiParameters().data());
  }
}

void BM_ConfigurationLoadPlain(benchmark::State& state) {
  ConfigurationLoad(state, false);
}
void BM_ConfigurationLoadEnciphered(benchmark::State& state) {
  ConfigurationLoad(state, true);
}

// The same documents read and parsed by pugixml alone (no cipher, nothing read from them).
void BM_RawParseSameDocuments(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : kDocuments) {
      const std::string text = ReadFile(kAssets / name);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  }
}

// Decipher and parse only, to show what the cipher adds to the raw parse.
void BM_RawDecipherAndParse(benchmark::State& state) {
  std::vector<std::string> enciphered;
  for (const char* name : kDocuments) {
    enciphered.push_back(DataCipher::EncryptWithDataKey(ReadFile(kAssets / name)).value());
  }
  for (auto _ : state) {
    for (const auto& text : enciphered) {
      const std::string plain = DataCipher::DecryptFileText(text);
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(plain.data(), plain.size()));
    }
  }
}

BENCHMARK(BM_ConfigurationLoadPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigurationLoadEnciphered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawParseSameDocuments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDecipherAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
