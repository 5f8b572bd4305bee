// Drives the prize table reader's fuzz entry with mutations of the shipped tables and a few
// small documents, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzPrizeTables(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(PrizeTablesFuzzTest, MutatedDocumentsNeverCrashTheReader) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      testing::ReadSourceFile("assets/data/prize_tables.xml"),
      "<prizeTables><rollPrices><price value='-5'/><price value='2147483647'/></rollPrices>"
      "<animation cellScaleTime='-1' cellFadeTime='nan'/><prizeTable name='a' kind='-9'><prize id='x' minLevel='9' "
      "maxLevel='1' amountKind='7'><level min='1'><money amount='1'/></level></prize></prizeTable>"
      "<prizeTable name='a'/><prizeTable/></prizeTables>",
  };
  ASSERT_FALSE(seeds.front().empty());
  testing::ReplaySeedMutations(testing::FuzzPrizeTables, seeds, 2000, 71, false, testing::kMarkupCharacters);
}

}  // namespace
}  // namespace riposte
