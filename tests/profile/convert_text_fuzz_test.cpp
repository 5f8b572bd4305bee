// Drives the older-layout rewrite's fuzz entry with mutations of user data texts.
#include <gtest/gtest.h>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzConvertXmlText(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// The seeds hold the old layout with and without an XML declaration, and a text that already has
// the newer elements.
TEST(ConvertTextFuzzTest, MutatedUserFilesAreRewrittenOrLeftAlone) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = {
      "<UserData version=\"1\"><Users><User index=\"0\" id=\"a\"/></Users></UserData>",
      "<?xml version=\"1.0\"?><UserData version=\"1\"><Users/></UserData>",
      "<UserData version=\"1\"><LaunchCounter value=\"2\"/><UserList/></UserData>",
  };
  // The last argument is made of markup characters and letters that occur in the seeds.
  testing::ReplaySeedMutations(testing::FuzzConvertXmlText, seeds, 2000, 143, false,
                               "<>/\"= UsersLitvon1");
}

}  // namespace
}  // namespace riposte
