#pragma once
// The source tree's files for tests that read the built-in data, and the mutation replay that
// drives each reader's fuzz entry with cut, flipped and spliced copies of real documents, so the
// sanitizer build checks the readers on every run (a libFuzzer build runs the same entries
// open-ended).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::testing {

// RIPOSTE_SOURCE_DIR when ctest sets it, else the tree this header sits in.
inline std::filesystem::path SourceRoot() {
  if (const char* root = std::getenv("RIPOSTE_SOURCE_DIR"); root && *root) return root;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// The repository's assets/ folder.
inline std::filesystem::path SourceAssets() {
  return std::filesystem::absolute(SourceRoot()) / "assets";
}

// A file below the source root, empty when it cannot be read.
inline std::string ReadSourceFile(const std::filesystem::path& relative) {
  std::ifstream in(SourceRoot() / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

inline void Feed(FuzzEntry entry, const std::string& input) {
  entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

inline constexpr char kMarkupCharacters[] = "<>/=\"' 0-9";

// The seed files of fuzz/corpus/NAME in name order, each fed to the entry as it is read (then
// `after`, where an entry leaves shared state behind); their texts, for mutations.
template <class After>
std::vector<std::string> FeedCorpus(FuzzEntry entry, const std::string& name, After after) {
  std::vector<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "fuzz/corpus" / name)) {
    if (file.is_regular_file()) files.push_back(file.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    seeds.push_back(ReadSourceFile(std::filesystem::relative(file, SourceRoot())));
    Feed(entry, seeds.back());
    after();
  }
  return seeds;
}
inline std::vector<std::string> FeedCorpus(FuzzEntry entry, const std::string& name) {
  return FeedCorpus(entry, name, [] {});
}

// Many small seeds: each round takes one and changes it one to four times (noise bytes, short
// cuts, a splice of another seed, markup characters). With a selector byte the input starts with
// a random byte, for entries that pick their reader from it.
inline void ReplaySeedMutations(FuzzEntry entry, const std::vector<std::string>& seeds, int rounds,
                                std::uint64_t salt, bool selectorByte = false,
                                std::string_view markup = kMarkupCharacters) {
  if (seeds.empty()) return;
  std::mt19937_64 rng(salt);
  for (int round = 0; round < rounds; ++round) {
    std::string input = seeds[rng() % seeds.size()];
    const int mutations = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      const std::size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0:
          input[at] = static_cast<char>(rng());
          break;
        case 1:
          input.erase(at, 1 + rng() % 8);
          break;
        case 2: {
          const std::string& other = seeds[rng() % seeds.size()];
          const std::size_t from = rng() % 40;
          if (from < other.size()) input.insert(at, other.substr(from, 60));
          break;
        }
        default:
          if (!markup.empty()) input[at] = markup[rng() % markup.size()];
          break;
      }
    }
    if (selectorByte) input.insert(input.begin(), static_cast<char>(rng()));
    Feed(entry, input);
  }
}

// One whole document: each round changes it one to six times (noise bytes, longer cuts, pieces
// that steer into names the reader knows, splices of itself); the document itself goes last.
inline void ReplayDocumentMutations(FuzzEntry entry, const std::string& seed,
                                    const std::vector<std::string>& pieces, int rounds,
                                    std::uint64_t salt) {
  if (seed.empty()) return;
  std::mt19937_64 rng(salt);
  for (int round = 0; round < rounds; ++round) {
    std::string input = seed;
    const int mutations = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < mutations; ++i) {
      const std::size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0:
          input[at] = static_cast<char>(rng());
          break;
        case 1:
          input.erase(at, 1 + rng() % 40);
          break;
        case 2:
          if (!pieces.empty()) input.insert(at, pieces[rng() % pieces.size()]);
          break;
        default:
          input.insert(at, input.substr(rng() % input.size(), rng() % 200));
          break;
      }
      if (input.empty()) input = seed;
    }
    Feed(entry, input);
  }
  Feed(entry, seed);
}

}  // namespace riposte::testing
