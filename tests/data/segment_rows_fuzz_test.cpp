// Drives the store rows' fuzz entry with mutations of settings sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzSegmentRows(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(SegmentRowsFuzzTest, MutatedSectionsNeverCrashTheReader) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      "<storeRows><storeType key='g' kind='gems' value='7'/><row product='gems' storeKey='g' amount='120'"
      " price='499' storeId='com.gems' segment='3' variant='v2' flag='true'/><!-- c --><row/></storeRows>",
      "<storeRows><row amount='99999999999999999999' segment='-1'/><storeType/></storeRows>",
  };
  testing::ReplaySeedMutations(testing::FuzzSegmentRows, seeds, 800, 115, false, "<>/='\" 0-9-");
}

}  // namespace
}  // namespace riposte
