// Drives the list-screen layout's fuzz entry with mutations of the shipped section, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <sstream>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzListScreenLayout(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(ListScreenLayoutFuzzTest, MutatedSectionsBuildOrFailCleanly) {
  engine::LogCapture log;
  pugi::xml_document master;
  ASSERT_TRUE(master.load_file(RIPOSTE_TEST_ASSETS "/data/master.xml"));
  pugi::xml_document seed;
  seed.append_child("configuration").append_copy(master.document_element().child("listScreenLayout"));
  std::ostringstream out;
  seed.document_element().print(out, "", pugi::format_raw);
  ASSERT_NE(out.str().find("mainGrid"), std::string::npos);
  ShopCatalog::ResetForTests();
  testing::ReplaySeedMutations(testing::FuzzListScreenLayout, {out.str()}, 3000, 61);
  ShopCatalog::ResetForTests();
}

}  // namespace
}  // namespace riposte
