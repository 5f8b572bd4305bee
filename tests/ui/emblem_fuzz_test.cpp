// Drives the emblem view's fuzz entry with mutations of stored emblem codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared here because it is defined elsewhere and has no header among the includes. It has the
// shape of a libFuzzer entry: raw bytes and their count.
int FuzzEmblemCodes(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

class EmblemFuzzTest : public engine::testing::EngineTest {};

// Encodes the level as four bytes, lowest first, followed by the code text: level 7 gives 07 00 00
// 00, and -3 gives fd ff ff ff.
std::string Seed(int level, const std::string& code) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((level >> (8 * i)) & 0xff);
  return bytes + code;
}

TEST_F(EmblemFuzzTest, MutatedCodesAndLevelsNeverCrashTheView) {
  // Besides ordinary codes, the seeds include empty, non-numeric, negative and overlong values, so
  // mutations start close to the parser's edge cases.
  const std::vector<std::string> seeds = {Seed(7, "2,5"), Seed(1, "2,5,1"), Seed(0, ""), Seed(-3, "x"),
                                          Seed(12, "1,3,0,9"), Seed(2147483647, "-1,-1,-1"),
                                          Seed(5, "99999999999,2"), Seed(3, ",,,")};
  testing::ReplaySeedMutations(testing::FuzzEmblemCodes, seeds, 600, 109, false, ",-0123456789 x");
}

}  // namespace
}  // namespace riposte
