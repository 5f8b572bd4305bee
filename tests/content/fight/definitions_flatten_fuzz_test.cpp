// Drives the flattener's fuzz entry with mutations of the template chains and the built-in
// document, so that the sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/fight/definition_names.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace testing {
int FuzzDefinitionsFlatten(const std::uint8_t* data, std::size_t size);
}
namespace {

TEST(DefinitionsFlattenFuzzTest, MutatedDocumentsAreFlattenedOrRefused) {
  for (const char* file : {"template_chains.xml", "fight_definitions.xml"}) {
    SCOPED_TRACE(file);
    const std::string seed = testing::ReadSourceFile(std::filesystem::path("assets") / "data" / "fights" / file);
    ASSERT_FALSE(seed.empty());
    testing::ReplayDocumentMutations(testing::FuzzDefinitionsFlatten, seed,
                                     {"<", ">", "/>", "|", "use=\"A|A|B\"", "use=\"ping\"", "use=\"\"",
                                      "<template name=\"A\" use=\"A\"/>", "override=\"true\"",
                                      "<intervals><interval type=\"attack\"/></intervals>", "<!-- c -->"},
                                     300, 7);
  }
}

}  // namespace
}  // namespace riposte
