// The event journal's analytics lines need a profile, which the fuzz target has none of: the
// lines are empty, as they are in the game without a profile, and a receipt keeps its digest.
#include <string>
#include <string_view>

#include "foundation/crypto/digest.h"
#include "services/analytics_tracker.h"

namespace riposte {

std::string AnalyticsTracker::TrackJournalEvent(EventJournal&, int, const JournalValues*) { return {}; }
std::string AnalyticsTracker::BuildConnectionProblem(EventJournal&, const JournalValues&) { return {}; }
std::string AnalyticsTracker::Md5Upper(std::string_view text) {
  const Digest::Md5Value digest = Digest::Md5(text);
  return Digest::ToHexUpper(digest);
}

}  // namespace riposte
