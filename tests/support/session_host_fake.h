#pragma once
// Records the journal entries the game-server session asks for.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/session/server_session.h"

namespace riposte::testing {

class RecordingSessionHost : public SessionHost {
 public:
  void AddJournalEntry(int id, int value) override { journal.emplace_back(id, value); }
  void AddTimeoutEntry(std::string_view command) override { timeouts.emplace_back(command); }
  std::vector<std::pair<int, int>> journal;
  std::vector<std::string> timeouts;
};

}  // namespace riposte::testing
