// Drives the condition elements' fuzz entry with mutations of the sample conditions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Runs the condition elements' fuzz entry over mutations of the shipped sample, then over one
// deeply nested document.
int FuzzEntryConditions(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(EntryConditionsFuzzTest, MutatedConditionElementsNeverCrashTheReaders) {
  engine::LogCapture log;
  const std::string sample = testing::ReadSourceFile("assets/data/entry_conditions.xml");
  // An empty sample would leave the mutations nothing real to work on, so the test stops here.
  ASSERT_FALSE(sample.empty());
  const std::vector<std::string> pieces = {"<group type='any'>", "</group>", "<code type='block'/>",
                                           "<record name='r'/>", " scope='5'", " kind='perk'", "<entryKind/>"};
  testing::ReplayDocumentMutations(testing::FuzzEntryConditions, sample, pieces, 400, 69);
  std::string deep;
  // Opens and closes 300 groups in balance, so the input is well-formed and its depth alone puts
  // the reader to the test.
  for (int i = 0; i < 300; ++i) deep += "<group type='all'>";
  for (int i = 0; i < 300; ++i) deep += "</group>";
  testing::Feed(testing::FuzzEntryConditions, deep);
}

}  // namespace
}  // namespace riposte
