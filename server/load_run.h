#pragma once
// A load run: many clients against a game server of its own or one started apart, in one poll loop. Each client
// connects, logs in, waits for the zone, makes its player and pings, one ping after the other:
// back to back, or each interval_ms after the last answer, as a client's ping cycle does. The
// pings start once every client has its player, so they measure a full server.
#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

namespace riposte::game_server {

struct LoadOptions {
  int clients = 50;
  int pings = 5;
  int deadline_s = 20;
  int interval_ms = 0;
  std::uint64_t seed = 1;
  // A server started on its own ("HOST:PORT", an IPv4 address); empty: one of the run's own.
  std::string server;
};

struct LoadReport {
  int clients = 0;
  int logged_in = 0;
  int done = 0;
  int failures = 0;
  int unfinished = 0;  // neither done nor failed when the run ended
  bool late = false;   // the deadline passed
  double all_logged_in_ms = -1;
  double login_p50_ms = 0;
  double login_p99_ms = 0;
  double ping_p50_ms = 0;
  double ping_p99_ms = 0;
  std::size_t ping_answers = 0;
  double run_ms = 0;
  // Requests answered (logins, players made, pings) per second of the run.
  double requests_per_second = 0;
  bool own_server = true;  // else the server's CPU time is not the run's to measure
  double server_cpu_s = 0;
  long peak_memory_kib = 0;  // the whole process
  std::string first_failure;

  bool ok() const { return !late && failures == 0 && unfinished == 0; }
  std::string Text() const;
};

// Raises the soft open-file limit to what the clients and the server need together; the reason
// when it cannot.
std::optional<std::string> RaiseOpenFileLimit(int clients);

LoadReport RunLoad(const LoadOptions& options);
// The address of "HOST:PORT" with an IPv4 host; none for anything else.
std::optional<sockaddr_in> ParseServerAddress(const std::string& text);

}  // namespace riposte::game_server
