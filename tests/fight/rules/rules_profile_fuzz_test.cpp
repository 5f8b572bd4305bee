// Drives the rule and control-profile fuzz entry with mutations of the built-in perk rule and
// computer profile, so the sanitizer build checks the readers on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzRulesAndProfiles(const std::uint8_t* data, std::size_t size);
}
namespace {

std::filesystem::path DataFolder() {
  return testing::SourceRoot() / "assets" / "data";
}

// Prints the first node that matches the XPath back to text. A file that fails to load or a path
// without a match gives a null node, which prints nothing, so the caller sees an empty string.
std::string Seed(const std::filesystem::path& file, const char* xpath) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  const pugi::xml_node node = doc.select_node(xpath).node();
  std::ostringstream text;
  node.print(text);
  return text.str();
}

void Mutate(const std::string& seed, int rounds, std::uint64_t salt) {
  // The fragments mix broken markup with extreme values: 1e38 lies close to the float limit,
  // 2147483647 is the largest 32-bit signed integer, and nan passes through ordinary range
  // comparisons.
  testing::ReplayDocumentMutations(
      testing::FuzzRulesAndProfiles, seed,
      {"<", ">", "/>", "\"", "curve=\"exponential\"", "base=\"1e38\"", "upper=\"-1e38\"",
       "<list name=\"x\">", "<stance>", "<decay/>", "<hit v1=\"nan\"/>",
       "<action_ended except=\"g\"/>", "duration=\"2147483647\"", "side=\"opponent\""},
      rounds, salt);
}

TEST(RulesProfileFuzzTest, MutatedPerkRulesNeverCrashTheReaders) {
  const std::string seed =
      Seed(DataFolder() / "fights" / std::string(fight_names::kSamplePerkFile), "/perk_rules/rule");
  // The load check in Seed doesn't stop the test, so this assertion does; an empty seed would
  // leave 300 rounds that never start from a rule.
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
