// The game server's script reader over any text: whole scripts, one line, fault lists; what it
// reads is run on a server without connections. The same text as the head of a request to the
// HTTP front: a path is found only inside it, starting with '/'.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/game_server.h"
#include "server/server_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::game_server::ScriptReader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  riposte::game_server::ServerOptions options;
  options.seed = 1;
  riposte::game_server::GameServer server(options);
  if (const auto path = riposte::game_server::GameServer::RequestedPath(text)) {
    if (path->empty() || path->front() != '/' || path->data() < text.data() ||
        path->data() + path->size() > text.data() + text.size() ||
        path->find_first_of(" ?\r\n") != std::string_view::npos) {
      __builtin_trap();
    }
  }
  for (const auto& result : {ScriptReader::ReadText(text), ScriptReader::ReadFaults(text),
                             ScriptReader::ReadLine(text.substr(0, text.find('\n')))}) {
    if (result.error && !result.commands.empty()) __builtin_trap();
    for (const auto& command : result.commands) server.Run(command);
  }
  return 0;
}
