#pragma once
// A loopback server speaking the realtime kit's transport, for tests of the kit and of the online
// code: it hands out session tokens, accepts or refuses logins by a script, answers extension
// requests by a script, pushes messages and drops connections on request. One thread of its own;
// the scripts run on it.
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
  struct Connection;
  void Run();
  void Handle(Connection& c, const ParamObject& envelope);
  static void Queue(Connection& c, const ParamObject& envelope);

  engine::realtime::wire::Fd listener_;
  engine::realtime::wire::WakePipe wake_;
  int port_ = 0;
  bool stop_ = false;

  mutable std::mutex mutex_;
  LoginScript login_script_;
  ExtensionScript extension_script_;
  bool silent_ = false;
  std::vector<std::function<void()>> commands_;
  std::vector<Login> logins_;
  std::vector<Message> requests_;
  std::size_t connection_count_ = 0;
  std::uint64_t next_token_ = 1;

  std::vector<std::unique_ptr<Connection>> connections_;  // server thread only
  std::thread thread_;
};

}  // namespace riposte::testing
