#pragma once
// What the session reads of the game around it: the stored user id, the protocol versions, the
// session's log channel, the default job runner and the hosts. Kept in one file of its own so
// that the session's message handling can be built and fuzzed without the rest of the game.
#include <string>

namespace riposte {

class IJobRunner;

namespace session_context {

struct Versions {
  int minimum = 0;
  int current = 0;
  int announced = 0;
  bool supported = false;
};

// The stored user id; empty when there is none.
std::string UserId();
Versions ProtocolVersions();
// Lines on the session's channel of the channel log.
void Debug(const std::string& text);
void Info(const std::string& text);
void Error(const std::string& text);
IJobRunner& DefaultRunner();

}  // namespace session_context
}  // namespace riposte
