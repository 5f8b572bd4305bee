// Drives the item definition and modifier readers' fuzz entry with mutations of small
// documents, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand because no header brings it in, so the name, the parameter types and the
// namespace must match the definition or the test does not link.
int FuzzItemDefinitions(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// In the first document 'a' lists both 'b' and itself as lineage and 'b' lists 'a', so the
// mutations start from a cycle and not just from plain inheritance.
const std::vector<std::string> kSeeds = {
    "<d><items><item name='a' levelVar='l' levelOffset='2' lineage='b|a' set='s' kind='setPerk'>"
    "<vars l='3.9' x='0.5'/><rule id='r'><conditions><chance chance='_x'/></conditions></rule>"
    "<entries><entry v='_x'/></entries></item><item name='b' lineage='a'/></items>"
    "<items><entry name='a' amount='2' title='t'><vars l='1'/><variant variant='3'>"
    "<entries><entry/></entries></variant></entry><entry name='b'/></items>"
    "<patch><entry name='a'><vars x='9'/></entry><!-- c --></patch></d>",
    "<f><levels min='3' max='7'><roundLoss side='player'/><bounds node='hip' axis='x' min='1' "
    "max='2'><move name='throw'/></bounds></levels><group><hitCount target='2'/><list><stage "
    "id='s'/></list></group><item id='sword' level='2' side='opponent'/><ownedItem type='w'/>"
    "<choice id='first'/><rounds wins='2'/><namedMinimum id='n' minimum='-1'/><entries v1='1'/>"
    "<entryCost/><packCost/><lastStand/><firstFinish/><removeEffect id='e'/><sideStats power='2'/>"
    "<rankGate rank='rare'/><scoreGate threshold='3'/><light/><id id='x'/><tag targets='1|x'/></f>",
};

// Nothing is expected of the results: the test passes when the replay returns.
TEST(ItemDefinitionsFuzzTest, MutatedDocumentsNeverCrashTheReaders) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzItemDefinitions, kSeeds, 2000, 12, false,
                               "<>/=\"' 0-9_|");
}

TEST(ItemDefinitionsFuzzTest, DeepNestingIsCut) {
  engine::LogCapture log;
  std::string deep = "<f>";
  // Two elements per round make 4000 levels below the root. The closing loop mirrors the order, so
  // the document is well formed and depth is what is left to object to.
  for (int i = 0; i < 2000; ++i) deep += "<group><list>";
  for (int i = 0; i < 2000; ++i) deep += "</list></group>";
  deep += "</f>";
  testing::FuzzItemDefinitions(reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size());
  // The capture has to exist before the call, or the message would be missed.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "too deep"));
}

}  // namespace
}  // namespace riposte
