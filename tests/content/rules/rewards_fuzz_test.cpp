// Drives the reward readers' fuzz entry with mutations of small reward documents, so that the
// sanitizer build checks it on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
int FuzzRewards(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

// Between them the seeds reach levels, choices, variants, nested groups and numbers at or beyond
// the integer limits, so that mutations start from documents the readers already follow deeply.
const std::vector<std::string> kRewardsFuzzSeeds = {
    "<set money='5' factor='0.5' count='2'><money amount='77'/><money factor='1.5'/>"
    "<currency id='gems' amount='3'/><counter id='wins' amount='1'/><item id='sword' level='2'/>"
    "<level min='5' max='10' money='7'><randomGroup mode='one'><entry name='a' money='1'/>"
    "</randomGroup></level><choices><money amount='5' weight='2'/><item id='x'/></choices>"
    "<variantA factor='3'/><variantB money='1'/></set>",
    "<set><randomGroup><range min='1' max='4'><entry/><entry><currency id='g'/></entry></range>"
    "</randomGroup><randomGroup mode='all'><entry/></randomGroup></set>",
    "<set><randomGroup><entry><randomGroup><entry><randomGroup><entry/></randomGroup></entry>"
    "</randomGroup></entry></randomGroup></set>",
    "<set money='9223372036854775807' second='-9223372036854775808' count='4294967295'/>",
};

// There is no assertion on the results: the test passes when every call returns without a crash or
// a sanitizer report.
TEST(RewardsFuzzTest, MutatedDocumentsNeverCrashTheReaders) {
  engine::LogCapture log;
  testing::ReplaySeedMutations(testing::FuzzRewards, kRewardsFuzzSeeds, 3000, 33,
                               /*selectorByte=*/true);
}

TEST(RewardsFuzzTest, DeepNestingIsCut) {
  engine::LogCapture log;
  // The leading x fills the selector byte that comes before the document; without it the opening
  // bracket would be taken instead.
  std::string deep = "x<set>";
  // Each round opens two elements, so the document nests 4000 deep below the set, where a reader
  // recursing without a limit could exhaust the stack.
  for (int i = 0; i < 2000; ++i) deep += "<randomGroup><entry>";
  for (int i = 0; i < 2000; ++i) deep += "</entry></randomGroup>";
  deep += "</set>";
  testing::FuzzRewards(reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size());
}

}  // namespace
}  // namespace riposte
