// Drives the rule and control-profile fuzz entry with mutations of the built-in perk rule and
// computer profile, so the sanitizer build checks the readers on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"

namespace riposte {
namespace testing {
int FuzzRulesAndProfiles(const std::uint8_t* data, std::size_t size);
}
namespace {

std::filesystem::path DataFolder() {
  const char* root = std::getenv("RIPOSTE_SOURCE_DIR");
  const std::filesystem::path base =
      root ? std::filesystem::path(root)
           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  return base / "assets" / "data";
}

std::string Seed(const std::filesystem::path& file, const char* xpath) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  const pugi::xml_node node = doc.select_node(xpath).node();
  std::ostringstream text;
  node.print(text);
  return text.str();
}

void Mutate(const std::string& seed, int rounds, std::uint64_t salt) {
  const std::string pieces[] = {"<", ">", "/>", "\"", "curve=\"exponential\"", "base=\"1e38\"",
                                "upper=\"-1e38\"", "<list name=\"x\">", "<stance>",
                                "<decay/>", "<hit v1=\"nan\"/>", "<action_ended except=\"g\"/>",
                                "duration=\"2147483647\"", "side=\"opponent\""};
  std::mt19937_64 rng(salt);
  for (int round = 0; round < rounds; ++round) {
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
    testing::FuzzRulesAndProfiles(reinterpret_cast<const std::uint8_t*>(input.data()),
                                  input.size());
  }
  testing::FuzzRulesAndProfiles(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
}

TEST(RulesProfileFuzzTest, MutatedPerkRulesNeverCrashTheReaders) {
  const std::string seed = Seed(DataFolder() / "fights" / std::string(fight_names::kSamplePerkFile),
                                "/perk_rules/rule");
  ASSERT_FALSE(seed.empty());
  Mutate(seed, 300, 28);
}

TEST(RulesProfileFuzzTest, MutatedControlProfilesNeverCrashTheReaders) {
  const std::string seed =
      Seed(DataFolder() / "constants.xml", "/constants/entries/entry[@name='sample_ai']");
  ASSERT_FALSE(seed.empty());
  Mutate(seed, 300, 111);
}

}  // namespace
}  // namespace riposte
