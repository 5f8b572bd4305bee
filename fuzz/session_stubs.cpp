// The game around the session, for the dispatch fuzz target: no user, supported versions, a
// silent log channel, a job runner that holds jobs without running them, no journal, and no
// platform player signed in.
#include "core/features/platform_identity.h"
#include "foundation/job_runner.h"
#include "online/session/server_session.h"
#include "online/session/session_context.h"

namespace riposte {
namespace {

class HoldingRunner : public IJobRunner {
 public:
  engine::Routine Add(engine::Routine routine, bool) override { return routine; }
  void Remove(const engine::Routine&) override {}
  bool IsPaused() const override { return false; }
};

}  // namespace

std::string PlatformIdentity::GetIdentityToken() { return {}; }

SessionHost& SessionHost::Current() {
  static SessionHost host;
  return host;
}

namespace session_context {

std::string UserId() { return {}; }
Versions ProtocolVersions() { return {32, 35, 35, true}; }
void Debug(const std::string&) {}
void Info(const std::string&) {}
void Error(const std::string&) {}
IJobRunner& DefaultRunner() {
  static HoldingRunner runner;
  return runner;
}

}  // namespace session_context
}  // namespace riposte
