// The game server under load, 1,000 clients of 10 pings each, beside its reference in the same
// run: as many clients making as many round trips of a frame's size against a loopback echo,
// which has no protocol at all. Goals: nothing lost, all logged in within 10 s, ping p99 under
// 16 ms; a run that misses one is reported as an error. The pings go 100 ms apart (a client's
// cycle is seconds), and back to back (every client's next ping waits for its answer only): the
// latter is the server's throughput, its p99 the queue of 1,000 requests, so it has no p99 goal.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/fd.h"
#include "server/load_run.h"

namespace {

constexpr int kClients = 1000;
constexpr int kPings = 10;
constexpr std::size_t kFrameBytes = 90;  // about a ping's frame

using Clock = std::chrono::steady_clock;

void BM_GameServerLoad(benchmark::State& state) {
  const int interval_ms = static_cast<int>(state.range(0));
  if (const auto refusal = riposte::game_server::RaiseOpenFileLimit(kClients)) {
    state.SkipWithError(refusal->c_str());
    return;
  }
  riposte::game_server::LoadReport report;
  for (auto _ : state) {
    riposte::game_server::LoadOptions options;
    options.clients = kClients;
    options.pings = kPings;
    options.deadline_s = 60;
    options.interval_ms = interval_ms;
    report = riposte::game_server::RunLoad(options);
  }
  state.counters["all_logged_in_ms"] = report.all_logged_in_ms;
  state.counters["login_p99_ms"] = report.login_p99_ms;
  state.counters["ping_p50_ms"] = report.ping_p50_ms;
  state.counters["ping_p99_ms"] = report.ping_p99_ms;
  state.counters["lost"] = report.failures + report.unfinished;
  state.counters["server_cpu_s"] = report.server_cpu_s;
  state.counters["peak_kib"] = static_cast<double>(report.peak_memory_kib);
  // An error hides the counters: its text carries the figures.
  std::string missed;
  if (!report.ok()) {
    missed = "answers lost";
  } else if (report.all_logged_in_ms > 10000) {
    missed = "not all logged in within 10 s";
  } else if (interval_ms > 0 && report.ping_p99_ms >= 16) {
    missed = "ping p99 not under 16 ms";
  }
  if (!missed.empty()) state.SkipWithError((missed + "; " + report.Text()).c_str());
}
BENCHMARK(BM_GameServerLoad)
    ->ArgName("interval_ms")
    ->Arg(100)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference: a poll loop that sends every byte back, and the same clients, back to back.
void BM_LoopbackEchoReference(benchmark::State& state) {
  if (const auto refusal = riposte::game_server::RaiseOpenFileLimit(kClients)) {
    state.SkipWithError(refusal->c_str());
    return;
  }
  engine::Fd listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(listener.get(), 1024);
  socklen_t length = sizeof(address);
  ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
  std::atomic<bool> stop{false};
  std::thread echo([&] {
    std::vector<engine::Fd> peers;
    std::vector<pollfd> fds;
    char buffer[4096];
    while (!stop) {
      fds.assign(1, {listener.get(), POLLIN, 0});
      for (auto& p : peers) fds.push_back({p.get(), POLLIN, 0});
      ::poll(fds.data(), fds.size(), 10);
      if (fds[0].revents & POLLIN) {
        int fd;
        while ((fd = ::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >=
               0) {
          const int one = 1;
          ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
          peers.emplace_back(fd);
        }
      }
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        const ssize_t r = ::recv(fds[i].fd, buffer, sizeof(buffer), 0);
        if (r > 0) ::send(fds[i].fd, buffer, static_cast<std::size_t>(r), MSG_NOSIGNAL);
      }
    }
  });
  std::vector<double> trips;
  for (auto _ : state) {
    struct Client {
      engine::Fd fd;
      int done = 0;
      std::size_t got = 0;
      Clock::time_point sent;
    };
    std::vector<Client> clients(kClients);
    const std::vector<char> frame(kFrameBytes, 'x');
    for (auto& c : clients) {
      c.fd.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
      const int one = 1;
      ::setsockopt(c.fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
      ::connect(c.fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
      c.sent = Clock::now();
      ::send(c.fd.get(), frame.data(), frame.size(), MSG_NOSIGNAL);
    }
    std::vector<pollfd> fds(kClients);
    int left = kClients;
    char buffer[4096];
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (left > 0 && Clock::now() < deadline) {
      for (int i = 0; i < kClients; ++i) fds[i] = {clients[i].fd.get(), POLLIN, 0};
      ::poll(fds.data(), fds.size(), 10);
      for (int i = 0; i < kClients; ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        Client& c = clients[i];
        const ssize_t r = ::recv(c.fd.get(), buffer, sizeof(buffer), MSG_DONTWAIT);
        if (r <= 0) continue;
        c.got += static_cast<std::size_t>(r);
        if (c.got < kFrameBytes) continue;
        c.got -= kFrameBytes;
        trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - c.sent).count());
        if (++c.done == kPings) {
          --left;
        } else {
          c.sent = Clock::now();
          ::send(c.fd.get(), frame.data(), frame.size(), MSG_NOSIGNAL);
        }
      }
    }
    if (left > 0) state.SkipWithError("echo answers missing");
  }
  stop = true;
  echo.join();
  std::sort(trips.begin(), trips.end());
  if (!trips.empty()) {
    state.counters["trip_p50_ms"] = trips[trips.size() / 2];
    state.counters["trip_p99_ms"] = trips[std::min(trips.size() - 1, trips.size() * 99 / 100)];
  }
}
BENCHMARK(BM_LoopbackEchoReference)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
