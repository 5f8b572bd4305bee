// Drives the owned-items reader's fuzz entry with mutations of small item lists, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"

namespace riposte::testing {
int FuzzInventory(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

const std::vector<std::string> kSeeds = {
    "<Items><Item id='a' count='1' level='7' equipped='true'/><Item id='b' count='0' timerEnd='5'"
    " targetLevel='10'/><Item id='c' level='-1' state='normalized' timerEnd='9223372036854775807'/></Items>",
    "<Items><Item id='a' count='-2147483648' level='2147483647' targetLevel='2147483647' timerEnd='1'/>"
    "<Item id='a' count='x' equipped='1'/><!-- c --><Item/></Items>",
};

TEST(InventoryFuzzTest, MutatedItemListsNeverCrashTheReader) {
  engine::LogCapture log;
  std::mt19937_64 rng(108);
  for (int round = 0; round < 2000; ++round) {
    std::string input = kSeeds[rng() % kSeeds.size()];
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
          input.insert(at, kSeeds[rng() % kSeeds.size()].substr(rng() % 40, 60));
          break;
        default:
          input[at] = "<>/=\"' 0-9"[rng() % 10];
      }
    }
    testing::FuzzInventory(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  GameData::SetClock(0);
}

}  // namespace
}  // namespace riposte
