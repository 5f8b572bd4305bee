// Drives the section readers' fuzz entry with mutations of the built-in configuration's
// sections and the sample documents, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include <pugixml.hpp>

#include "platform/engine/debug.h"

namespace riposte::testing {
int FuzzSections(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

std::vector<std::string> Seeds() {
  const char* source = std::getenv("RIPOSTE_SOURCE_DIR");
  pugi::xml_document doc;
  std::vector<std::string> seeds;
  if (!doc.load_file((std::string(source ? source : ".") + "/assets/data/master.xml").c_str())) {
    return seeds;
  }
  auto add = [&](pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    seeds.push_back(out.str());
  };
  for (pugi::xml_node section : doc.document_element().children()) add(section);
  for (pugi::xml_node section : doc.document_element().child("modules").children()) add(section);
  seeds.push_back(R"(<perks><perk name="a" mode="report" limit="3"/><ids><i name="a" id="1"/></ids></perks>)");
  seeds.push_back(R"(<g type="any"><code type="a"/><group type="all" invert="1"><code/></group></g>)");
  return seeds;
}

TEST(SectionsFuzzTest, MutatedSectionsNeverCrashTheReaders) {
  engine::LogCapture log;  // the readers log freely here
  const std::vector<std::string> seeds = Seeds();
  ASSERT_GT(seeds.size(), 20u);
  std::mt19937_64 rng(17);
  for (int round = 0; round < 3000; ++round) {
    std::string input = seeds[rng() % seeds.size()];
    const int mutations = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < mutations && !input.empty(); ++i) {
      const size_t at = rng() % input.size();
      switch (rng() % 4) {
        case 0:
          input[at] = static_cast<char>(rng());
          break;
        case 1:
          input.erase(at, 1 + rng() % 8);
          break;
        case 2:
          input.insert(at, seeds[rng() % seeds.size()].substr(0, 40));
          break;
        default:
          input[at] = "<>/=\"' 0-9"[rng() % 10];
      }
    }
    testing::FuzzSections(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
}

}  // namespace
}  // namespace riposte
