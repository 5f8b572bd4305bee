// Drives the map node readers' fuzz entry with mutations of small map nodes, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"

namespace riposte::testing {
int FuzzMapNodes(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

const std::vector<std::string> kSeeds = {
    "<map><node type='special' id='s'><setup id='a'/><setup id='b'/><setup id='a'/></node>"
    "<node type='gauntlet' id='r'><raid raidId='3' minDan='-1' colour='(255,10,0)' duration='9223372036854775807'"
    " timer='-5'><packCost currency='t' amount='-4' pack='p'/><entries><e a='1' b='x' c='2' variant='7'/>"
    "</entries></raid><setup id='boss'/></node></map>",
    "<map><node><setup/><setup id=''/></node><node type='fight'><raid colour='1,2'><packCost/></raid></node>"
    "<!-- c --><node type='no such'/></map>",
};

TEST(MapNodeFuzzTest, MutatedMapNodesNeverCrashTheReaders) {
  engine::LogCapture log;
  std::mt19937_64 rng(220);
  for (int round = 0; round < 1500; ++round) {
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
    testing::FuzzMapNodes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  GameData::Reset();
}

}  // namespace
}  // namespace riposte
