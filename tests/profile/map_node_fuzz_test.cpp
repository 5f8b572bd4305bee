// Drives the map node readers' fuzz entry with mutations of small map nodes, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzMapNodes(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

const std::vector<std::string> kMapNodeFuzzSeeds = {
    "<map><node type='special' id='s'><setup id='a'/><setup id='b'/><setup id='a'/></node>"
    "<node type='gauntlet' id='r'><raid raidId='3' minDan='-1' colour='(255,10,0)' "
    "duration='9223372036854775807'"
    " timer='-5'><packCost currency='t' amount='-4' pack='p'/><entries><e a='1' b='x' c='2' "
    "variant='7'/>"
    "</entries></raid><setup id='boss'/></node></map>",
    "<map><node><setup/><setup id=''/></node><node type='fight'><raid "
    "colour='1,2'><packCost/></raid></node>"
    "<!-- c --><node type='no such'/></map>",
};

TEST(MapNodeFuzzTest, MutatedMapNodesNeverCrashTheReaders) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzMapNodes, kMapNodeFuzzSeeds, 1500, 220);
  GameData::Reset();
}

}  // namespace
}  // namespace riposte
