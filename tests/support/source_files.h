#pragma once
// The source tree's files for tests that read the built-in data, and the mutation replay that
// drives each reader's fuzz entry with cut, flipped and spliced copies of real documents, so the
// sanitizer build checks the readers on every run (a libFuzzer build runs the same entries
// open-ended). The bodies live in source_files.cpp: the random engine and the streams they use
// would otherwise be parsed by every test that reads a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace riposte::testing {

// RIPOSTE_SOURCE_DIR when ctest sets it, else the tree this header sits in.
std::filesystem::path SourceRoot();

// The repository's assets/ folder.
std::filesystem::path SourceAssets();

// A file below the source root, empty when it cannot be read.
std::string ReadSourceFile(const std::filesystem::path& relative);

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

inline void Feed(FuzzEntry entry, const std::string& input) {
  entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

inline constexpr char kMarkupCharacters[] = "<>/=\"' 0-9";

// The seed files of fuzz/corpus/NAME, in name order.
std::vector<std::filesystem::path> CorpusFiles(const std::string& name);

// The seed files of fuzz/corpus/NAME in name order, each fed to the entry as it is read (then
// `after`, where an entry leaves shared state behind); their texts, for mutations.
template <class After>
std::vector<std::string> FeedCorpus(FuzzEntry entry, const std::string& name, After after) {
  std::vector<std::string> seeds;
  for (const auto& file : CorpusFiles(name)) {
    seeds.push_back(ReadSourceFile(std::filesystem::relative(file, SourceRoot())));
    Feed(entry, seeds.back());
    after();
  }
  return seeds;
}
std::vector<std::string> FeedCorpus(FuzzEntry entry, const std::string& name);

// Many small seeds: each round takes one and changes it one to four times (noise bytes, short
// cuts, a splice of another seed, markup characters). With a selector byte the input starts with
// a random byte, for entries that pick their reader from it.
void ReplaySeedMutations(FuzzEntry entry, const std::vector<std::string>& seeds, int rounds,
                         std::uint64_t salt, bool selectorByte = false,
                         std::string_view markup = kMarkupCharacters);

// One whole document: each round changes it one to six times (noise bytes, longer cuts, pieces
// that steer into names the reader knows, splices of itself); the document itself goes last.
void ReplayDocumentMutations(FuzzEntry entry, const std::string& seed,
                             const std::vector<std::string>& pieces, int rounds,
                             std::uint64_t salt);

}  // namespace riposte::testing
