// riposte_server_load: many clients against a game server of its own or one started apart, in
// one poll loop.
//   riposte_server_load --clients N --pings K --deadline S [--interval MS] [--seed N] [--server HOST:PORT]
// Each client connects, logs in, waits for the zone, makes its player and pings K times, one
// ping after the other (back to back, or MS after each answer). Prints the time until all were
// logged in, login and ping p50/p99, the failures, the requests answered per second, and for its
// own server the server's CPU time and the peak memory. Exits
// 1 past the deadline or when an answer is missing or failed, 2 on bad arguments or too low an
// open-file limit.
#include <charconv>
#include <cstdio>
#include <string>

#include "server/load_run.h"

namespace {

bool Number(const char* text, long long low, long long high, long long& out) {
  const std::string s = text;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return error == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}

int ServerLoadUsage(const std::string& why) {
  std::fprintf(stderr,
               "riposte_server_load: %s\nusage: riposte_server_load --clients N --pings K "
               "--deadline S [--interval MS] [--seed N] [--server HOST:PORT]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long clients = 0;
  long long pings = 0;
  long long deadline_s = 0;
  long long seed = 1;
  long long interval = 0;
  std::string server;
  if (argc % 2 == 0) return ServerLoadUsage("missing value");
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--server") {
      server = argv[i + 1];
      if (!riposte::game_server::ParseServerAddress(server))
        return ServerLoadUsage("bad server address '" + server + "'");
      continue;
    }
    long long* into = arg == "--clients"    ? &clients
                      : arg == "--pings"    ? &pings
                      : arg == "--deadline" ? &deadline_s
                      : arg == "--seed"     ? &seed
                      : arg == "--interval" ? &interval
                                            : nullptr;
    if (into == nullptr) return ServerLoadUsage("unknown option " + arg);
    if (!Number(argv[i + 1], 0, 1000000, *into)) return ServerLoadUsage("bad value for " + arg);
  }
  if (clients < 1 || pings < 1 || deadline_s < 1) {
    return ServerLoadUsage("--clients, --pings and --deadline are needed, each at least 1");
  }
  if (const auto refusal = riposte::game_server::RaiseOpenFileLimit(static_cast<int>(clients))) {
    std::fprintf(stderr, "riposte_server_load: %s\n", refusal->c_str());
    return 2;
  }
  riposte::game_server::LoadOptions options;
  options.clients = static_cast<int>(clients);
  options.pings = static_cast<int>(pings);
  options.deadline_s = static_cast<int>(deadline_s);
  options.seed = static_cast<std::uint64_t>(seed);
  options.interval_ms = static_cast<int>(interval);
  options.server = server;
  const riposte::game_server::LoadReport report = riposte::game_server::RunLoad(options);
  std::printf("pings each %lld, %lld ms apart\n%s", pings, interval, report.Text().c_str());
  return report.ok() ? 0 : 1;
}
