#include "realtime_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace riposte::testing {

namespace wire = engine::realtime::wire;
using wire::FrameKind;

struct RealtimeTestServer::Connection {
  wire::Fd fd;
  wire::FrameReader reader;
  std::vector<std::uint8_t> out;
  std::string token;
  bool logged_in = false;
  bool closing = false;  // close once the output is sent
};

RealtimeTestServer::RealtimeTestServer() {
  listener_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener_) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener_.get(), 16) != 0) {
    throw std::runtime_error("bind/listen");
  }
  socklen_t length = sizeof(address);
  ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

RealtimeTestServer::~RealtimeTestServer() {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back([this] { stop_ = true; });
  }
  wake_.Wake();
  thread_.join();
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
  {
    std::lock_guard lock(mutex_);
    commands_.push_back([this, message = std::move(message)] {
      for (auto& c : connections_) {
        if (!c->logged_in) continue;
        ParamObject envelope = wire::Envelope(FrameKind::ExtensionResponse);
        envelope.PutText(wire::key::kCommand, message.command);
        envelope.PutObject(wire::key::kParams, message.params);
        Queue(*c, envelope);
      }
    });
  }
  wake_.Wake();
}

void RealtimeTestServer::DropConnections(std::string reason) {
  {
    std::lock_guard lock(mutex_);
    commands_.push_back([this, reason = std::move(reason)] {
      for (auto& c : connections_) {
        if (reason.empty()) {
          c->fd.reset();
        } else {
          ParamObject bye = wire::Envelope(FrameKind::Bye);
          bye.PutText(wire::key::kReason, reason);
          Queue(*c, bye);
          c->closing = true;
        }
      }
    });
  }
  wake_.Wake();
}

std::size_t RealtimeTestServer::connections() const {
  std::lock_guard lock(mutex_);
  return connection_count_;
}

std::vector<RealtimeTestServer::Login> RealtimeTestServer::logins() const {
  std::lock_guard lock(mutex_);
  return logins_;
}

std::vector<RealtimeTestServer::Message> RealtimeTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RealtimeTestServer::Queue(Connection& c, const ParamObject& envelope) {
  const auto frame = wire::EncodeFrame(envelope);
  c.out.insert(c.out.end(), frame.begin(), frame.end());
}

void RealtimeTestServer::Handle(Connection& c, const ParamObject& envelope) {
  switch (wire::KindOf(envelope)) {
    case FrameKind::Handshake: {
      std::lock_guard lock(mutex_);
      if (silent_) return;
      c.token = "token-" + std::to_string(next_token_++);
      ParamObject ok = wire::Envelope(FrameKind::HandshakeOk);
      ok.PutText(wire::key::kToken, c.token);
      Queue(c, ok);
      return;
    }
    case FrameKind::Login: {
      Login login{envelope.GetText(wire::key::kUser).value_or(""),
                  envelope.GetText(wire::key::kPassword).value_or(""),
                  envelope.GetText(wire::key::kZone).value_or(""), c.token,
                  envelope.GetObject(wire::key::kParams)};
      std::optional<std::string> refusal;
      {
        std::lock_guard lock(mutex_);
        logins_.push_back(login);
        if (login_script_) refusal = login_script_(login);
      }
      if (refusal) {
        ParamObject error = wire::Envelope(FrameKind::LoginError);
        error.PutText(wire::key::kError, *refusal);
        Queue(c, error);
      } else {
        c.logged_in = true;
        ParamObject ok = wire::Envelope(FrameKind::LoginOk);
        ok.PutText(wire::key::kUser, login.user);
        Queue(c, ok);
      }
      return;
    }
    case FrameKind::Extension: {
      Message request{envelope.GetText(wire::key::kCommand).value_or(""),
                      envelope.GetObject(wire::key::kParams)};
      std::vector<Message> answers;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (extension_script_) answers = extension_script_(request);
      }
      for (const Message& answer : answers) {
        ParamObject response = wire::Envelope(FrameKind::ExtensionResponse);
        response.PutText(wire::key::kCommand, answer.command);
        response.PutObject(wire::key::kParams, answer.params);
        Queue(c, response);
      }
      return;
    }
    default:
      return;
  }
}

void RealtimeTestServer::Run() {
  std::uint8_t buffer[65536];
  while (!stop_) {
    std::vector<pollfd> fds;
    fds.push_back({wake_.fd(), POLLIN, 0});
    fds.push_back({listener_.get(), POLLIN, 0});
    for (auto& c : connections_) {
      fds.push_back({c->fd.get(), static_cast<short>(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;

    if (fds[0].revents & POLLIN) {
      wake_.Drain();
      std::vector<std::function<void()>> commands;
      {
        std::lock_guard lock(mutex_);
        commands.swap(commands_);
      }
      for (auto& command : commands) command();
    }
    if (fds[1].revents & POLLIN) {
      while (true) {
        const int fd = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        auto c = std::make_unique<Connection>();
        c->fd.reset(fd);
        connections_.push_back(std::move(c));
        std::lock_guard lock(mutex_);
        ++connection_count_;
      }
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      Connection& c = *connections_[i - 2];
      if (!c.fd || c.fd.get() != fds[i].fd) continue;  // closed by a command above
      if (fds[i].revents & POLLOUT) {
        const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
      }
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t r = ::recv(c.fd.get(), buffer, sizeof(buffer), 0);
        if (r <= 0 && !(r < 0 && (errno == EAGAIN || errno == EINTR))) {
          c.fd.reset();
          continue;
        }
        if (r > 0) {
          c.reader.Feed(std::span(buffer, static_cast<std::size_t>(r)));
          try {
            while (auto envelope = c.reader.Next()) Handle(c, *envelope);
          } catch (const engine::realtime::ParamFormatError&) {
            c.fd.reset();
            continue;
          }
        }
      }
      if (c.closing && c.out.empty()) c.fd.reset();
    }
    std::erase_if(connections_, [](const auto& c) { return !c->fd; });
  }
}

}  // namespace riposte::testing
