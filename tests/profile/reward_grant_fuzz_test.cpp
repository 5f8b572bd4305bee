// Drives the reward grant's fuzz entry with mutations of grant texts.
#include <gtest/gtest.h>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand, so the signature has to match the definition exactly.
int FuzzRewardGrant(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(RewardGrantFuzzTest, MutatedGrantsNeverCrashTheReader) {
  engine::LogCapture log;
  // A full grant, a bare confirmation and items of wrong types, so mutations start from different
  // branches of the reader.
  const std::vector<std::string> seeds = {
      R"({"status":"granted","data":{"reward":{"gems":3,"coins":"7.9","items":[{"tag":"blade","grade":2,"count":3,"equip":1},{"tag":""}]}}})",
      R"({"status":"confirmed"})",
      R"({"status":"granted","data":{"reward":{"items":[[{"tag":{}}],null,true]}}})",
  };
  // The characters given last are mostly JSON punctuation, which helps mutations break the
  // structure itself.
  testing::ReplaySeedMutations(testing::FuzzRewardGrant, seeds, 1500, 133, false, "{}[]\":,0-9a");
}

}  // namespace
}  // namespace riposte
