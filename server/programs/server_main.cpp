// riposte_server: the game server on loopback ports (docs/game_server.md).
//   riposte_server --port P [--http-port H] [--script FILE] [--faults FAULTS] [--seed N]
//                  [--content DIR] [--store FILE] [--max-connections N] [--login-timeout MS]
//                  [--idle-timeout MS]
// With --store the players, their profiles, clans and pending grants are kept in that SQLite
// file and found again by the next start on it; without it they last as long as the process.
// With --content the HTTP front serves the folder's files under /bundles/ (the bundle listing and
// the bundles, as the runner's --online serves them), and the raid bosses are the ones of the
// folder's online groups table, when it holds one. Prints its addresses, then reads script commands on stdin ("quit" ends it, as do SIGINT and
// SIGTERM).
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "server/game_server.h"

namespace {

using riposte::game_server::GameServer;
using riposte::game_server::ScriptReader;

int Usage(const std::string& why) {
  std::cerr << "riposte_server: " << why << "\n"
            << "usage: riposte_server --port P [--http-port H] [--script FILE] [--faults FAULTS] "
               "[--seed N] [--content DIR] [--store FILE] [--max-connections N] [--login-timeout MS] "
               "[--idle-timeout MS]\n";
  return 2;
}

bool ReadNumber(const std::string& text, long long low, long long high, long long& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
  riposte::game_server::ServerPorts ports;
  riposte::game_server::ServerOptions options;
  std::string script_file;
  std::string faults;
  std::string content;
  bool have_port = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    const std::string value = argv[++i];
    long long number = 0;
    if (arg == "--port") {
      if (!ReadNumber(value, 0, 65535, number)) return Usage("bad port '" + value + "'");
      ports.game = static_cast<int>(number);
      have_port = true;
    } else if (arg == "--http-port") {
      if (!ReadNumber(value, 0, 65535, number)) return Usage("bad HTTP port '" + value + "'");
      ports.http = static_cast<int>(number);
    } else if (arg == "--script") {
      script_file = value;
    } else if (arg == "--content") {
      content = value;
    } else if (arg == "--faults") {
      faults = value;
    } else if (arg == "--seed") {
      if (!ReadNumber(value, 0, INT64_MAX, number)) return Usage("bad seed '" + value + "'");
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--store") {
      if (value.empty()) return Usage("--store needs a file");
      options.store = value;
    } else if (arg == "--max-connections") {
      if (!ReadNumber(value, 1, 1000000, number)) return Usage("bad connection cap '" + value + "'");
      options.max_connections = static_cast<std::size_t>(number);
    } else if (arg == "--login-timeout") {
      if (!ReadNumber(value, 0, 86400000, number)) return Usage("bad login time-out '" + value + "'");
      options.login_timeout_ms = number;
    } else if (arg == "--idle-timeout") {
      if (!ReadNumber(value, 0, 86400000, number)) return Usage("bad idle time-out '" + value + "'");
      options.idle_timeout_ms = number;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (!have_port) return Usage("--port is required (0 takes a free one)");

  std::string script;
  if (!script_file.empty()) {
    std::ifstream in(script_file, std::ios::binary);
    if (!in) return Usage("cannot read " + script_file);
    script.resize(ScriptReader::kMaxScriptBytes + 1);
    in.read(script.data(), static_cast<std::streamsize>(script.size()));
    script.resize(static_cast<std::size_t>(in.gcount()));
  }

  // Signals are taken by sigwait below, not by the server's thread.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  GameServer server(options);
  try {
    server.Start(ports);
  } catch (const std::exception& e) {
    std::cerr << "riposte_server: " << e.what() << "\n";
    return 1;
  }
  if (const auto error = server.AddFaults(faults)) {
    std::cerr << "--faults:" << error->Text() << "\n";
    return 2;
  }
  if (!content.empty()) {
    if (ports.http < 0) return Usage("--content needs --http-port");
    if (const auto error = server.ServeFolder("/bundles/", content)) {
      std::cerr << "riposte_server: " << *error << "\n";
      return 2;
    }
    // Before the script, whose participants and rounds name the bosses.
    if (const auto error = server.AddContentBosses(content)) {
      std::cerr << "riposte_server: " << *error << "\n";
      return 2;
    }
    if (const auto error = server.AddContentQuests(content)) {
      std::cerr << "riposte_server: " << *error << "\n";
      return 2;
    }
  }
  if (const auto error = server.ExecuteScript(script)) {
    std::cerr << script_file << ":" << error->Text() << "\n";
    return 2;
  }
  server.RunThread();
  for (const std::string& address : server.addresses()) std::cout << address << "\n";
  std::cout.flush();

  std::thread console([&server] {
    std::string line;
    int number = 0;
    bool more = true;
    while (more) {
      // A line is read up to its bound; the rest of a longer one is skipped.
      line.clear();
      bool too_long = false;
      int ch = 0;
      while ((ch = std::cin.get()) != EOF && ch != '\n') {
        if (line.size() < ScriptReader::kMaxLineBytes) {
          line += static_cast<char>(ch);
        } else {
          too_long = true;
        }
      }
      more = ch != EOF;
      if (!more && line.empty()) break;
      ++number;
      if (line == "quit") break;
      if (too_long) line.append(ScriptReader::kMaxLineBytes, ' ');
      if (const auto error = server.Execute(line)) {
        std::cerr << "stdin:" << number << ":" << error->column << ": " << error->message
                  << std::endl;
      }
    }
    if (line == "quit") kill(getpid(), SIGTERM);
  });
  console.detach();
  int signal = 0;
  sigwait(&signals, &signal);
  server.Stop();
  return 0;
}
