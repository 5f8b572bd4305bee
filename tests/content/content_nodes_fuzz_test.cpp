// Drives the content nodes' fuzz entry over its corpus and mutations of its seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Runs the content nodes' fuzz entry over its stored corpus, then over mutations of each seed that
// splice in markup fragments, such as unpaired tags and loose attributes.
int FuzzContentNodes(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(ContentNodesFuzzTest, MutatedNodesKeepTheirKindsAndCaps) {
  engine::LogCapture log;
  const std::vector<std::string> seeds = testing::FeedCorpus(testing::FuzzContentNodes, "content_nodes");
  // Without this check an empty corpus would skip the loop below and the test would pass having
  // mutated nothing.
  ASSERT_FALSE(seeds.empty());
  const std::vector<std::string> pieces = {"<item>", "</item>", "<list>", "</list>", "<entry values='a|b'>",
                                           "</entry>", " number='7'", " id='n'", "<element/>"};
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    testing::ReplayDocumentMutations(testing::FuzzContentNodes, seeds[i], pieces, 200, 31 + i);
  }
}

}  // namespace
}  // namespace riposte
