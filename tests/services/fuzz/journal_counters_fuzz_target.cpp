// Fuzz entry of the journal's counters reader: any file text is refused with a reason or read
// into counters that write and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/online_services.h"
#include "services/event_journal.h"

namespace riposte::testing {

int FuzzJournalCounters(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto counters = EventJournal::ParseCounters(text, &error);
  if (!counters) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (counters->snapshotMarker.size() > EventJournal::kMaxTextBytes) __builtin_trap();
  if (counters->snapshotNote.size() > EventJournal::kMaxTextBytes) __builtin_trap();
  const auto again = EventJournal::ParseCounters(EventJournal::WriteCounters(*counters));
  if (!again || !(*again == *counters)) __builtin_trap();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_JOURNAL_COUNTERS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fuzz program has no runner: each input owns the online services it reaches.
  riposte::OnlineServicesOwner online;
  return riposte::testing::FuzzJournalCounters(data, size);
}
#endif
