// Drives the element-name factories' fuzz entry with mutations of record and condition lists.
#include <gtest/gtest.h>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Takes raw bytes and a size, the shape of a libFuzzer target, so the replay below can pass it
// along as a function pointer.
int FuzzConditionFactories(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// The body makes no check of the records read; it passes when the replay returns without a
// failure.
TEST(ConditionFactoriesFuzzTest, MutatedListsNeverCrashTheFactories) {
  engine::LogCapture log;
  // Nested groups, bare elements and an unbalanced bracket start the mutations near different
  // branches.
  const std::vector<std::string> seeds = {
      R"(<list><textPair first="a" second="b" side="opponent" invert="1"/><modeVariant mode="on" variant="mid"/></list>)",
      R"(<c><itemId id="blade" negate="true"/><listMatch first="a" second="b" name="c"/><x/></c>)",
      R"(<r><g><modeVariant mode="off" variant="other"/><itemId/></g><!-- n --><textPair/></r>)",
      R"(<t><templatePair first="_a*2" second="?add[1,(2+3)]" side="self"/><templatePair first="x]"/></t>)",
  };
  testing::ReplaySeedMutations(testing::FuzzConditionFactories, seeds, 800, 419);
}

}  // namespace
}  // namespace riposte
