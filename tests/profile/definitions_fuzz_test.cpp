// Drives the definitions readers' fuzz entry with mutations of small definitions documents, so
// that the sanitizer build checks them on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand, since no header here offers it; the namespace and parameter types must match
// the definition, and a mismatch shows up only when linking.
int FuzzDefinitions(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// The seeds start close to the awkward cases, so small mutations reach them: base='c' on the
// definition c itself, a base that names nothing, two parts and two pools of one name, a tier
// whose min 6 is above its max 5, and numbers at the 32-bit and 64-bit limits.
const std::vector<std::string> kSeeds = {
    "<Definitions><ItemGroup><definitions><f name='a' level='2' power='x'><items><item "
    "id='q'/></items>"
    "</f><f name='b' base='a'/><f name='c' base='c'/><f name='d' base='zz'><parts><p name='p' "
    "kind='1'"
    " switch1='1'/><p name='p'/></parts></f></definitions><pools><pool name='p'><m base='a'/><m/>"
    "<m base='b' label='l' order='-2147483648'/></pool><pool name='p'/></pools></ItemGroup>"
    "<records><group name='g' count='2' minLevel='4294967295'><entry type='duel' name='e'>"
    "<setup id='s' rounds='-1' value2='2147483647'><opponents><o base='d'/><o "
    "base='a'/></opponents>"
    "<conditions><c kind='2' source='3' target='1' compare='9' key='g|e|s'/><c "
    "kind='5'/></conditions>"
    "<prep/></setup><setup/></entry><entry type='story' name='t'><setup "
    "duration='-5'><prep/></setup>"
    "</entry><entry type='special' name='k'><setup value2='1'/></entry><entry type='gauntlet' "
    "name='r'>"
    "<raid/><setup/></entry><entry type='timed'/></group></records></Definitions>",
    "<Definitions><records><group><entry type='story'/><entry type='story'><setup/></entry></group>"
    "<group name='g'><entry name='e' type='limited'><setup id='a'/><setup id='a'/></entry></group>"
    "</records></Definitions>",
    "<Definitions><records><group name='g'><entry type='duel' name='e'><setup id='s'><prep>"
    "<levels><tier max='4' a='9223372036854775807' b='-1' level='2'/><tier min='6' max='5'/>"
    "<altTier min='4294967295' level='-2147483648'/><tier a='x'/></levels><empty/></prep>"
    "</setup></entry></group></records></Definitions>",
};

// Nothing is compared here: the test passes when each replayed input returns.
TEST(DefinitionsFuzzTest, MutatedDefinitionsNeverCrashTheReaders) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzDefinitions, kSeeds, 600, 311);
  // GameData is shared by the whole process, so what the last mutation left behind must not reach
  // the next test.
  GameData::Reset();
}

TEST(DefinitionsFuzzTest, MutatedShippedMapDocumentNeverCrashesTheReaders) {
  engine::LogCapture log;
  const std::string seed = testing::ReadSourceFile("assets/data/definitions_a.xml");
  // An empty seed would let the replay pass without touching the shipped document.
  ASSERT_FALSE(seed.empty());
  // Pieces that steer into the modifier, reward and raid readers.
  const std::vector<std::string> pieces = {
      "<levels min='9' max='-1'>", "</levels>", "<randomGroup mode='all'>", "<range min='3'>",
      "<choices><money weight='-1'/></choices>", "<variantB count='4294967296'/>",
      "<raid colour='(1,2'>", "<packCost amount='-5'/>", "<roundLoss side='nobody'/>",
      "<currency amount='9223372036854775807'/>"};
  // Some pieces break the nesting, as an opening levels tag comes without its end; others break a
  // value, such as 4294967296, one past the largest unsigned 32-bit number.
  testing::ReplayDocumentMutations(testing::FuzzDefinitions, seed, pieces, 200, 977);
  GameData::Reset();
}

}  // namespace
}  // namespace riposte
