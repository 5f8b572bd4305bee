// Drives the definitions loader's fuzz entry with mutations of the built-in document, so that
// the sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "content/fight/definition_names.h"
#include "foundation/log.h"

namespace riposte {
namespace testing {
int FuzzFightDefinitions(const std::uint8_t* data, std::size_t size);
}
namespace {

std::string SampleDocument() {
  const char* root = std::getenv("RIPOSTE_SOURCE_DIR");
  const std::filesystem::path base =
      root ? std::filesystem::path(root)
           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  std::ifstream in(base / "assets" / "data" / "fights" / std::string(fight_names::kFileName));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DefinitionsFuzzTest, MutatedDocumentsNeverCrashTheLoader) {
  const std::string seed = SampleDocument();
  ASSERT_FALSE(seed.empty());
  // Pieces that steer the mutations into names the readers know.
  const std::string pieces[] = {"<", ">", "/>", "\"", "|", "use=\"base\"", "use=\"air|ground\"",
                                "<marker>", "<template name=\"x\"/>", "frames=\"../x\"",
                                "to=\"2147483647\"", "from=\"-2147483648\"", "next=\"punch\""};
  std::mt19937_64 rng(21);
  for (int round = 0; round < 400; ++round) {
    std::string input = seed;
    const int mutations = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < mutations; ++i) {
      const size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0: input[at] = static_cast<char>(rng()); break;
        case 1: input.erase(at, 1 + rng() % 40); break;
        case 2: input.insert(at, pieces[rng() % std::size(pieces)]); break;
        default: input.insert(at, input.substr(rng() % input.size(), rng() % 200)); break;
      }
      if (input.empty()) input = seed;
    }
    testing::FuzzFightDefinitions(reinterpret_cast<const std::uint8_t*>(input.data()),
                                  input.size());
  }
  testing::FuzzFightDefinitions(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
}

}  // namespace
}  // namespace riposte
