// Drives the definitions loader's fuzz entry with mutations of the built-in document, so that
// the sanitizer build checks it on every run (a libFuzzer build runs the same entry open-ended).
#include <gtest/gtest.h>

#include <filesystem>

#include "content/fight/definition_names.h"
#include "foundation/log.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzFightDefinitions(const std::uint8_t* data, std::size_t size);
}
namespace {

TEST(DefinitionsFuzzTest, MutatedDocumentsNeverCrashTheLoader) {
  const std::string seed = testing::ReadSourceFile(std::filesystem::path("assets") / "data" /
                                                   "fights" / std::string(fight_names::kFileName));
  ASSERT_FALSE(seed.empty());
  // Pieces that steer the mutations into names the readers know.
  testing::ReplayDocumentMutations(testing::FuzzFightDefinitions, seed,
                                   {"<", ">", "/>", "\"", "|", "use=\"base\"", "use=\"air|ground\"",
                                    "<marker>", "<template name=\"x\"/>", "frames=\"../x\"",
                                    "to=\"2147483647\"", "from=\"-2147483648\"", "next=\"punch\""},
                                   400, 21);
}

}  // namespace
}  // namespace riposte
