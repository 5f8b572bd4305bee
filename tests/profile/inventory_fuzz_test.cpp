// Drives the owned-items reader's fuzz entry with mutations of small item lists, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzInventory(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

const std::vector<std::string> kInventoryFuzzSeeds = {
    "<Items><Item id='a' count='1' level='7' equipped='true'/><Item id='b' count='0' timerEnd='5'"
    " targetLevel='10'/><Item id='c' level='-1' state='normalized' "
    "timerEnd='9223372036854775807'/></Items>",
    "<Items><Item id='a' count='-2147483648' level='2147483647' targetLevel='2147483647' "
    "timerEnd='1'/>"
    "<Item id='a' count='x' equipped='1'/><!-- c --><Item/></Items>",
    "<Items><Item id='a' kind='upgraded' upgraded='1'><perks><perk id='p'><values "
    "level='9'/></perk>"
    "<perk id='s'/><perk id='s'/><perk id='q'/></perks><process id='x' timerEnd='7'/></Item>"
    "<Item id='b' upgraded='0'><perks><perk/><perk id='p'/>text</perks></Item></Items>",
};

TEST(InventoryFuzzTest, MutatedItemListsNeverCrashTheReader) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzInventory, kInventoryFuzzSeeds, 2000, 108);
}

}  // namespace
}  // namespace riposte
