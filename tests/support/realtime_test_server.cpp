/*
 * Puts hooks into a game server before its thread starts, then lets the test steer them and read
 * what clients sent. One mutex guards the scripts, the silent flag, the token counter and both
 * record lists, because hooks and test run on different threads. Pushes and drops are posted to
 * the server instead of being run in the caller.
 */
#include "realtime_test_server.h"

namespace riposte::testing {

RealtimeTestServer::RealtimeTestServer() {
  game_server::ServerOverrides overrides;
  overrides.handshake = [this]() -> std::optional<std::string> {
    std::lock_guard lock(mutex_);
    // A silent handshake uses up no number: after token-1 and a silent one, the next answer is
    // token-2.
    if (silent_) return std::nullopt;
    return "token-" + std::to_string(next_token_++);
  };
  overrides.login = [this](const game_server::LoginAttempt& attempt) {
    Login login{attempt.user, attempt.password, attempt.zone, attempt.token, attempt.params};
    std::lock_guard lock(mutex_);
    logins_.push_back(login);
    // The login is recorded first, so refused ones are listed too. The script runs with the mutex
    // held and must not call this object's locking methods, such as logins().
    return login_script_ ? login_script_(login) : std::optional<std::string>();
  };
  overrides.extension = [this](const game_server::WireMessage& request) {
    Message message{request.command, request.params};
    std::vector<game_server::WireMessage> answers;
    std::lock_guard lock(mutex_);
    requests_.push_back(message);
    if (extension_script_) {
      for (Message& answer : extension_script_(message)) {
        answers.push_back({std::move(answer.command), std::move(answer.params)});
      }
    }
    return answers;
  };
  server_.SetOverrides(std::move(overrides));
  server_.Start({});
  // Read between Start and RunThread, so Settings has the port once the constructor returns.
  port_ = server_.port();
  server_.RunThread();
}

RealtimeTestServer::~RealtimeTestServer() {
  server_.Stop();
}

engine::realtime::ConnectionSettings RealtimeTestServer::Settings(std::string zone) const {
  engine::realtime::ConnectionSettings settings;
  settings.host = "127.0.0.1";
  settings.port = port_;
  settings.zone = std::move(zone);
  settings.connectTimeoutMs = 2000;
  return settings;
}

void RealtimeTestServer::SetLoginScript(LoginScript script) {
  std::lock_guard lock(mutex_);
  login_script_ = std::move(script);
}

void RealtimeTestServer::SetExtensionScript(ExtensionScript script) {
  std::lock_guard lock(mutex_);
  extension_script_ = std::move(script);
}

void RealtimeTestServer::SetHandshakeSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

void RealtimeTestServer::Push(Message message) {
  // The closure owns the message, since it may run after Push has returned.
  server_.Post([this, message = std::move(message)] {
    server_.PushToAll({message.command, message.params});
  });
}

void RealtimeTestServer::DropConnections(std::string reason) {
  server_.Post([this, reason = std::move(reason)] { server_.DropAll(reason); });
}

std::size_t RealtimeTestServer::connections() const {
  return server_.stats().accepted;
}

std::vector<RealtimeTestServer::Login> RealtimeTestServer::logins() const {
  std::lock_guard lock(mutex_);
  return logins_;
}

std::vector<RealtimeTestServer::Message> RealtimeTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace riposte::testing
