/*
 * Locates the source tree, reads its files and corpus seeds, and feeds altered copies of them to a
 * fuzz entry. SourceRoot is the base of each path here, and FeedCorpus returns the texts that
 * ReplaySeedMutations takes as seeds. Both replays draw their choices from one engine seeded with
 * the salt, so a change in the number or order of draws changes the inputs that follow.
 */
#include "tests/support/source_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace riposte::testing {

// An empty variable counts as unset. The fallback strips the file name, then support, then tests
// from this file's compiled path.
std::filesystem::path SourceRoot() {
  if (const char* root = std::getenv("RIPOSTE_SOURCE_DIR"); root && *root) return root;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::filesystem::path SourceAssets() {
  return std::filesystem::absolute(SourceRoot()) / "assets";
}

// A file that fails to open puts nothing into the stream, so the result is the empty string and no
// exception.
std::string ReadSourceFile(const std::filesystem::path& relative) {
  std::ifstream in(SourceRoot() / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> CorpusFiles(const std::string& name) {
  std::vector<std::filesystem::path> files;
  for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "fuzz/corpus" / name)) {
    if (file.is_regular_file()) files.push_back(file.path());
  }
  // Directory iteration has no fixed order; sorting keeps seed indexes, and so the replayed
  // choices, the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> FeedCorpus(FuzzEntry entry, const std::string& name) {
  return FeedCorpus(entry, name, [] {});
}

void ReplaySeedMutations(FuzzEntry entry, const std::vector<std::string>& seeds, int rounds,
                         std::uint64_t salt, bool selectorByte, std::string_view markup) {
  if (seeds.empty()) return;
  std::mt19937_64 rng(salt);
  for (int round = 0; round < rounds; ++round) {
    std::string input = seeds[rng() % seeds.size()];
    const int mutations = 1 + static_cast<int>(rng() % 4);
    // Cuts can empty the input, and the modulo by its size below needs at least one byte.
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
          // The splice takes up to 60 bytes; the check keeps substr from throwing when the other
          // seed is shorter than the start.
          if (from < other.size()) input.insert(at, other.substr(from, 60));
          break;
        }
        default:
          if (!markup.empty()) input[at] = markup[rng() % markup.size()];
          break;
      }
    }
    // Added after the changes, so no cut removes it and an emptied input still carries one byte.
    if (selectorByte) input.insert(input.begin(), static_cast<char>(rng()));
    Feed(entry, input);
  }
}

void ReplayDocumentMutations(FuzzEntry entry, const std::string& seed,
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
      // Starting over from the seed keeps the size above zero for the next change's modulo.
      if (input.empty()) input = seed;
    }
    Feed(entry, input);
  }
  Feed(entry, seed);
}

}  // namespace riposte::testing
