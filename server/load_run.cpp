/*
 * Plays many clients against a game server over non-blocking TCP sockets and reduces their timings
 * to a report. RunLoad owns the poll loop: it opens connections, moves bytes and passes decoded
 * frames to OnEnvelope, which checks them against the client's step and queues the next request in
 * that client's out buffer. Totals is shared by all clients, and the loop ends when its done and
 * failures counts together reach the client count, or at the deadline. RaiseOpenFileLimit is not
 * called from here, so a caller that needs it runs it before RunLoad opens sockets.
 */
#include "server/load_run.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/transport.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "server/game_server.h"

namespace riposte::game_server {

namespace {

namespace wire = engine::realtime::wire;
namespace p = riposte::protocol;
using engine::realtime::ParamObject;
using wire::FrameKind;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest rank on a sorted copy, so the caller's order stays. Adding 0.5 before the cast rounds
// the index: with 10 values, q 0.99 gives 8.91 + 0.5 = 9.41, index 9, the largest. The empty check
// comes first because size() - 1 would wrap around.
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// A reading means something only as the difference of two. For the thread clock both have to be
// taken on the same thread.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// From Handshake to Ping the step names the answer the client is waiting for: Zone means the login
// was answered and the zone message is still to come. Done and Failed are final.
enum class Step { Connecting, Handshake, Login, Zone, Player, Ping, Done, Failed };

// The descriptor doubles as the sign of life: it is reset on Done and on Failed, and the loops in
// RunLoad skip a client without one. Bytes stay in out until the kernel has accepted them.
struct Client {
  int index = 0;
  wire::Fd fd;
  wire::FrameReader reader;
  std::vector<std::uint8_t> out;
  Step step = Step::Connecting;
  std::string token;
  std::string user;
  Clock::time_point started;
  // Stamped when a request is queued, so a ping time includes any wait in out.
  Clock::time_point sent;
  int pings = 0;
  bool ping_due = false;       // waits for next_ping
  bool waits_for_all = false;  // has its player; pings once every client has one
  Clock::time_point next_ping;
};

// A client adds to done or to failures, once, which makes their sum usable as the end of the run.
// The counts logged_in and with_player keep clients that fail later.
struct Totals {
  std::vector<double> login_ms;
  std::vector<double> ping_ms;
  int failures = 0;
  int logged_in = 0;
  int with_player = 0;
  int done = 0;
  std::size_t answers = 0;  // logins and requests answered
  Clock::time_point all_logged_in;
  std::string first_failure;
};

// Appends without sending. A frame sent in part is therefore finished before the next one begins;
// the sending is done in RunLoad.
void Queue(Client& c, const ParamObject& envelope) {
  const auto frame = wire::EncodeFrame(envelope);
  c.out.insert(c.out.end(), frame.begin(), frame.end());
}

void Request(Client& c, std::string_view command, const p::Message& message) {
  ParamObject envelope = wire::Envelope(FrameKind::Extension);
  envelope.PutText(wire::key::kCommand, std::string(command));
  envelope.PutObject(wire::key::kParams, p::ProtocolRequest::Create(message, command));
  Queue(c, envelope);
  c.sent = Clock::now();
}

void Fail(Client& c, Totals& t, const std::string& why) {
  // Keeps a client from being counted twice, for instance when a late error follows its last ping.
  if (c.step == Step::Failed || c.step == Step::Done) return;
  c.step = Step::Failed;
  ++t.failures;
  // Later failures raise the count but leave the first reason in place.
  if (t.first_failure.empty()) t.first_failure = "client " + std::to_string(c.index) + ": " + why;
  c.fd.reset();
}

void SendPing(Client& c) {
  p::Timestamp now;
  // The message carries wall-clock time, while the round trip is taken from the steady clock in
  // c.sent, so a clock adjustment cannot distort the ping times.
  now.set_value(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
  Request(c, p::Command::Ping, now);
}

// The next ping at once, or after the interval (the first one spread over the interval).
void NextPing(Client& c, const LoadOptions& load, bool first) {
  // Returning here also keeps a zero interval away from the modulo below.
  if (load.interval_ms <= 0) {
    SendPing(c);
    return;
  }
  // With an interval of 1000 ms, client 2345 sends its first ping after 345 ms and later ones 1000
  // ms after the previous answer, so the clients do not ping all at once.
  const int wait = first ? c.index % load.interval_ms : load.interval_ms;
  c.next_ping = Clock::now() + std::chrono::milliseconds(wait);
  c.ping_due = true;
}

// Handshake and login answers have frame kinds of their own and are matched first. Everything else
// has to be an extension response whose command fits the step; a second LoginOk in Step::Zone, for
// example, fails the client.
void OnEnvelope(Client& c, const ParamObject& envelope, Totals& t, const LoadOptions& load) {
  const int pings = load.pings;
  const int clients = load.clients;
  const FrameKind kind = wire::KindOf(envelope);
  if (c.step == Step::Handshake && kind == FrameKind::HandshakeOk) {
    // The login digest is computed from this token, so the login cannot be built before the
    // handshake is answered.
    c.token = envelope.GetText(wire::key::kToken).value_or("");
    p::LoginRequest login;
    login.set_version(p::QzvConstants::CurrentVersion());
    login.set_primary_auth_token(p::ProtocolRequest::CreateDeviceAuthToken(
        c.user, riposte::game_server::LoginDigest(c.token, c.user)));
    login.set_ext_data(std::string("{}"));
    ParamObject envelope_out = wire::Envelope(FrameKind::Login);
    envelope_out.PutText(wire::key::kZone, "riposte");
    envelope_out.PutObject(wire::key::kParams, p::ProtocolRequest::Create(login, "login"));
    // Goes through Queue because it is a Login frame, not an extension request. c.sent stays
    // untouched: the login time runs from c.started and so covers connect and handshake as well.
    Queue(c, envelope_out);
    c.step = Step::Login;
    return;
  }
  if (c.step == Step::Login && kind == FrameKind::LoginOk) {
    ++t.answers;
    t.login_ms.push_back(Ms(Clock::now() - c.started));
    // With 50 clients the stamp is taken at the 50th login. If one fails before that, the count is
    // not reached and the stamp stays unset, which RunLoad checks by the same comparison.
    if (++t.logged_in == clients) t.all_logged_in = Clock::now();
    c.step = Step::Zone;
    return;
  }
  if (kind != FrameKind::ExtensionResponse) {
    Fail(c, t, "unexpected frame kind " + std::to_string(static_cast<int>(kind)));
    return;
  }
  const std::string command = envelope.GetText(wire::key::kCommand).value_or("");
  const p::ResponseHeader header =
      p::ProtocolRequest::ReadHeader(envelope.GetObject(wire::key::kParams));
  // The status is read before the body, so a refused request is reported by its status and not as
  // a missing body.
  if (header.status != 0) {
    Fail(c, t, command + " answered status " + std::to_string(header.status));
    return;
  }
  const p::MessageDescriptor* type = p::CommandTypeRegistry::GetResponseType(command);
  // Stays null when the answer has no data or its command has no registered type; both end as a
  // failure below. Catching the decode error here lets the reason name the command.
  std::shared_ptr<p::Message> body;
  try {
    if (header.data && type) body = p::ProtocolSerializer::Deserialize(header.data->bytes(), type);
  } catch (const p::ProtocolError& e) {
    Fail(c, t, command + " body: " + e.what());
    return;
  }
  if (!body) {
    Fail(c, t, command + " without a body");
    return;
  }
  // Counts any extension answer with a decoded body, the zone message included, before its command
  // is matched to the step.
  ++t.answers;
  if (c.step == Step::Zone && command == p::Command::ZoneJoined) {
    p::CreatePlayerRequest create;
    create.set_nickname("load_" + std::to_string(c.index));
    Request(c, p::Command::CreatePlayer, create);
    c.step = Step::Player;
  } else if (c.step == Step::Player && command == p::Command::CreatePlayer) {
    c.step = Step::Ping;
    ++t.with_player;
    // No ping is sent from here. RunLoad clears this flag and starts the pings for all clients
    // together.
    c.waits_for_all = true;
  } else if (c.step == Step::Ping && command == p::Command::Ping) {
    // The cast relies on the registry naming PingResponse as the answer type of this command,
    // since the body was decoded by that type.
    const auto& pong = static_cast<const p::PingResponse&>(*body);
    if (!pong.get_serverTimestamp()) {
      Fail(c, t, "ping without server time");
      return;
    }
    t.ping_ms.push_back(Ms(Clock::now() - c.sent));
    // Checked after an answer, so a client makes at least one ping even when pings is 0. With 5,
    // the fifth answer finishes it.
    if (++c.pings >= pings) {
      c.step = Step::Done;
      ++t.done;
      // Also ends the frame loop in RunLoad, which tests the descriptor before taking another
      // frame.
      c.fd.reset();
    } else {
      NextPing(c, load, false);
    }
  } else {
    Fail(c, t, "unexpected " + command);
  }
}

}  // namespace

// An empty result means success; a string is the reason for failure. For 50 clients the need is 50
// * 2 + 64 = 164 descriptors.
std::optional<std::string> RaiseOpenFileLimit(int clients) {
  // Both ends of every connection live in this process.
  const rlim_t needed = static_cast<rlim_t>(clients) * 2 + 64;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= needed) return std::nullopt;
  // An ordinary process may raise its soft limit up to the hard one but not the hard one itself,
  // so this case is reported without trying.
  if (limit.rlim_max < needed) {
    return std::to_string(clients) + " clients need " + std::to_string(needed) +
           " open files; the hard limit is " + std::to_string(limit.rlim_max) +
           " (raise it with ulimit -Hn)";
  }
  // rlim_max keeps the value just read, so the hard limit is left as it was.
  limit.rlim_cur = needed;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return "cannot raise the open-file limit to " + std::to_string(needed);
  }
  return std::nullopt;
}

std::string LoadReport::Text() const {
  char line[512];
  std::string text;
  std::snprintf(line, sizeof(line), "clients %d\n", clients);
  text += line;
  // The default of -1 marks a run in which some client did not log in; 0 or more is a real time.
  if (all_logged_in_ms >= 0) {
    std::snprintf(line, sizeof(line), "all logged in after %.1f ms\n", all_logged_in_ms);
  } else {
    std::snprintf(line, sizeof(line), "logged in %d of %d\n", logged_in, clients);
  }
  text += line;
  std::snprintf(line, sizeof(line),
                "login p50 %.2f ms, p99 %.2f ms\nping p50 %.3f ms, p99 %.3f ms (%zu answers)\n"
                "failures %d, unfinished %d, whole run %.1f ms\n"
                "requests per second %.0f\n",
                login_p50_ms, login_p99_ms, ping_p50_ms, ping_p99_ms, ping_answers, failures,
                unfinished, run_ms, requests_per_second);
  text += line;
  if (own_server) {
    std::snprintf(line, sizeof(line), "server cpu %.3f s, peak memory %ld KiB (whole process)\n", server_cpu_s,
                  peak_memory_kib);
  } else {
    std::snprintf(line, sizeof(line), "server started apart: its cpu and memory are not measured here\n");
  }
  text += line;
  // Appended as a string, so its length is not bound by the line buffer.
  if (!first_failure.empty()) text += "first failure: " + first_failure + "\n";
  if (late) text += "the deadline passed\n";
  return text;
}

std::optional<sockaddr_in> ParseServerAddress(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string host = text.substr(0, colon);
  const std::string port_text = text.substr(colon + 1);
  int port = 0;
  // The whole text after the colon must be digits of a port: "7000x" stops early at the x and is
  // refused, and 70000 parses but exceeds the range.
  const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  if (port_text.empty() || error != std::errc() || end != port_text.data() + port_text.size() || port < 1 ||
      port > 65535) {
    return std::nullopt;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // inet_pton takes dotted IPv4 only and resolves no names, so "localhost:7000" gives no address.
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return std::nullopt;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// The calling thread plays all the clients, while a server of the run's own works on another
// thread. The CPU split at the end depends on that.
LoadReport RunLoad(const LoadOptions& load) {
  const long long clients = load.clients;
  const long long deadline_s = load.deadline_s;
  // OnEnvelope looks up answer types in this registry, so it is filled before a frame can arrive.
  p::CommandTypeRegistry::RegisterAll();
  std::optional<sockaddr_in> apart;
  if (!load.server.empty()) {
    apart = ParseServerAddress(load.server);
    if (!apart) {
      // Counts every client as failed, so that ok() is false although no socket was opened and no
      // server started.
      LoadReport refused;
      refused.clients = load.clients;
      refused.failures = load.clients;
      refused.own_server = false;
      refused.first_failure = "the server address '" + load.server + "' is not HOST:PORT with an IPv4 host";
      return refused;
    }
  }
  ServerOptions options;
  options.seed = load.seed;
  options.max_connections = static_cast<std::size_t>(clients) + 16;
  std::optional<GameServer> own;
  if (!apart) {
    own.emplace(options);
    own->Start({});
  }
  // Read after Start and before RunThread, so the work done in Start is not charged to the run.
  const double process_cpu_before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double main_cpu_before = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  if (own) own->RunThread();

  std::vector<Client> all(static_cast<std::size_t>(clients));
  Totals totals;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(deadline_s);
  sockaddr_in address{};
  if (apart) {
    address = *apart;
  } else {
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(own->port()));
  }
  // The number of clients started so far. Those from this index on have no socket yet, so the
  // loops below stop here.
  std::size_t next = 0;
  bool late = false;
  bool pinging = false;
  std::vector<pollfd> fds;
  std::vector<std::size_t> owners;
  while (totals.done + totals.failures < clients) {
    // Tested once a pass. The poll waits 5 ms at most, so an idle run still notices the deadline
    // soon.
    if (Clock::now() > deadline) {
      late = true;
      break;
    }
    // Connects in batches, so the listen queue never overflows.
    for (int batch = 0; batch < 64 && next < all.size(); ++batch, ++next) {
      // With 200 clients the passes start 64, 64, 64 and 8. A client whose connect fails is
      // counted and not tried again, since continue still advances next.
      Client& c = all[next];
      c.index = static_cast<int>(next);
      // A server started apart may keep the players of an earlier run: each seed has its own.
      c.user = "load-" + std::to_string(load.seed) + "-user-" + std::to_string(next);
      c.started = Clock::now();
      c.fd.reset(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
      const int one = 1;
      ::setsockopt(c.fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
      // EINPROGRESS is the normal result on a non-blocking socket. A connection refused later
      // shows up in poll and fails at the recv.
      if (::connect(c.fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 &&
          errno != EINPROGRESS) {
        Fail(c, totals, "connect: " + wire::ErrnoText(errno));
        continue;
      }
      // Queued before the connection stands; it waits in out until poll reports the socket
      // writable.
      Queue(c, wire::Envelope(FrameKind::Handshake));
      c.step = Step::Handshake;
    }
    fds.clear();
    owners.clear();
    for (std::size_t i = 0; i < next; ++i) {
      Client& c = all[i];
      if (!c.fd) continue;
      // POLLOUT is asked for only while bytes are waiting. An idle socket is nearly always
      // writable, so asking regardless would make poll return at once and the loop spin.
      fds.push_back({c.fd.get(), static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
      // Runs parallel to fds: fds[k] belongs to all[owners[k]]. The indexes differ once a closed
      // client is skipped.
      owners.push_back(i);
    }
    // The pings measure a full server: they start once every client has its player.
    if (!pinging && totals.with_player + totals.failures >= clients) {
      // Failed clients count too, so they do not hold the others back: 48 with a player and 2
      // failed start a run of 50.
      pinging = true;
      for (std::size_t i = 0; i < next; ++i) {
        Client& c = all[i];
        if (!c.waits_for_all || !c.fd) continue;
        c.waits_for_all = false;
        NextPing(c, load, true);
        // Without an interval the ping is already queued, but fds was built before it and may lack
        // POLLOUT, hence the direct send. With an interval, NextPing has only set a time.
        if (!c.out.empty()) {
          const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
          // Drops just what the kernel took; the rest goes out through POLLOUT on a later pass.
          if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
        }
      }
    }
    // Taken after the first pings are scheduled, so a client with a wait of 0 sends in this same
    // pass. No descriptor signals a due ping, which is why poll waits only 1 ms when there is an
    // interval.
    const auto now = Clock::now();
    for (std::size_t i = 0; i < next; ++i) {
      Client& c = all[i];
      if (!c.ping_due || !c.fd || now < c.next_ping) continue;
      c.ping_due = false;
      SendPing(c);
      const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
      if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
    }
    ::poll(fds.data(), fds.size(), load.interval_ms > 0 ? 1 : 5);
    for (std::size_t k = 0; k < fds.size(); ++k) {
      Client& c = all[owners[k]];
      if (fds[k].revents & POLLOUT) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the whole process.
        const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
      }
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
        // One read per pass. Data beyond the buffer stays in the socket, and poll reports it
        // again.
        std::uint8_t buffer[16384];
        const ssize_t r = ::recv(c.fd.get(), buffer, sizeof(buffer), 0);
        if (r <= 0) {
          // Zero is the peer's orderly close. EAGAIN and EINTR mean nothing was read this time, so
          // the client lives on.
          if (r == 0 || (errno != EAGAIN && errno != EINTR)) Fail(c, totals, "connection closed");
          continue;
        }
        c.reader.Feed(std::span(buffer, static_cast<std::size_t>(r)));
        try {
          // One read may complete several frames or none. The descriptor is tested each time
          // because OnEnvelope may have closed it.
          while (c.fd) {
            const auto envelope = c.reader.Next();
            if (!envelope) break;
            OnEnvelope(c, *envelope, totals, load);
          }
        } catch (const std::exception& e) {
          // A frame that cannot be decoded ends this client alone; the others keep running.
          Fail(c, totals, std::string("bad frame: ") + e.what());
        }
        // The next request goes at once, not after the next poll.
        if (c.fd && !c.out.empty()) {
          const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
          if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
        }
      }
    }
  }
  // The clocks are read before Stop, so shutting the server down counts neither as run time nor as
  // CPU time.
  const auto end = Clock::now();
  const double main_cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main_cpu_before;
  const double process_cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_cpu_before;
  if (own) own->Stop();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  LoadReport report;
  report.clients = load.clients;
  report.logged_in = totals.logged_in;
  report.done = totals.done;
  report.failures = totals.failures;
  // Includes clients that were not yet connected when the deadline passed.
  report.unfinished = load.clients - totals.done - totals.failures;
  report.late = late;
  if (totals.logged_in == clients) report.all_logged_in_ms = Ms(totals.all_logged_in - start);
  report.login_p50_ms = Percentile(totals.login_ms, 0.5);
  report.login_p99_ms = Percentile(totals.login_ms, 0.99);
  report.ping_p50_ms = Percentile(totals.ping_ms, 0.5);
  report.ping_p99_ms = Percentile(totals.ping_ms, 0.99);
  report.ping_answers = totals.ping_ms.size();
  report.run_ms = Ms(end - start);
  // 400 answers in 2000 ms give 200 per second.
  report.requests_per_second = report.run_ms > 0 ? static_cast<double>(totals.answers) * 1000.0 / report.run_ms : 0;
  report.own_server = own.has_value();
  // What the process used beyond this thread: 3.0 s in all with 1.0 s here leaves 2.0 s for the
  // server.
  report.server_cpu_s = own ? process_cpu - main_cpu : 0;
  report.peak_memory_kib = usage.ru_maxrss;
  report.first_failure = totals.first_failure;
  return report;
}

}  // namespace riposte::game_server
