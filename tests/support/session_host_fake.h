#pragma once
// Records the journal entries the game-server session asks for.
#include <utility>
#include <vector>

#include "online/session/server_session.h"

namespace riposte::testing {

class RecordingSessionHost : public SessionHost {
 public:
  void AddJournalEntry(int id, int value) override { journal.emplace_back(id, value); }
  std::vector<std::pair<int, int>> journal;
};

}  // namespace riposte::testing
