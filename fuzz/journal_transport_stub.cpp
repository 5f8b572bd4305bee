// The journal's fuzz target sends nothing: its transport reaches no network and no frame.
#include "services/event_journal.h"

namespace riposte {

JournalTransport EventJournal::DefaultTransport() { return {}; }

}  // namespace riposte
