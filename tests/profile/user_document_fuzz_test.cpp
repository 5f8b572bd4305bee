// Drives the user operations' fuzz entry with mutations of small user documents, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "profile/game_data.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand instead of through a header, so a change to the parameters of the definition
// must be made here too, or the link fails.
int FuzzUserDocument(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// The seeds mix ordinary users with awkward ones: a repeated index 0, indexes that are negative,
// not a number or 2147483647, a user without attributes, overrides without a name, and comments or
// plain text where elements are expected. Mutations therefore start close to the edge cases.
const std::vector<std::string> kUserDocumentFuzzSeeds = {
    "<UserData><UserSettings user='1'/><UserList><User index='0' id='a'><records><record "
    "name='g|e|s'/>"
    "</records><script><stages><stage name='tutorial'/></stages></script></User><User index='0'/>"
    "<User index='1' active='False'/><!-- c --><User index='x'/></UserList>"
    "<ProductOverrides><o name='p' price='1' priceNumber='2' currency='EUR'/><o/><o "
    "name=''/></ProductOverrides>"
    "</UserData>",
    "<UserData><UserList><User index='2147483647'><script/></User><User "
    "index='-1'><records/></User>"
    "</UserList><RemovedUsers><User "
    "index='0'/></RemovedUsers><ProductOverrides>text</ProductOverrides></UserData>",
    "<UserData><UserList>text<User/><User index='0'><script><stages>t<stage/><stage "
    "name='tutorial'/>"
    "</stages></script></User></UserList></UserData>",
};

// There are no expectations inside: the test passes when the whole replay ends without a crash or
// a sanitizer report.
TEST(UserDocumentFuzzTest, MutatedUserDocumentsNeverCrashTheUserOperations) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzUserDocument, kUserDocumentFuzzSeeds, 600, 417, false,
                               "<>/=\"' 0-9|");
  // The game data and the shop catalog are static, so they are reset to keep the last mutated
  // document from reaching later tests in the same process.
  GameData::Reset();
  ShopCatalog::ResetForTests();
}

}  // namespace
}  // namespace riposte
