// Drives the body file reader's fuzz entry with mutations of the sample body files, so the
// sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/engine/debug.h"

namespace riposte {
namespace testing {
int FuzzBodyFile(const std::uint8_t* data, std::size_t size);
}
namespace {

std::string Sample(const char* name) {
  const char* root = std::getenv("RIPOSTE_SOURCE_DIR");
  const std::filesystem::path base =
      root
          ? std::filesystem::path(root)
          : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  std::ifstream in(base / "assets" / "data" / "bodies" / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BodyFileFuzzTest, MutatedBodyFilesNeverCrashTheReader) {
  engine::LogCapture quiet;
  const std::string seed = Sample("fighter_a.xml");
  ASSERT_FALSE(seed.empty());
  const std::string pieces[] = {"<",
                                ">",
                                "/>",
                                "\"",
                                "type=\"weighted\"",
                                "type=\"core\"",
                                "count=\"2147483647\"",
                                "copies=\"99999\"",
                                "from=\"root\"",
                                "to=\"hip\"",
                                "mass=\"0\"",
                                "length=\"nan\"",
                                "x=\"1e38\"",
                                "_1",
                                "_2",
                                "</nodes><nodes>",
                                "type=\"limb\" bone=\"spine\""};
  std::mt19937_64 rng(27);
  for (int round = 0; round < 300; ++round) {
    std::string input = seed;
    const int mutations = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < mutations; ++i) {
      const size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0:
          input[at] = static_cast<char>(rng());
          break;
        case 1:
          input.erase(at, 1 + rng() % 40);
          break;
        case 2:
          input.insert(at, pieces[rng() % std::size(pieces)]);
          break;
        default:
          input.insert(at, input.substr(rng() % input.size(), rng() % 200));
          break;
      }
      if (input.empty()) input = seed;
    }
    testing::FuzzBodyFile(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  testing::FuzzBodyFile(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
}

}  // namespace
}  // namespace riposte
