// Drives the loader scene's fuzz entry with mutations of the shipped scene text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand, so the namespace and parameter types must match the definition or the link
// fails.
int FuzzLoaderScene(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

using LoaderSceneFuzzTest = engine::testing::EngineTest;

TEST_F(LoaderSceneFuzzTest, MutatedSceneTextsAlwaysBuildTheScreen) {
  engine::LogCapture log;
  const std::string shipped = testing::ReadSourceFile("assets/scenes/loader.xml");
  // Stops before the replay if the text is empty, since the first seed would then exercise
  // nothing.
  ASSERT_FALSE(shipped.empty());
  // The real scene, a small well-formed one and a text cut off inside a tag.
  const std::vector<std::string> seeds = {
      shipped,
      "<scene><backgrounds><background/><background/><background/></backgrounds><panel/></scene>",
      "<scene><panel name='P'",
  };
  testing::ReplaySeedMutations(testing::FuzzLoaderScene, seeds, 400, 29);
}

}  // namespace
}  // namespace riposte
