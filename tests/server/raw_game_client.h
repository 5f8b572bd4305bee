/*
 * Drives one blocking TCP connection to a game server on the loopback address. Outgoing envelopes
 * are encoded as frames and written at once; incoming bytes pass through ReadSome into the frame
 * reader, from which Next takes whole envelopes for Login, Join and NextMessage. The handshake
 * must come before the login, because its token goes into the login digest; Join does both in that
 * order. A timeout or a closed connection comes back as null, false or an empty value.
 */
#pragma once
// A client of the game server's transport that sends and reads frames itself, so a test sees
// exactly what the server wrote: every wait is bounded by a deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/transport.h"
#include "protocol/messages.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "server/game_server.h"

namespace riposte::testing {

class RawGameClient {
 public:
  using ParamObject = engine::realtime::ParamObject;
  using FrameKind = engine::realtime::wire::FrameKind;
  static constexpr std::chrono::milliseconds kBound{5000};

  // A failed connect does not throw; it only leaves connected() false, so a test checks that
  // before relying on the connection.
  explicit RawGameClient(int port) {
    fd_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }

  bool connected() const { return connected_; }

  // MSG_NOSIGNAL keeps a write to a connection the server has already closed from raising SIGPIPE,
  // which would end the whole test process.
  void SendBytes(const std::vector<std::uint8_t>& bytes) {
    ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  void Send(const ParamObject& envelope) {
    SendBytes(engine::realtime::wire::EncodeFrame(envelope));
  }

  // The next envelope; none when the server closed or the bound passed.
  std::shared_ptr<ParamObject> Next(std::chrono::milliseconds bound = kBound) {
    // The deadline is fixed once, so a server that trickles bytes without completing a frame
    // cannot stretch the wait past the bound.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
      // The reader is asked before the socket: one recv may bring several frames, and those
      // received before a close are still handed out after it.
      if (auto envelope = reader_.Next()) return envelope;
      if (!ReadSome(deadline)) return nullptr;
    }
  }

  // True once the server has closed the connection, reading (and dropping) what comes before.
  bool ClosedWithin(std::chrono::milliseconds bound = kBound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ReadSome(deadline)) {
    }
    // The loop also ends when the time runs out, so the flag, not the end of the loop, tells a
    // close from a timeout.
    return closed_;
  }
  bool closed() const { return closed_; }
  std::size_t bytes_read() const { return bytes_read_; }

  // Keeps the token for the digest that Login computes. An empty result means failure, and Join
  // treats it so.
  std::string Handshake() {
    Send(engine::realtime::wire::Envelope(FrameKind::Handshake));
    const auto ok = Next();
    if (!ok || engine::realtime::wire::KindOf(*ok) != FrameKind::HandshakeOk) return {};
    token_ = ok->GetText(engine::realtime::wire::key::kToken).value_or("");
    return token_;
  }

  struct LoginForm {
    std::string user = "user-1";
    std::int32_t version = 35;
    // Set it to send a digest of the test's choosing; otherwise Login derives one from the
    // handshake's token and this form's user.
    std::optional<std::string> digest;  // none: the right one
    std::string zone = "riposte";
  };
  // The answer to the login: LoginOk or LoginError.
  std::shared_ptr<ParamObject> Login(const LoginForm& form) {
    protocol::LoginRequest login;
    login.set_version(form.version);
    login.set_primary_auth_token(protocol::ProtocolRequest::CreateDeviceAuthToken(
        form.user, form.digest.value_or(game_server::LoginDigest(token_, form.user))));
    login.set_ext_data(std::string("{}"));
    ParamObject envelope = engine::realtime::wire::Envelope(FrameKind::Login);
    envelope.PutText(engine::realtime::wire::key::kZone, form.zone);
    envelope.PutObject(engine::realtime::wire::key::kParams,
                       protocol::ProtocolRequest::Create(login, "login"));
    Send(envelope);
    return Next();
  }
  // Handshake, login and the join push; false when any of them failed.
  bool Join(const std::string& user) {
    if (Handshake().empty()) return false;
    LoginForm form;
    form.user = user;
    const auto ok = Login(form);
    if (!ok || engine::realtime::wire::KindOf(*ok) != FrameKind::LoginOk) return false;
    // The push is consumed here, so that the first NextMessage after a Join reads the answer to
    // the test's own request and not this envelope.
    const auto joined = Next();
    return joined && joined->GetText(engine::realtime::wire::key::kCommand) == "ZoneJoined";
  }

  // Sends the request and gives its id.
  std::int32_t Request(std::string_view command, const protocol::Message& message) {
    auto params = protocol::ProtocolRequest::Create(message, command);
    ParamObject envelope = engine::realtime::wire::Envelope(FrameKind::Extension);
    envelope.PutText(engine::realtime::wire::key::kCommand, std::string(command));
    envelope.PutObject(engine::realtime::wire::key::kParams, params);
    Send(envelope);
    // The id is read back from the parameters Create built, which is why they are not moved into
    // the envelope above.
    return params->GetInt(protocol::RequestEntries::kRequestId);
  }
  // Sends the parameters just as given, without ProtocolRequest::Create, so a test can choose
  // every entry itself.
  void RequestRaw(std::string_view command, std::shared_ptr<ParamObject> params) {
    ParamObject envelope = engine::realtime::wire::Envelope(FrameKind::Extension);
    envelope.PutText(engine::realtime::wire::key::kCommand, std::string(command));
    envelope.PutObject(engine::realtime::wire::key::kParams, std::move(params));
    Send(envelope);
  }

  struct Received {
    std::string command;
    // Stays empty when the parameters carry no request id, which tells such a message from one
    // with an id of 0.
    std::optional<std::int32_t> id;
    protocol::ResponseHeader header;
    explicit operator bool() const { return !command.empty(); }
    template <class T>
    std::shared_ptr<T> Body() const {
      if (!header.data) return nullptr;
      return protocol::ProtocolSerializer::Deserialize<T>(header.data->bytes());
    }
  };
  // The next extension response (answer or push); empty when none came.
  Received NextMessage(std::chrono::milliseconds bound = kBound) {
    const auto envelope = Next(bound);
    Received r;
    // An envelope of another kind has already been taken from the reader by now, so an empty
    // result can mean a skipped envelope as well as a timeout.
    if (!envelope || engine::realtime::wire::KindOf(*envelope) != FrameKind::ExtensionResponse) {
      return r;
    }
    r.command = envelope->GetText(engine::realtime::wire::key::kCommand).value_or("");
    const auto params = envelope->GetObject(engine::realtime::wire::key::kParams);
    if (params && params->Contains(protocol::RequestEntries::kRequestId)) {
      r.id = params->GetInt(protocol::RequestEntries::kRequestId);
    }
    r.header = protocol::ProtocolRequest::ReadHeader(params);
    return r;
  }

 private:
  bool ReadSome(std::chrono::steady_clock::time_point deadline) {
    if (closed_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The cast cuts off fractions of a millisecond, so with 0.6 ms left the count is 0 and the
    // wait ends. Stopping here also keeps a negative timeout from poll, which would wait forever.
    if (left.count() <= 0) return false;
    pollfd p{fd_.get(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    std::uint8_t buffer[65536];
    const ssize_t r = ::recv(fd_.get(), buffer, sizeof(buffer), 0);
    // Zero is the server's orderly close and a negative result an error such as a reset; both mark
    // the connection closed for good, and later calls return at once.
    if (r <= 0) {
      closed_ = true;
      return false;
    }
    bytes_read_ += static_cast<std::size_t>(r);
    reader_.Feed(std::span(buffer, static_cast<std::size_t>(r)));
    return true;
  }

  engine::Fd fd_;
  bool connected_ = false;
  bool closed_ = false;
  // Counts raw bytes as they arrive, including those of a frame that is still incomplete.
  std::size_t bytes_read_ = 0;
  engine::realtime::wire::FrameReader reader_;
  std::string token_;
};

}  // namespace riposte::testing
