// The fuzz targets outside a libFuzzer build: `fuzz_replay NAME [flags] [seeds...]` gives every
// file named (also by -seed_inputs=A,B), and every file below every folder named (in name order),
// to the entry of target NAME once; then -runs=N changed copies of them (noise bytes, cuts,
// splices), drawn from -seed=S, so that a run is the same every time. Other libFuzzer flags are
// taken and ignored: after the name, the tests give both builds one command line. A target without
// a single seed fails: a replay of nothing would pass whatever the entry does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_replay_entries.h"
#include "tests/support/source_files.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of -name=VALUE, when the argument is that flag.
bool FlagValue(std::string_view argument, std::string_view name, long long& value) {
  const std::string prefix = "-" + std::string(name) + "=";
  if (!argument.starts_with(prefix)) return false;
  value = std::strtoll(std::string(argument.substr(prefix.size())).c_str(), nullptr, 10);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  const auto entries = FuzzReplayEntries();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const FuzzReplayEntry& e) { return e.name == name; });
  if (found == entries.end()) {
    std::fprintf(stderr, "usage: %s TARGET [-runs=N] [-seed=S] SEEDS...; the targets:",
                 argc > 0 ? argv[0] : "fuzz_replay");
    for (const FuzzReplayEntry& e : entries)
      std::fprintf(stderr, " %.*s", static_cast<int>(e.name.size()), e.name.data());
    std::fprintf(stderr, "\n");
    return 2;
  }
  long long runs = 0;
  long long salt = 1;
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-seed_inputs=")) {
      // A comma-separated list of seed files, libFuzzer's way of naming files beside folders.
      std::string_view list = argument.substr(std::string_view("-seed_inputs=").size());
      while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        files.emplace_back(list.substr(0, comma));
        list.remove_prefix(std::min(comma + 1, list.size()));
      }
      continue;
    }
    if (argument.starts_with("-")) {
      if (!FlagValue(argument, "runs", runs)) FlagValue(argument, "seed", salt);
      continue;
    }
    std::error_code error;
    if (fs::is_directory(argument, error)) {
      std::vector<fs::path> below;
      for (const auto& entry : fs::recursive_directory_iterator(argument, error)) {
        if (entry.is_regular_file()) below.push_back(entry.path());
      }
      std::sort(below.begin(), below.end());
      files.insert(files.end(), below.begin(), below.end());
    } else if (fs::is_regular_file(argument, error)) {
      files.emplace_back(argument);
    } else {
      std::fprintf(stderr, "no such seed file or folder: %s\n", argv[i]);
      return 1;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no seeds: name the seed files or folders of %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> seeds;
  for (const fs::path& file : files) {
    seeds.push_back(ReadWhole(file));
    riposte::testing::Feed(found->entry, seeds.back());
  }
  riposte::testing::ReplaySeedMutations(found->entry, seeds, static_cast<int>(std::max(runs, 0LL)),
                                        static_cast<std::uint64_t>(salt));
  std::printf("%s: replayed %zu seeds and %lld changed copies\n", argv[1], seeds.size(),
              std::max(runs, 0LL));
  return 0;
}
