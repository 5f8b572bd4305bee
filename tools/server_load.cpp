// riposte_server_load: many clients against a game server of its own, in one poll loop.
//   riposte_server_load --clients N --pings K --deadline S [--seed N]
// Each client connects, logs in, waits for the zone, makes its player and pings K times, one
// ping after the other. Prints the time until all were logged in, login and ping p50/p99, the
// failures, the server's CPU time and the peak memory. Exits 1 past the deadline or when an
// answer is missing or failed, 2 on bad arguments or too low an open-file limit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/realtime/transport.h"
#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "tools/game_server/game_server.h"

namespace {

namespace wire = engine::realtime::wire;
namespace p = riposte::protocol;
using engine::realtime::ParamObject;
using wire::FrameKind;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy because it sorts. The rank is rounded to the nearest index: for 100 values,
// 0.99 gives 98.01 + 0.5, so index 98. An empty list gives 0, which is what gets printed when no
// client got that far.
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// The thread clock counts only the calling thread, so main must take both of its readings itself.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A client moves through these in order, one step per expected answer; Done and Failed are final,
// and the socket is closed in both.
enum class Step { Connecting, Handshake, Login, Zone, Player, Ping, Done, Failed };

// One simulated connection. Bytes wait in out until the poll loop can send them, and reader holds
// received bytes until a frame is whole. Login time runs from started, ping time from sent.
struct Client {
  int index = 0;
  wire::Fd fd;
  wire::FrameReader reader;
  std::vector<std::uint8_t> out;
  Step step = Step::Connecting;
  std::string token;
  std::string user;
  Clock::time_point started;
  Clock::time_point sent;
  int pings = 0;
};

// Results of the whole run. Each client ends in either done or failures, never both, and main's
// loop stops when their sum reaches the client count.
struct Totals {
  std::vector<double> login_ms;
  std::vector<double> ping_ms;
  int failures = 0;
  int logged_in = 0;
  int done = 0;
  Clock::time_point all_logged_in;
  std::string first_failure;
};

// Only appends; the poll loop does the sending, so frames keep their order even when a send is
// partial.
void Queue(Client& c, const ParamObject& envelope) {
  const auto frame = wire::EncodeFrame(envelope);
  c.out.insert(c.out.end(), frame.begin(), frame.end());
}

// The clock starts when the request is queued, so a ping time includes the wait for the loop's
// next send.
void Request(Client& c, std::string_view command, const p::Message& message) {
  ParamObject envelope = wire::Envelope(FrameKind::Extension);
  envelope.PutText(wire::key::kCommand, std::string(command));
  envelope.PutObject(wire::key::kParams, p::ProtocolRequest::Create(message, command));
  Queue(c, envelope);
  c.sent = Clock::now();
}

// Ignores clients that have already ended, so none is counted twice. Closing the socket also takes
// the client out of the next poll set and stops the reading of its remaining frames.
void Fail(Client& c, Totals& t, const std::string& why) {
  if (c.step == Step::Failed || c.step == Step::Done) return;
  c.step = Step::Failed;
  ++t.failures;
  if (t.first_failure.empty()) t.first_failure = "client " + std::to_string(c.index) + ": " + why;
  c.fd.reset();
}

void SendPing(Client& c) {
  // The message carries wall-clock time, while the latency is measured with the steady clock in
  // c.sent.
  p::Timestamp now;
  now.set_value(std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
  Request(c, p::Command::Ping, now);
}

// Advances one client by one received frame. A frame that does not fit the current step fails the
// client, so a wrong order of answers shows up as a failure instead of a hang.
void OnEnvelope(Client& c, const ParamObject& envelope, Totals& t, int pings, int clients) {
  const FrameKind kind = wire::KindOf(envelope);
  if (c.step == Step::Handshake && kind == FrameKind::HandshakeOk) {
    // The login digest is made from this token, so the login can only be built once the handshake
    // is answered.
    c.token = envelope.GetText(wire::key::kToken).value_or("");
    p::LoginRequest login;
    login.set_version(p::QzvConstants::CurrentVersion());
    login.set_primary_auth_token(p::ProtocolRequest::CreateDeviceAuthToken(
        c.user, riposte::game_server::LoginDigest(c.token, c.user)));
    login.set_ext_data(std::string("{}"));
    ParamObject envelope_out = wire::Envelope(FrameKind::Login);
    envelope_out.PutText(wire::key::kZone, "riposte");
    envelope_out.PutObject(wire::key::kParams, p::ProtocolRequest::Create(login, "login"));
    Queue(c, envelope_out);
    c.step = Step::Login;
    return;
  }
  if (c.step == Step::Login && kind == FrameKind::LoginOk) {
    t.login_ms.push_back(Ms(Clock::now() - c.started));
    // The last client to log in sets the common time; it stays unset if any client fails earlier.
    if (++t.logged_in == clients) t.all_logged_in = Clock::now();
    c.step = Step::Zone;
    return;
  }
  if (kind != FrameKind::ExtensionResponse) {
    Fail(c, t, "unexpected frame kind " + std::to_string(static_cast<int>(kind)));
    return;
  }
  const std::string command = envelope.GetText(wire::key::kCommand).value_or("");
  const p::ResponseHeader header = p::ProtocolRequest::ReadHeader(envelope.GetObject(wire::key::kParams));
  if (header.status != 0) {
    Fail(c, t, command + " answered status " + std::to_string(header.status));
    return;
  }
  // A response without data or without a known type leaves body null and fails below.
  const p::MessageDescriptor* type = p::CommandTypeRegistry::GetResponseType(command);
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
  if (c.step == Step::Zone && command == p::Command::ZoneJoined) {
    p::CreatePlayerRequest create;
    create.set_nickname("load_" + std::to_string(c.index));
    Request(c, p::Command::CreatePlayer, create);
    c.step = Step::Player;
  } else if (c.step == Step::Player && command == p::Command::CreatePlayer) {
    c.step = Step::Ping;
    SendPing(c);
  } else if (c.step == Step::Ping && command == p::Command::Ping) {
    // The cast relies on the body having been decoded with the type registered for this command.
    const auto& pong = static_cast<const p::PingResponse&>(*body);
    if (!pong.get_serverTimestamp()) {
      Fail(c, t, "ping without server time");
      return;
    }
    t.ping_ms.push_back(Ms(Clock::now() - c.sent));
    // The next ping goes out only after this answer, so one sent time per client is enough. With 3
    // pings, answers 1 and 2 send another and answer 3 ends the client.
    if (++c.pings >= pings) {
      c.step = Step::Done;
      ++t.done;
      c.fd.reset();
    } else {
      SendPing(c);
    }
  } else {
    Fail(c, t, "unexpected " + command);
  }
}

// The whole text must be a decimal number within the range: "12x", "+5" and an empty text are
// refused. On false, out may already hold an out-of-range value.
bool Number(const char* text, long long low, long long high, long long& out) {
  const std::string s = text;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "riposte_server_load: %s\nusage: riposte_server_load --clients N --pings K "
               "--deadline S [--seed N]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long clients = 0;
  long long pings = 0;
  long long deadline_s = 0;
  long long seed = 1;
  // Options come in name and value pairs, so a complete command line has an odd argc, program name
  // included. A lone last name is not read here but caught by the parity check below.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    long long* into = arg == "--clients"    ? &clients
                      : arg == "--pings"    ? &pings
                      : arg == "--deadline" ? &deadline_s
                      : arg == "--seed"     ? &seed
                                            : nullptr;
    if (into == nullptr) return Usage("unknown option " + arg);
    // The upper bound lets the counts be cast to int later. Zero passes here and is refused below
    // for all but the seed.
    if (!Number(argv[i + 1], 0, 1000000, *into)) return Usage("bad value for " + arg);
  }
  if (argc % 2 == 0) return Usage("missing value");
  if (clients < 1 || pings < 1 || deadline_s < 1) return Usage("--clients, --pings, --deadline are needed");

  // Both ends of every connection live in this process.
  const rlim_t needed = static_cast<rlim_t>(clients) * 2 + 64;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // Only the soft limit can be raised freely, up to the hard one. For 1000 clients, 2064 files are
  // needed.
  if (limit.rlim_cur < needed) {
    if (limit.rlim_max < needed) {
      std::fprintf(stderr,
                   "riposte_server_load: %lld clients need %llu open files; the hard limit is "
                   "%llu (raise it with ulimit -Hn)\n",
                   clients, static_cast<unsigned long long>(needed),
                   static_cast<unsigned long long>(limit.rlim_max));
      return 2;
    }
    limit.rlim_cur = needed;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
      std::fprintf(stderr, "riposte_server_load: cannot raise the open-file limit to %llu\n",
                   static_cast<unsigned long long>(needed));
      return 2;
    }
  }

  // Must come before any response is decoded, since OnEnvelope looks types up in this registry.
  p::CommandTypeRegistry::RegisterAll();
  riposte::game_server::ServerOptions options;
  options.seed = static_cast<std::uint64_t>(seed);
  options.max_connections = static_cast<std::size_t>(clients) + 16;
  riposte::game_server::GameServer server(options);
  server.Start({});
  // Both baselines are read before the server thread starts, so all the CPU time of that thread
  // falls inside the measured span.
  const double process_cpu_before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double main_cpu_before = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  server.RunThread();

  std::vector<Client> all(static_cast<std::size_t>(clients));
  Totals totals;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(deadline_s);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
  std::size_t next = 0;
  bool late = false;
  std::vector<pollfd> fds;
  std::vector<std::size_t> owners;
  while (totals.done + totals.failures < clients) {
    // Checked once per round; the poll below waits at most 5 ms, so an idle server cannot hold the
    // loop past the deadline for long.
    if (Clock::now() > deadline) {
      late = true;
      break;
    }
    // Connects in batches, so the listen queue never overflows.
    for (int batch = 0; batch < 64 && next < all.size(); ++batch, ++next) {
      Client& c = all[next];
      c.index = static_cast<int>(next);
      c.user = "load-user-" + std::to_string(next);
      c.started = Clock::now();
      // Non-blocking, so a connect in progress does not stall the other clients; EINPROGRESS is
      // the normal result.
      c.fd.reset(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
      const int one = 1;
      ::setsockopt(c.fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
      if (::connect(c.fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 &&
          errno != EINPROGRESS) {
        Fail(c, totals, "connect: " + wire::ErrnoText(errno));
        continue;
      }
      // Queued before the connection is up; poll reports the socket writable once it is, and the
      // frame leaves then.
      Queue(c, wire::Envelope(FrameKind::Handshake));
      c.step = Step::Handshake;
    }
    fds.clear();
    owners.clear();
    for (std::size_t i = 0; i < next; ++i) {
      Client& c = all[i];
      // Ended clients have no socket and are left out, so positions in fds differ from those in
      // all; owners maps them back.
      if (!c.fd) continue;
      // Write readiness is asked for only with bytes waiting. An idle socket is nearly always
      // writable, and poll would return at once and spin.
      fds.push_back({c.fd.get(), static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
      owners.push_back(i);
    }
    ::poll(fds.data(), fds.size(), 5);
    for (std::size_t k = 0; k < fds.size(); ++k) {
      Client& c = all[owners[k]];
      if (fds[k].revents & POLLOUT) {
        // A send may take only part of the buffer; the rest stays for the next round. MSG_NOSIGNAL
        // turns a closed peer into an error instead of a SIGPIPE that would end the process.
        const ssize_t w = ::send(c.fd.get(), c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (w > 0) c.out.erase(c.out.begin(), c.out.begin() + w);
      }
      // Hang-ups and errors also go through recv, which reports them as end of stream or an errno.
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) {
        std::uint8_t buffer[16384];
        const ssize_t r = ::recv(c.fd.get(), buffer, sizeof(buffer), 0);
        if (r <= 0) {
          if (r == 0 || (errno != EAGAIN && errno != EINTR)) Fail(c, totals, "connection closed");
          continue;
        }
        c.reader.Feed(std::span(buffer, static_cast<std::size_t>(r)));
        try {
          // One read may hold several frames or part of one. The loop stops when no whole frame is
          // left or when OnEnvelope has closed the socket.
          while (c.fd) {
            const auto envelope = c.reader.Next();
            if (!envelope) break;
            OnEnvelope(c, *envelope, totals, static_cast<int>(pings), static_cast<int>(clients));
          }
        } catch (const std::exception& e) {
          Fail(c, totals, std::string("bad frame: ") + e.what());
        }
      }
    }
  }
  // Times are read before the server is stopped, so shutdown is not counted.
  const auto end = Clock::now();
  const double main_cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main_cpu_before;
  const double process_cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_cpu_before;
  server.Stop();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  // Clients that neither finished nor failed; above zero only when the deadline broke the loop.
  const long long missing = clients - totals.done - totals.failures;
  std::printf("clients %lld, pings each %lld\n", clients, pings);
  if (totals.logged_in == clients) {
    std::printf("all logged in after %.1f ms\n", Ms(totals.all_logged_in - start));
  } else {
    std::printf("logged in %d of %lld\n", totals.logged_in, clients);
  }
  std::printf("login p50 %.2f ms, p99 %.2f ms\n", Percentile(totals.login_ms, 0.5),
              Percentile(totals.login_ms, 0.99));
  std::printf("ping p50 %.3f ms, p99 %.3f ms (%zu answers)\n", Percentile(totals.ping_ms, 0.5),
              Percentile(totals.ping_ms, 0.99), totals.ping_ms.size());
  std::printf("failures %d, unfinished %lld, whole run %.1f ms\n", totals.failures, missing,
              Ms(end - start));
  // The main thread does all the client work, so taking its time from the process time leaves the
  // server's: 3.0 s less 1.2 s gives 1.8 s. Memory cannot be split this way and covers both sides.
  std::printf("server cpu %.3f s, peak memory %ld KiB (whole process)\n", process_cpu - main_cpu,
              usage.ru_maxrss);
  if (!totals.first_failure.empty()) std::printf("first failure: %s\n", totals.first_failure.c_str());
  if (late) {
    std::printf("deadline of %lld s passed\n", deadline_s);
    return 1;
  }
  return totals.failures == 0 && missing == 0 ? 0 : 1;
}
