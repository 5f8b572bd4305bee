#pragma once
// A loopback server speaking the realtime kit's transport, for tests of the kit and of the online
// code: it hands out session tokens, accepts or refuses logins by a script, answers extension
// requests by a script, pushes messages and drops connections on request. The game server's loop
// on a thread of its own, with its login and answers replaced by the scripts; the scripts run on
// that thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/param_object.h"
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/transport.h"
#include "server/game_server.h"

namespace riposte::testing {

class RealtimeTestServer {
 public:
  using ParamObject = engine::realtime::ParamObject;

  struct Login {
    std::string user;
    std::string password;
    std::string zone;
    std::string token;  // the session token the server gave this connection
    std::shared_ptr<const ParamObject> params;
  };
  struct Message {
    std::string command;
    std::shared_ptr<const ParamObject> params;
  };
  // No value accepts the login; a text refuses it with that error message.
  using LoginScript = std::function<std::optional<std::string>(const Login&)>;
  // The messages sent back, in order, to the client that made the request.
  using ExtensionScript = std::function<std::vector<Message>(const Message& request)>;

  RealtimeTestServer();
  ~RealtimeTestServer();
  RealtimeTestServer(const RealtimeTestServer&) = delete;
  RealtimeTestServer& operator=(const RealtimeTestServer&) = delete;

  int port() const { return port_; }
  engine::realtime::ConnectionSettings Settings(std::string zone = "riposte") const;

  void SetLoginScript(LoginScript script);
  void SetExtensionScript(ExtensionScript script);
  // Accepts connections but never answers their handshake.
  void SetHandshakeSilent(bool silent);

  // To every logged-in client.
  void Push(Message message);
  // Closes every client connection, after telling the reason when one is given.
  void DropConnections(std::string reason = {});

  std::size_t connections() const;
  std::vector<Login> logins() const;
  std::vector<Message> requests() const;

 private:
  mutable std::mutex mutex_;
  LoginScript login_script_;
  ExtensionScript extension_script_;
  bool silent_ = false;
  std::vector<Login> logins_;
  std::vector<Message> requests_;
  std::uint64_t next_token_ = 1;

  // Last, so that its thread stops before the scripts go.
  game_server::GameServer server_;
  int port_ = 0;
};

}  // namespace riposte::testing
