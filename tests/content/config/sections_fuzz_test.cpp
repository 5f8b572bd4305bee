// Drives the section readers' fuzz entry with mutations of the built-in configuration's
// sections and the sample documents, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <sstream>

#include <pugixml.hpp>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzSections(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

std::vector<std::string> Seeds() {
  pugi::xml_document doc;
  std::vector<std::string> seeds;
  if (!doc.load_file((testing::SourceRoot() / "assets" / "data" / "master.xml").c_str())) {
    return seeds;
  }
  auto add = [&](pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    seeds.push_back(out.str());
  };
  for (pugi::xml_node section : doc.document_element().children()) add(section);
  for (pugi::xml_node section : doc.document_element().child("modules").children()) add(section);
  seeds.push_back(
      R"(<perks><perk name="a" mode="report" limit="3"/><ids><i name="a" id="1"/></ids></perks>)");
  seeds.push_back(
      R"(<g type="any"><code type="a"/><group type="all" invert="1"><code/></group></g>)");
  return seeds;
}

TEST(SectionsFuzzTest, MutatedSectionsNeverCrashTheReaders) {
  engine::LogCapture log;  // the readers log freely here
  const std::vector<std::string> seeds = Seeds();
  ASSERT_GT(seeds.size(), 20u);
  testing::ReplaySeedMutations(testing::FuzzSections, seeds, 3000, 17);
}

TEST(SectionsFuzzTest, MutatedTutorialAndReactionSectionsNeverCrashTheReaders) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      R"(<tutorial gift="starter_box" hintDuration="4.5"/>)",
      R"(<reactions threshold="0.25"><name value="dodge"/><entry value="e"/><name/><x value="1"/></reactions>)",
  };
  testing::ReplaySeedMutations(testing::FuzzSections, seeds, 400, 29);
}

}  // namespace
}  // namespace riposte
