// Drives the store rows' fuzz entry with mutations of settings sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand rather than through a header, so the parameter types must stay the same as in
// the definition or the test will not link.
int FuzzSegmentRows(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(SegmentRowsFuzzTest, MutatedSectionsNeverCrashTheReader) {
  engine::LogCapture log;
  // The first seed fills in a row with many attributes, followed by an empty row. The second has
  // the awkward values: a negative item and segment, an attribute named ignored, two variants
  // joined by a bar, and an amount of twenty digits that does not fit in 64 bits.
  const std::vector<std::string> seeds = {
      "<storeRows><storeType key='g' kind='gems' value='7'/><row product='gems' storeKey='g' amount='120'"
      " saleAmount='150' saleStart='10' saleEnd='5000' saleKey='com.gems' saleName='Winter' priceText='4.99'"
      " priceSuffix=' USD' saleText='3.99' currency='EUR' unlockKey='v2' segment='3' saleFlag='true'/>"
      "<!-- c --><row/></storeRows>",
      "<storeRows><storeType key='c' kind='coins'/><row storeItem='0' enabled='2'/>"
      "<row storeItem='-1' variants='ios|linux-phone'/><row ignored='x' product='a'/>"
      "<row amount='99999999999999999999' segment='-1'/></storeRows>",
  };
  testing::ReplaySeedMutations(testing::FuzzSegmentRows, seeds, 800, 115, false, "<>/='\" 0-9-");
}

}  // namespace
}  // namespace riposte
