// Drives the journal counters reader's fuzz entry with mutations of counters files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "services/event_journal.h"
#include "tests/support/source_files.h"

namespace riposte::testing {
// Declared by hand, so the namespace and parameter types must match the definition exactly or the
// test will not link.
int FuzzJournalCounters(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

TEST(JournalCountersFuzzTest, MutatedCountersFilesNeverCrashTheReader) {
  engine::LogCapture log;
  JournalCounters counters;
  counters.sequence = 41;
  counters.snapshotCurrencyA = 5'000'000'000LL;
  counters.snapshotNote = "a&b";
  // Two seeds come from the writer; the others sit on number limits. 2147483648 is one past the
  // signed 32-bit maximum, 4294967295 is the unsigned one, and 9223372036854775807 is the largest
  // int64_t. XML does not allow the character reference &#0;.
  const std::vector<std::string> seeds = {
      EventJournal::WriteCounters(counters),
      EventJournal::WriteCounters(JournalCounters{}),
      R"(<journal><sequence v="-2147483648"/><snapshotTime v="2147483648"/><snapshotMarker/></journal>)",
      R"(<?xml version="1.0"?><journal><snapshotNote v="&#10;&#0;&lt;"/><snapshotExperience v="4294967295"/></journal>)",
      R"(<journal><snapshotTime v="9223372036854775807"/><pendingOffset v="5000000000"/><secondaryOffset v="-9"/></journal>)",
  };
  testing::ReplaySeedMutations(testing::FuzzJournalCounters, seeds, 2000, 331);
}

}  // namespace
}  // namespace riposte
